// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/BalloonPlacement.h"

#include "platform/WindowsVersion.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The worked example: a 1024 x 768 work area, a 100 x 120 stage at (361, 136) and a client
// panel of 200 x 80 with the default metrics.
TPlacementInput Example() {
    TPlacementInput in;
    in.StageVisible = true;
    in.Stage = {361, 136, 461, 256};
    in.WorkArea = {0, 0, 1024, 768};
    in.PrimaryScreen = {1024, 768};
    in.ClientPanel = {200, 80};
    return in;
}

TRect Window(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

TEST(BalloonPlacementTest, SpeechAboveTheStage) {
    const TPlacementInput in = Example();
    EXPECT_EQ(in.BodyWidth(), 207);
    EXPECT_EQ(in.BodyHeight(), 87);
    EXPECT_EQ(in.ArrowSize(), 17);
    const TBalloonPlacement p = ChoosePlacement(in, false);
    ASSERT_EQ(p, bpAboveLeft);
    const TRect window = CalcBalloonRect(in, p);
    EXPECT_EQ(window, Window(361, 37, 207, 104));
    // The arrow's room overlaps the stage by the negative offset.
    EXPECT_EQ(window.Bottom - in.Stage.Top, 5);
    EXPECT_EQ(BodyRect(in, p), (TRect{0, 0, 207, 87}));
    const TSpeechArrow arrow = SpeechArrow(in, p, window);
    EXPECT_EQ(arrow.N, 66);
    EXPECT_EQ(arrow.Points[0], QPoint(66, 86));
    EXPECT_EQ(arrow.Points[1], QPoint(76, 86));
    EXPECT_EQ(arrow.Points[2], QPoint(66, 103));
}

TEST(BalloonPlacementTest, TipsPreferTheSide) {
    const TPlacementInput in = Example();
    const TBalloonPlacement p = ChoosePlacement(in, true);
    ASSERT_EQ(p, bpRightTop);
    const TRect window = CalcBalloonRect(in, p);
    EXPECT_EQ(window, Window(456, 136, 224, 87));
    EXPECT_EQ(BodyRect(in, p), (TRect{17, 0, 224, 87}));
    const TSpeechArrow arrow = SpeechArrow(in, p, window);
    EXPECT_EQ(arrow.N, 40);
    EXPECT_EQ(arrow.M, 25);
    EXPECT_EQ(arrow.Points[0], QPoint(17, 25));
    EXPECT_EQ(arrow.Points[1], QPoint(17, 35));
    EXPECT_EQ(arrow.Points[2], QPoint(0, 25));
}

TEST(BalloonPlacementTest, ThoughtBalloonGoesToTheSide) {
    TPlacementInput in = Example();
    in.Thought = true;
    EXPECT_EQ(in.ArrowSize(), 60);
    const TBalloonPlacement p = ChoosePlacement(in, false);
    ASSERT_EQ(p, bpRightTop);
    const TRect window = CalcBalloonRect(in, p);
    EXPECT_EQ(window, Window(456, 136, 267, 87));
    EXPECT_EQ(BodyRect(in, p), (TRect{60, 0, 267, 87}));
    const TThoughtTrail trail = ThoughtTrail(in, p, window);
    EXPECT_EQ(trail.N, 30);
    EXPECT_EQ(trail.Half, 40);
    const std::array<QPoint, 3> centres{QPoint(8, 30), QPoint(26, 33), QPoint(44, 36)};
    const std::array<int, 3> radii{6, 8, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(trail.Bubbles[i].Centre, centres[i]) << "bubble " << i;
        EXPECT_EQ(trail.Bubbles[i].Radius, radii[i]) << "bubble " << i;
    }
}

TEST(BalloonPlacementTest, StageAboveTheScreenAlignsBottomEdges) {
    TPlacementInput in = Example();
    in.Stage = {361, -40, 461, 80};
    EXPECT_EQ(ChoosePlacement(in, false), bpRightBottom);
    EXPECT_EQ(ChoosePlacement(in, true), bpRightBottom);
    in.Stage = {900, -40, 1000, 80};
    EXPECT_EQ(ChoosePlacement(in, true), bpLeftBottom);
}

TEST(BalloonPlacementTest, HiddenStageCentresOnThePrimaryScreenInsideTheWorkArea) {
    TPlacementInput in = Example();
    in.StageVisible = false;
    const TBalloonPlacement p = ChoosePlacement(in, false);
    ASSERT_EQ(p, bpCenter);
    EXPECT_EQ(CalcBalloonRect(in, p), Window(408, 340, 207, 87));
    EXPECT_EQ(BodyRect(in, p), (TRect{0, 0, 207, 87}));
    // No arrow: the outline is the body alone.
    const TRect window = CalcBalloonRect(in, p);
    EXPECT_TRUE(
        (CreateSpeechRegion(in, p, window) ^ RoundRectRegion({0, 0, 207, 87}, 15, 15)).isEmpty());
    // A work area that leaves the primary screen's centre is still kept.
    in.WorkArea = {0, 0, 500, 400};
    EXPECT_EQ(CalcBalloonRect(in, p), Window(292, 312, 207, 87));
}

TEST(BalloonPlacementTest, ShiftsKeepOnePixelFromEveryEdge) {
    TPlacementInput in = Example();
    // Above and left-aligned with a stage whose left edge is exactly the work area's.
    in.Stage = {0, 300, 100, 420};
    EXPECT_EQ(ChoosePlacement(in, false), bpAboveLeft);
    EXPECT_EQ(CalcBalloonRect(in, bpAboveLeft).Left, 1);
    in.WorkArea = {50, 0, 1024, 768};
    in.Stage = {50, 300, 150, 420};
    EXPECT_EQ(CalcBalloonRect(in, bpAboveLeft).Left, 51);
    // The right edge at or beyond WA.R goes one pixel inside.
    in.Stage = {900, 300, 1024, 420};
    EXPECT_EQ(CalcBalloonRect(in, bpAboveRight).Right, 1023);
    // Wider than the work area: right edge inside, left edge outside.
    in.WorkArea = {0, 0, 150, 768};
    const TRect wide = CalcBalloonRect(in, bpAboveLeft);
    EXPECT_EQ(wide.Right, 149);
    EXPECT_LT(wide.Left, 0);
}

TEST(BalloonPlacementTest, RightToLeftWithEqualRoomGoesLeft) {
    TPlacementInput in = Example();
    in.Stage = {462, 20, 562, 140}; // 462 on each side
    in.RightToLeft = false;
    EXPECT_EQ(ChoosePlacement(in, true), bpRightTop);
    in.RightToLeft = true;
    EXPECT_EQ(ChoosePlacement(in, true), bpLeftTop);
    // Above, right-to-left aligns the right edges when there is room leftward.
    EXPECT_EQ(ChoosePlacement(Example(), false), bpAboveLeft);
    TPlacementInput rtl = Example();
    rtl.RightToLeft = true;
    EXPECT_EQ(ChoosePlacement(rtl, false), bpAboveRight);
}

TEST(BalloonPlacementTest, NoRoomAboveGoesBelowOrToTheSide) {
    TPlacementInput in = Example();
    // Narrow work area: no side room, little room above, more below.
    in.WorkArea = {300, 0, 650, 768};
    in.Stage = {361, 40, 461, 160};
    EXPECT_EQ(ChoosePlacement(in, false), bpBelowLeft);
    const TRect window = CalcBalloonRect(in, bpBelowLeft);
    EXPECT_EQ(window, Window(361, 155, 207, 104));
    EXPECT_EQ(BodyRect(in, bpBelowLeft), (TRect{0, 17, 207, 104}));
    const TSpeechArrow arrow = SpeechArrow(in, bpBelowLeft, window);
    EXPECT_EQ(arrow.Points[2], QPoint(66, 0));
    // No room anywhere: a side placement all the same.
    in.WorkArea = {300, 0, 500, 200};
    in.Stage = {340, 40, 460, 160};
    const TBalloonPlacement p = ChoosePlacement(in, false);
    EXPECT_TRUE(p == bpRightTop || p == bpLeftTop) << int(p);
}

TEST(BalloonPlacementTest, ArrowOffsetFollowsAStageOverTheEdges) {
    TPlacementInput in = Example();
    // A stage reaching past the work area's left edge moves the arrow toward the corner.
    in.Stage = {-20, 300, 80, 420};
    const TRect window = CalcBalloonRect(in, bpAboveLeft);
    // sw = 100 < Wn: d = 66, less 21 for the edge.
    EXPECT_EQ(SpeechArrow(in, bpAboveLeft, window).N, 45);
    // Far enough over the edge, the arrow stops at the rounded corner.
    in.Stage = {-80, 300, 20, 420};
    EXPECT_EQ(SpeechArrow(in, bpAboveLeft, CalcBalloonRect(in, bpAboveLeft)).N, 15);
    // A bottom-aligned side balloon measures from its bottom corner.
    in = Example();
    in.Stage = {361, 600, 461, 720};
    const TRect side = CalcBalloonRect(in, bpRightBottom);
    EXPECT_EQ(side, Window(456, 633, 224, 87));
    const TSpeechArrow arrow = SpeechArrow(in, bpRightBottom, side);
    EXPECT_EQ(arrow.N, 40);
    EXPECT_EQ(arrow.M, 87 - 40 - 15);
}

TEST(BalloonPlacementTest, RoundedBodyByPixel) {
    const QRegion body = RoundRectRegion({10, 20, 217, 107}, 15, 15);
    EXPECT_EQ(body.boundingRect(), QRect(10, 20, 207, 87));
    // The corners are cut off; the middles of the edges are not.
    for (QPoint corner : {QPoint(10, 20), QPoint(216, 20), QPoint(10, 106), QPoint(216, 106),
                          QPoint(11, 21), QPoint(11, 22)})
        EXPECT_FALSE(body.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint edge : {QPoint(113, 20), QPoint(113, 106), QPoint(10, 63), QPoint(216, 63),
                        QPoint(14, 23), QPoint(213, 103), QPoint(17, 20), QPoint(10, 27)})
        EXPECT_TRUE(body.contains(edge)) << edge.x() << "," << edge.y();
    // Symmetric: every corner cuts the same pixels.
    const QRegion flipped = body.translated(-10, -20);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool in = flipped.contains(QPoint(x, y));
            EXPECT_EQ(in, flipped.contains(QPoint(206 - x, y)));
            EXPECT_EQ(in, flipped.contains(QPoint(x, 86 - y)));
            EXPECT_EQ(in, flipped.contains(QPoint(206 - x, 86 - y)));
        }
}

