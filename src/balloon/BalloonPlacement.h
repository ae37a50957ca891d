// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WindowsVersion.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TBalloonMetrics;

// The balloon's geometry as plain integer arithmetic: where it stands against the stage, the
// size and place of its window on the screen, and the outline the window is cut to. Nothing
// here touches a window, so every step can be checked with numbers; TAssistantBalloon gathers
// the inputs and hands the result to its window. Any thread.

// Where the balloon stands against the stage, clockwise round it.
enum TBalloonPlacement : uint8_t {
    bpCenter,
    bpAboveLeft,
    bpAboveRight,
    bpRightTop,
    bpRightBottom,
    bpBelowRight,
    bpBelowLeft,
    bpLeftBottom,
    bpLeftTop
};

// The coordinates a window can stand at: X11 carries a window's position in 16 bits each way.
// Positions from outside are clamped to these before use, so that no sum of the placement comes
// near int's limits.
constexpr int MinWindowCoordinate = INT16_MIN;
constexpr int MaxWindowCoordinate = INT16_MAX;
int ClampToWindowSystem(int64_t coordinate);
QPoint ClampToWindowSystem(const QPoint& point);

// A rectangle as left, top, right and bottom, right and bottom exclusive: the arithmetic of the
// placement is written that way, and QRect's inclusive right edge would add ones everywhere.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    // The corner clamped to the window system's range and the size kept, however far out the
    // rectangle lies (even one whose right edge wrapped past int's largest value).
    static TRect FromQRect(const QRect& r);
    friend bool operator==(const TRect&, const TRect&) = default;
};

// One screen as the window system reports it: its whole area and the part that panels and task
// bars leave free.
struct TScreenArea {
    TRect Geometry;
    TRect Available;
};

// The rectangle the balloon is kept inside. With two or more screens and a stage, the free
// area of the screen nearest the stage; otherwise the desktop: the primary screen's size when
// lacksMultiMonitor, else the union of all screens (with one screen, its whole area, task bar
// included). No screens at all give an empty rectangle.
TRect GetWorkArea(const std::vector<TScreenArea>& screens, const std::optional<TRect>& stage,
                  bool lacksMultiMonitor);
// True on the old Windows versions that knew only one monitor, judged by a version answer.
bool LacksMultiMonitor(uint32_t version = GetVersion());

// Everything the placement reads. S is the stage's screen rectangle, WA the work area; W and H
// the body's size, A the room the arrow or bubbles take outside it.
struct TPlacementInput {
    bool StageVisible = false; // a stage is attached and shown
    TRect Stage;
    TRect WorkArea;
    QSize PrimaryScreen;
    QSize ClientPanel;
    bool Thought = false;
    bool PreferSide = false; // the tips kind
    bool RightToLeft = false;
    int BalloonOffset = -5;
    int ArrowThickness = 10;
    int ArrowLength = 17;
    int ThoughtLength = 60;
    int RoundCorner = 15;

    void SetMetrics(const TBalloonMetrics& metrics);
    int ArrowSize() const { return Thought ? ThoughtLength : ArrowLength; }
    int BodyWidth() const { return ClientPanel.width() + RoundCorner / 2; }
    int BodyHeight() const { return ClientPanel.height() + RoundCorner / 2; }
};

// Where the balloon last stood: its inputs, the window on the screen, the body inside the
// window, the room of the arrow, and the outline given to the window (window coordinates).
struct TBalloonGeometry {
    TPlacementInput Layout;
    TRect Window;
    TRect Body;
    int ArrowSize = 0;
    QRegion Outline;
};

// The largest client panel whose balloon, arrow or bubbles and all, fits inside the work area
// one pixel from each edge wherever it stands; no limit without a work area.
QSize MaxClientPanel(const TPlacementInput& in);

TBalloonPlacement ChoosePlacement(const TPlacementInput& in, bool preferSide);

// The window's rectangle in screen coordinates, shifted (never resized) into the work area.
TRect CalcBalloonRect(const TPlacementInput& in, TBalloonPlacement placement);

// The body inside the window: it leaves the arrow's room on the left or at the top when the
// arrow points that way.
TRect BodyRect(const TPlacementInput& in, TBalloonPlacement placement);

// The speech arrow: n its distance from the body corner it is measured from, m the same along
// a side edge (side placements only), and its three points, the last one the tip.
struct TSpeechArrow {
    int N = 0;
    int M = 0;
    std::array<QPoint, 3> Points;
};
TSpeechArrow SpeechArrow(const TPlacementInput& in, TBalloonPlacement placement,
                         const TRect& window);

// The three bubbles of a thought balloon, smallest (nearest the character) first.
struct TThoughtBubble {
    QPoint Centre;
    int Radius = 0;
};
struct TThoughtTrail {
    int N = 0;
    int Half = 0;
    std::array<TThoughtBubble, 3> Bubbles;
};
TThoughtTrail ThoughtTrail(const TPlacementInput& in, TBalloonPlacement placement,
                           const TRect& window);

// The outlines in window coordinates: the rounded body united with the arrow (speech) or with
// the three bubbles (thought); at bpCenter the body alone.
QRegion CreateSpeechRegion(const TPlacementInput& in, TBalloonPlacement placement,
                           const TRect& window);
QRegion CreateThoughtRegion(const TPlacementInput& in, TBalloonPlacement placement,
                            const TRect& window);

// The pixels of the rectangle with its corners rounded by ellipses cornerWidth wide and
// cornerHeight high; with corners as large as the rectangle, the ellipse inside it.
QRegion RoundRectRegion(const TRect& rect, int cornerWidth, int cornerHeight);
