// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/BalloonPlacement.h"

#include "balloon/TBalloonMetrics.h"
#include "platform/WindowsVersion.h"

#include <QPolygon>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool IsAboveOrBelow(TBalloonPlacement p) {
    return p == bpAboveLeft || p == bpAboveRight || p == bpBelowRight || p == bpBelowLeft;
}

// The area two rectangles share. Right and Bottom lie just past the last pixel, so rectangles that
// merely touch share nothing.
int Overlap(const TRect& a, const TRect& b) {
    const int w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const int h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between two rectangles; 0 when they touch or overlap.
int64_t Distance2(const TRect& a, const TRect& b) {
    // Held in 64 bits so that the squares of large gaps fit. A gap of 30 across and 40 down gives
    // 900 + 1600 = 2500.
    const int64_t dx = std::max({0, b.Left - a.Right, a.Left - b.Right});
    const int64_t dy = std::max({0, b.Top - a.Bottom, a.Top - b.Bottom});
    return dx * dx + dy * dy;
}

// The screen a window is on, as the window system's nearest-monitor query answers: the one it
// overlaps most, else the closest.
const TScreenArea* NearestScreen(const std::vector<TScreenArea>& screens, const TRect& window) {
    // Stays null only when there are no screens.
    const TScreenArea* best = nullptr;
    int bestOverlap = 0;
    int64_t bestDistance = INT64_MAX;
    for (const TScreenArea& screen : screens) {
        const int overlap = Overlap(screen.Geometry, window);
        const int64_t distance = Distance2(screen.Geometry, window);
        // Any overlap beats any distance: once a screen overlaps the window, the distance no
        // longer counts. Both comparisons are strict, so of equal screens the first in the list
        // wins.
        if (overlap > bestOverlap ||
            (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            best = &screen;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

TRect DesktopRect(const std::vector<TScreenArea>& screens, bool lacksMultiMonitor) {
    if (screens.empty())
        return {};
    if (lacksMultiMonitor) {
        // The first screen stands for the primary one. Only its size is used, with the origin at
        // 0, 0.
        const TRect& primary = screens.front().Geometry;
        return {0, 0, primary.Width(), primary.Height()};
    }
    // The bounding box of all screens. With screens of unequal size or offset it also takes in
    // areas that no screen shows.
    TRect all = screens.front().Geometry;
    for (const TScreenArea& screen : screens) {
        all.Left = std::min(all.Left, screen.Geometry.Left);
        all.Top = std::min(all.Top, screen.Geometry.Top);
        all.Right = std::max(all.Right, screen.Geometry.Right);
        all.Bottom = std::max(all.Bottom, screen.Geometry.Bottom);
    }
    return all;
}

// The corrections for a stage that reaches over the left or right edge of the work area.
int CorrectHorizontally(int d, const TPlacementInput& in) {
    // Both corrections shorten d by the overhang and one pixel, and a stage flush with the edge
    // already counts as one pixel over. With WA.Right at 1280 and S.Right at 1300, d loses 21.
    const TRect& S = in.Stage;
    const TRect& WA = in.WorkArea;
    if (S.Left <= WA.Left)
        d -= WA.Left - S.Left + 1;
    if (S.Right >= WA.Right)
        d -= S.Right - WA.Right + 1;
    return d;
}

// The same for its top and bottom edges.
int CorrectVertically(int d, const TPlacementInput& in) {
    // Unlike the horizontal case, the two edges work in opposite directions: a stage 10 pixels
    // over the top adds 11 to d, one 10 pixels over the bottom takes 11 off.
    const TRect& S = in.Stage;
    const TRect& WA = in.WorkArea;
    if (WA.Top >= S.Top)
        d += WA.Top - S.Top + 1;
    if (WA.Bottom <= S.Bottom)
        d -= S.Bottom - WA.Bottom + 1;
    return d;
}

// Picks the side, then which edge of the stage the balloon lines up with: a Top placement starts
// at the stage's top and grows down, a Bottom one ends at its bottom and grows up. Hence each room
// is measured from the far edge of the stage. It always gives an answer, even when neither side
// has the room.
TBalloonPlacement SidePlacement(const TPlacementInput& in, int spaceLeft, int spaceRight) {
    const TRect& S = in.Stage;
    const TRect& WA = in.WorkArea;
    const int W = in.BodyWidth();
    const int H = in.BodyHeight();
    const int A = in.ArrowSize();
    const int roomUpward = S.Bottom - WA.Top;
    const int roomDownward = WA.Bottom - S.Top;
    // Compared with H, not with the downward room: the rule as the balloon has always had it.
    const bool bottom = (roomUpward > roomDownward && roomUpward < H) || S.Top < 0;
    bool right;
    // The reading direction names the preferred side, which is taken when it is the wider one or
    // simply wide enough. With 500 pixels on the left, 300 on the right and W + A = 220, left to
    // right gives the right side and right to left gives the left.
    if (in.RightToLeft)
        right = !(spaceLeft >= spaceRight || spaceLeft >= W + A);
    else
        right = spaceRight >= spaceLeft || spaceRight >= W + A;
    if (right)
        return bottom ? bpRightBottom : bpRightTop;
    return bottom ? bpLeftBottom : bpLeftTop;
}

TBalloonPlacement VerticalPlacement(const TPlacementInput& in, int spaceAbove, int spaceBelow) {
    const TRect& S = in.Stage;
    const TRect& WA = in.WorkArea;
    const int W = in.BodyWidth();
    const int H = in.BodyHeight();
    const int A = in.ArrowSize();
    // The body overlaps the stage's width here, so room is counted from the stage's far edge and
    // needs only W, without the arrow. Left means that the left edges line up and the body reaches
    // rightward.
    const int roomLeftward = S.Right - WA.Left;
    const int roomRightward = WA.Right - S.Left;
    bool left;
    if (in.RightToLeft)
        left = !(roomLeftward >= roomRightward || roomLeftward >= W);
    else
        left = roomRightward >= roomLeftward || roomRightward >= W;
    // Above is the default: below needs both more space than above and too little space above.
    // With equal spaces the balloon stays above.
    const bool below = spaceAbove < spaceBelow && spaceAbove < H + A;
    if (below)
        return left ? bpBelowLeft : bpBelowRight;
    return left ? bpAboveLeft : bpAboveRight;
}

// The window before it is kept inside the work area. It holds the body and the arrow's strip, so
// it is A taller above or below the stage and A wider beside it, with a gap of O to the stage.
// With S.Top = 400, H = 100, A = 16 and O = 5, a balloon above spans 279 to 395.
TRect Unshifted(const TPlacementInput& in, TBalloonPlacement placement) {
    const TRect& S = in.Stage;
    const int W = in.BodyWidth();
    const int H = in.BodyHeight();
    const int A = in.ArrowSize();
    const int O = in.BalloonOffset;
    auto rect = [](int left, int top, int width, int height) {
        return TRect{left, top, left + width, top + height};
    };
    switch (placement) {
    case bpAboveLeft:
        return rect(S.Left, S.Top - (H + A) - O, W, H + A);
    case bpAboveRight:
        return rect(S.Right - W, S.Top - (H + A) - O, W, H + A);
    case bpRightTop:
        return rect(S.Right + O, S.Top, W + A, H);
    case bpRightBottom:
        return rect(S.Right + O, S.Bottom - H, W + A, H);
    case bpBelowRight:
        return rect(S.Right - W, S.Bottom + O, W, H + A);
    case bpBelowLeft:
        return rect(S.Left, S.Bottom + O, W, H + A);
    case bpLeftBottom:
        return rect(S.Left - (W + A) - O, S.Bottom - H, W + A, H);
    case bpLeftTop:
        return rect(S.Left - (W + A) - O, S.Top, W + A, H);
    case bpCenter:
        break;
    }
    // The centred balloon has no arrow, so no strip is added. Only the size of PrimaryScreen
    // enters, so the result is relative to an origin of 0, 0.
    return rect((in.PrimaryScreen.width() - W) / 2, (in.PrimaryScreen.height() - H) / 2, W, H);
}

void Shift(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

// The near corner's distance along the edge facing the stage, clamped to the body.
int ClampOffset(int d, int rc, int length, int beyond) {
    // A d up to length is kept as it is; beyond is only what a d past length turns into.
    if (d < rc)
        return rc;
    return d <= length ? d : beyond;
}

// Gives the arrow's distance from the window edge that lines up with the stage: the left edge for
// the Left placements above and below, the right edge for the Right ones, the top or bottom edge
// at the sides. It needs the window as CalcBalloonRect left it, after any shift.
int SpeechOffset(const TPlacementInput& in, TBalloonPlacement placement, const TRect& window) {
    const TRect& S = in.Stage;
    const int RC = in.RoundCorner;
    const int Wn = window.Width();
    const int Hn = window.Height();
    if (IsAboveOrBelow(placement)) {
        const int sw = S.Right - S.Left;
        // A stage 120 wide under a window 200 wide gives 80, two thirds of the stage. A stage 300
        // wide gives 150, three quarters of the window, since two thirds of the stage would reach
        // its end.
        const int d = CorrectHorizontally(sw > Wn ? Wn * 3 / 4 : sw * 2 / 3, in);
        return ClampOffset(d, RC, Wn, Wn - RC - in.ArrowThickness);
    }
    // The arrow aims 40 pixels in from the stage's edge. When the work area pushed the window away
    // from that edge, the push is added so the aim stays put: with S.Top = 600 and the window at
    // 570, d is 70, and 570 + 70 is again 40 below the stage's top. The Bottom placements do the
    // same from the bottom edge.
    int d = 40;
    const int top = window.Top;
    if (S.Top > top && (placement == bpRightTop || placement == bpLeftTop))
        d += S.Top - top;
    else if (top + Hn > S.Bottom && (placement == bpRightBottom || placement == bpLeftBottom))
        d += top + Hn - S.Bottom;
    d = CorrectVertically(d, in);
    return ClampOffset(d, RC, Hn, Hn - RC - in.ArrowThickness);
}

// A side of a QRect from its inclusive edges, computed without overflow; edges that wrapped
// past int's limits are taken back by the 32 bits they lost.
int64_t SideOf(int first, int last) {
    // Inclusive edges need the + 1. A rectangle from 2147483000 with a width of 1000 has its right
    // edge wrapped to -2147483297. The side then comes out as -4294966296, and adding 2^32 gives
    // 1000 again.
    int64_t side = int64_t(last) - first + 1;
    if (side < 0)
        side += int64_t(1) << 32;
    return std::clamp<int64_t>(side, 0, int64_t(MaxWindowCoordinate) - MinWindowCoordinate);
}

} // namespace

// Takes 64 bits so that a caller can pass a sum that no longer fits an int.
int ClampToWindowSystem(int64_t coordinate) {
    return static_cast<int>(
        std::clamp<int64_t>(coordinate, MinWindowCoordinate, MaxWindowCoordinate));
}

QPoint ClampToWindowSystem(const QPoint& point) {
    return {ClampToWindowSystem(point.x()), ClampToWindowSystem(point.y())};
}

TRect TRect::FromQRect(const QRect& r) {
    const int left = ClampToWindowSystem(r.left());
    const int top = ClampToWindowSystem(r.top());
    // The far edges become exclusive, as TRect wants them: a side of 100 from 0 ends at 100, where
    // QRect says 99. They follow from the clamped corner and the side, so a rectangle moved by the
    // clamp keeps its size.
    return {left, top, left + static_cast<int>(SideOf(r.left(), r.right())),
            top + static_cast<int>(SideOf(r.top(), r.bottom()))};
}

// Copies only the lengths that the metrics give. The stage, the work area and the panel are left
// as they were.
void TPlacementInput::SetMetrics(const TBalloonMetrics& metrics) {
    BalloonOffset = metrics.BalloonOffset();
    ArrowThickness = metrics.ArrowThickness();
    ArrowLength = metrics.ArrowLength();
    ThoughtLength = metrics.ThoughtLength();
    RoundCorner = metrics.RoundCorner();
}

bool LacksMultiMonitor(uint32_t version) {
    // The lowest byte is the major version and the next one the minor.
    const int major = static_cast<int>(version & 0xFF);
    const int minor = static_cast<int>((version >> 8) & 0xFF);
    // The high bit of the version answer marks the Windows 9x line.
    if ((version & 0x80000000u) == 0)
        return major < 5;
    return major < 4 || (major == 4 && minor == 0);
}

TRect GetWorkArea(const std::vector<TScreenArea>& screens, const std::optional<TRect>& stage,
                  bool lacksMultiMonitor) {
    // Only with two or more screens and a known stage is the nearest screen's Available area used.
    // Otherwise the work area is the full desktop rectangle, built from the screens' Geometry.
    if (stage && !lacksMultiMonitor && screens.size() >= 2) {
        if (const TScreenArea* nearest = NearestScreen(screens, *stage))
            return nearest->Available;
    }
    return DesktopRect(screens, lacksMultiMonitor);
}

QSize MaxClientPanel(const TPlacementInput& in) {
    const TRect& WA = in.WorkArea;
    // Without a usable work area there is no limit. A quarter of INT_MAX stands for that, so a
    // caller can still add margins without overflow.
    if (WA.Width() <= 0 || WA.Height() <= 0)
        return {INT_MAX / 4, INT_MAX / 4};
    // The body is the panel and half a corner; beside it the arrow's room; a pixel each side.
    const int chrome = in.RoundCorner / 2 + in.ArrowSize() + 2;
    // Never below one pixel, however small the work area. With a width of 1280, RoundCorner 16 and
    // ArrowSize 16, chrome is 8 + 16 + 2 = 26 and the panel may be 1254 wide.
    return {std::max(1, WA.Width() - chrome), std::max(1, WA.Height() - chrome)};
}

// Tries the places in a fixed order and leaves the exact position to CalcBalloonRect. Without a
// visible stage there is nothing to point at, so the balloon is centred.
TBalloonPlacement ChoosePlacement(const TPlacementInput& in, bool preferSide) {
    if (!in.StageVisible)
        return bpCenter;
    const TRect& S = in.Stage;
    const TRect& WA = in.WorkArea;
    const int spaceLeft = S.Left - WA.Left;
    const int spaceAbove = S.Top - WA.Top;
    const int spaceRight = WA.Right - S.Right;
    const int spaceBelow = WA.Bottom - S.Bottom;
    const int maxSide = std::max(spaceLeft, spaceRight);
    const int maxVertical = std::max(spaceAbove, spaceBelow);
    const int W = in.BodyWidth();
    const int H = in.BodyHeight();
    const int A = in.ArrowSize();
    // Above is the usual place, so a side comes first only when it is preferred or above is too
    // low, and only if it fits. With W = 200, H = 100 and A = 16, 80 pixels above and 300 on the
    // right lead to a side, as 116 > 80 and 300 >= 216. With only 150 on each side and 400 below,
    // the balloon goes below.
    if ((preferSide || H + A > spaceAbove) && maxSide >= W + A)
        return SidePlacement(in, spaceLeft, spaceRight);
    if (maxVertical >= H + A)
        return VerticalPlacement(in, spaceAbove, spaceBelow);
    // Nothing fits, so a side is taken anyway and CalcBalloonRect pushes the window back, over the
    // stage if need be.
    return SidePlacement(in, spaceLeft, spaceRight);
}

// Moves the window inside the work area without changing its size, keeping one pixel free: a right
// edge at WA.Right = 1280 goes to 1279. The order decides for a window too large to fit, as the
// later step wins. In a work area from 0 to 1000, a window 1200 wide ends up from -201 to 999, so
// it is the left and top that are cut off.
TRect CalcBalloonRect(const TPlacementInput& in, TBalloonPlacement placement) {
    TRect r = Unshifted(in, placement);
    const TRect& WA = in.WorkArea;
    if (r.Left <= WA.Left)
        Shift(r, WA.Left - r.Left + 1, 0);
    if (r.Right >= WA.Right)
        Shift(r, -(r.Right - WA.Right + 1), 0);
    if (r.Top <= WA.Top)
        Shift(r, 0, WA.Top - r.Top + 1);
    if (r.Bottom >= WA.Bottom)
        Shift(r, 0, -(r.Bottom - WA.Bottom + 1));
    return r;
}

// The body in the window's own coordinates. It moves by A only when the arrow's strip lies on its
// left or top. In the other placements the strip follows the body and the body starts at 0, 0.
TRect BodyRect(const TPlacementInput& in, TBalloonPlacement placement) {
    const int A = in.ArrowSize();
    const int left = placement == bpRightTop || placement == bpRightBottom ? A : 0;
    const int top = placement == bpBelowRight || placement == bpBelowLeft ? A : 0;
    return {left, top, left + in.BodyWidth(), top + in.BodyHeight()};
}

TSpeechArrow SpeechArrow(const TPlacementInput& in, TBalloonPlacement placement,
                         const TRect& window) {
    TSpeechArrow arrow;
    // For the Bottom placements n counts up from the window's bottom edge, while M below always
    // counts down from its top.
    const int n = SpeechOffset(in, placement, window);
    const int Wn = window.Width();
    const int Hn = window.Height();
    const int RC = in.RoundCorner;
    const int AL = in.ArrowLength;
    const int AT = in.ArrowThickness;
    arrow.N = n;
    // M is where the arrow starts on a vertical edge, kept clear of the rounded corner. With n =
    // 40 and RC = 16, a Top placement gives 24, and a Bottom one in a window 100 high gives 100 -
    // 40 - 16 = 44.
    if (placement == bpRightTop || placement == bpLeftTop)
        arrow.M = std::max(RC, n - RC);
    else if (placement == bpRightBottom || placement == bpLeftBottom)
        arrow.M = std::max(RC, Hn - n - RC);
    const int m = arrow.M;
    switch (placement) {
    case bpAboveLeft:
        // The first two points are the base, the third is the tip on the window's outermost row.
        // With Hn = 116 and AL = 16 the base lies at 99 and the tip at 115.
        arrow.Points = {QPoint(n, Hn - AL - 1), QPoint(n + AT, Hn - AL - 1), QPoint(n, Hn - 1)};
        break;
    case bpAboveRight:
        // Mirrored: n counts from the right edge, so the upright side of the arrow is its right
        // one.
        arrow.Points = {QPoint(Wn - n - AT - 1, Hn - AL - 1), QPoint(Wn - n - 1, Hn - AL - 1),
                        QPoint(Wn - n - 1, Hn - 1)};
        break;
    case bpBelowLeft:
        arrow.Points = {QPoint(n, AL), QPoint(n + AT, AL), QPoint(n, 0)};
        break;
    case bpBelowRight:
        arrow.Points = {QPoint(Wn - n - AT - 1, AL), QPoint(Wn - n - 1, AL), QPoint(Wn - n - 1, 0)};
        break;
    case bpRightTop:
    case bpRightBottom:
        arrow.Points = {QPoint(AL, m), QPoint(AL, m + AT), QPoint(0, m)};
        break;
    case bpLeftTop:
    case bpLeftBottom:
        arrow.Points = {QPoint(Wn - AL - 1, m), QPoint(Wn - AL - 1, m + AT), QPoint(Wn - 1, m)};
        break;
    // No arrow, so the points keep their defaults.
    case bpCenter:
        break;
    }
    return arrow;
}

TThoughtTrail ThoughtTrail(const TPlacementInput& in, TBalloonPlacement placement,
                           const TRect& window) {
    TThoughtTrail trail;
    const int RC = in.RoundCorner;
    const int TL = in.ThoughtLength;
    const int Wn = window.Width();
    const int Hn = window.Height();
    int n;
    if (IsAboveOrBelow(placement)) {
        // The trail starts near the middle of the stage, not at two thirds of it as the speech
        // arrow may.
        const int d = CorrectHorizontally((in.Stage.Right - in.Stage.Left) / 2 + 5, in);
        n = d < RC ? RC : (Wn < d ? Wn - RC : d);
        trail.Half = in.ClientPanel.width() / 2;
    } else {
        const int d = CorrectVertically(30, in);
        n = d < RC ? RC : (Hn < d ? Hn - RC : d);
        trail.Half = in.ClientPanel.height() / 2;
    }
    trail.N = n;
    // The bubbles run from the stage towards the body and grow on the way. With TL = 42 the radii
    // r are 4, 6 and 8, and the distances e from the window's outer edge are 5, 17 and 29.
    for (int i = 1; i <= 3; ++i) {
        const int r = TL / 7 + 2 * i - 4;
        const int e = (2 * i - 1) * TL / 6 - 2 * i;
        // Along the edge the centres go by thirds from n towards the panel's middle without
        // reaching it: n = 20 and Half = 80 give 20, 40 and 60.
        const int a = n + (i - 1) * (trail.Half - n) / 3;
        QPoint c;
        switch (placement) {
        case bpAboveLeft:
            c = {a, Hn - e};
            break;
        case bpAboveRight:
            c = {Wn - a, Hn - e};
            break;
        case bpBelowLeft:
            c = {a, e};
            break;
        case bpBelowRight:
            c = {Wn - a, e};
            break;
        case bpRightTop:
            c = {e, a};
            break;
        case bpRightBottom:
            c = {e, Hn - a};
            break;
        case bpLeftTop:
            c = {Wn - e, a};
            break;
        case bpLeftBottom:
        // CreateThoughtRegion returns before asking for the trail of a centred balloon.
        case bpCenter:
            c = {Wn - e, Hn - a};
            break;
        }
        trail.Bubbles[i - 1] = {c, r};
    }
    return trail;
}

// Builds the shape row by row, with one run of pixels for each. The corner sizes are the full
// width and height of the ellipse, so they are halved to radii and may be at most as large as the
// rectangle.
QRegion RoundRectRegion(const TRect& rect, int cornerWidth, int cornerHeight) {
    const double rx = std::clamp(cornerWidth, 0, rect.Width()) / 2.0;
    const double ry = std::clamp(cornerHeight, 0, rect.Height()) / 2.0;
    QVector<QRect> runs;
    runs.reserve(std::max(0, rect.Height()));
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        // Pixels count by their centres, as the corner ellipses cut through them.
        const double py = y + 0.5;
        // How far the row's centre lies into a corner, measured from the level of the ellipse's
        // centre. It stays 0 in the straight part between the corners.
        double dy = 0;
        if (py < rect.Top + ry)
            dy = rect.Top + ry - py;
        else if (py > rect.Bottom - ry)
            dy = py - (rect.Bottom - ry);
        // Half the ellipse's width at that height. dy is above 0 only if ry is, so nothing is
        // divided by zero, and max keeps rounding from putting a negative number under the root.
        // With both radii 8, the top row has dy = 7.5 and half of about 2.8, so it starts 5 pixels
        // in.
        const double half = dy > 0 ? rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry))) : rx;
        const int x0 = static_cast<int>(std::ceil(rect.Left + rx - half - 0.5));
        const int x1 = static_cast<int>(std::floor(rect.Right - rx + half - 0.5));
        // A row so narrow that it covers no pixel's centre adds nothing.
        if (x1 >= x0)
            runs.append(QRect(x0, y, x1 - x0 + 1, 1));
    }
    QRegion region;
    // setRects wants rectangles that do not overlap, sorted from top to bottom, which one run per
    // rising y gives.
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}

// The region is in the window's own coordinates; window must be the rectangle computed for the
// same placement, or the arrow will not meet the body.
QRegion CreateSpeechRegion(const TPlacementInput& in, TBalloonPlacement placement,
                           const TRect& window) {
    QRegion body = RoundRectRegion(BodyRect(in, placement), in.RoundCorner, in.RoundCorner);
    if (placement == bpCenter)
        return body;
    const TSpeechArrow arrow = SpeechArrow(in, placement, window);
    const QPolygon triangle({arrow.Points[0], arrow.Points[1], arrow.Points[2]});
    return body.united(QRegion(triangle, Qt::WindingFill));
}

QRegion CreateThoughtRegion(const TPlacementInput& in, TBalloonPlacement placement,
                            const TRect& window) {
    QRegion body = RoundRectRegion(BodyRect(in, placement), in.RoundCorner, in.RoundCorner);
    if (placement == bpCenter)
        return body;
    // The loop holds on to a member of the returned trail, which keeps the temporary alive until
    // the loop ends.
    for (const TThoughtBubble& b : ThoughtTrail(in, placement, window).Bubbles) {
        const TRect box{b.Centre.x() - b.Radius, b.Centre.y() - b.Radius, b.Centre.x() + b.Radius,
                        b.Centre.y() + b.Radius};
        // With corners as large as the box itself, the round rectangle becomes a full circle: a
        // radius of 4 gives a box of 8 by 8.
        body = body.united(RoundRectRegion(box, box.Width(), box.Height()));
    }
    return body;
}