TEST(BalloonPlacementTest, OutlinesUniteBodyWithArrowOrBubbles) {
    const TPlacementInput in = Example();
    const TRect window = CalcBalloonRect(in, bpAboveLeft);
    const QRegion speech = CreateSpeechRegion(in, bpAboveLeft, window);
    const QRegion body = RoundRectRegion({0, 0, 207, 87}, 15, 15);
    EXPECT_TRUE(((speech & body) ^ body).isEmpty());
    // The arrow reaches down toward its tip below the body, along its left side.
    EXPECT_TRUE(speech.contains(QPoint(67, 95)));
    EXPECT_TRUE(speech.contains(QPoint(66, 101)));
    EXPECT_FALSE(speech.contains(QPoint(74, 101)));
    EXPECT_FALSE(speech.contains(QPoint(60, 95)));

    TPlacementInput thought = Example();
    thought.Thought = true;
    const TRect side = CalcBalloonRect(thought, bpRightTop);
    const QRegion trail = CreateThoughtRegion(thought, bpRightTop, side);
    // The three bubbles, each round its centre, with gaps between them.
    EXPECT_TRUE(trail.contains(QPoint(8, 30)));
    EXPECT_TRUE(trail.contains(QPoint(26, 33)));
    EXPECT_TRUE(trail.contains(QPoint(44, 36)));
    EXPECT_TRUE(trail.contains(QPoint(44 + 9, 36)));
    EXPECT_FALSE(trail.contains(QPoint(17, 31)));
    EXPECT_FALSE(trail.contains(QPoint(8, 30 + 7)));
    EXPECT_EQ(trail.boundingRect(), QRect(2, 0, 265, 87));
}

TEST(BalloonPlacementTest, WorkAreaFromTheScreens) {
    const TScreenArea left{{0, 0, 1024, 768}, {0, 0, 1024, 740}};
    const TScreenArea right{{1024, 0, 2304, 1024}, {1024, 30, 2304, 1024}};
    const TRect stageOnRight{2000, 800, 2128, 928};
    // One screen: its whole area, the task bar included.
    EXPECT_EQ(GetWorkArea({left}, stageOnRight, false), left.Geometry);
    // Two: the free area of the screen the stage is on, or nearest to.
    EXPECT_EQ(GetWorkArea({left, right}, stageOnRight, false), right.Available);
    EXPECT_EQ(GetWorkArea({left, right}, TRect{1000, 10, 1128, 138}, false), right.Available);
    EXPECT_EQ(GetWorkArea({left, right}, TRect{-500, 100, -372, 228}, false), left.Available);
    // Without a stage, or on a system without monitors, the desktop.
    EXPECT_EQ(GetWorkArea({left, right}, std::nullopt, false), (TRect{0, 0, 2304, 1024}));
    EXPECT_EQ(GetWorkArea({left, right}, stageOnRight, true), (TRect{0, 0, 1024, 768}));
    EXPECT_EQ(GetWorkArea({}, stageOnRight, false), TRect{});
}

TEST(BalloonPlacementTest, OldWindowsLacksMultiMonitor) {
    struct TCase {
        uint32_t Version;
        bool Lacks;
    };
    const TCase cases[] = {
        {0x00000004, true},  // NT 4.0
        {0x00000005, false}, // 2000
        {0x0000000A, false}, // 10
        {0x80000004, true},  // 95
        {0x80000A04, false}, // 98
        {0x80000003, true},  // Win32s on 3.x
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LacksMultiMonitor(c.Version), c.Lacks) << std::hex << c.Version;
}

} // namespace

// Stages as far out as a window position can be asked for: taken into the window system's
// range, each is placed with a balloon inside the work area, and no sum on the way overflows
// (the sanitizer build would stop on one).
TEST(BalloonPlacementTest, StagesAtTheLimitsOfIntArePlacedInsideTheWorkArea) {
    const struct {
        const char* Why;
        QRect Stage;
        TRect Want; // the stage as the placement sees it
    } cases[] = {
        {"far left and up",
         QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MIN + 99, INT_MIN + 119)),
         {INT16_MIN, INT16_MIN, INT16_MIN + 100, INT16_MIN + 120}},
        {"far right and down",
         QRect(QPoint(INT_MAX - 99, INT_MAX - 119), QPoint(INT_MAX, INT_MAX)),
         {INT16_MAX, INT16_MAX, INT16_MAX + 100, INT16_MAX + 120}},
        // As Qt stores a 100 × 120 window put 10 pixels short of int's end: the far edges wrap.
        {"edges wrapped",
         QRect(QPoint(INT_MAX - 9, 0), QPoint(INT_MIN + 89, 119)),
         {INT16_MAX, 0, INT16_MAX + 100, 120}},
        {"in range", QRect(361, 136, 100, 120), {361, 136, 461, 256}},
    };
    for (const auto& c : cases) {
        TPlacementInput in = Example();
        in.Stage = TRect::FromQRect(c.Stage);
        EXPECT_EQ(in.Stage, c.Want) << c.Why;
        for (const bool side : {false, true}) {
            const TBalloonPlacement p = ChoosePlacement(in, side);
            const TRect window = CalcBalloonRect(in, p);
            EXPECT_GT(window.Left, in.WorkArea.Left) << c.Why;
            EXPECT_GT(window.Top, in.WorkArea.Top) << c.Why;
            EXPECT_LT(window.Right, in.WorkArea.Right) << c.Why;
            EXPECT_LT(window.Bottom, in.WorkArea.Bottom) << c.Why;
            EXPECT_FALSE(CreateSpeechRegion(in, p, window).isEmpty()) << c.Why;
            EXPECT_FALSE(CreateThoughtRegion(in, p, window).isEmpty()) << c.Why;
        }
    }
}
