// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"

#include "Motion.h"

#include <cmath>

using namespace Motion;

namespace {

struct THopDirection {
    const char* Name;
    int Category;
    // Screen direction of travel: x to the right, y downwards.
    int X;
    int Y;
};

// The categories of the eight directions of travel of a move.
const THopDirection Directions[] = {{"HopDown", 46, 0, 1},      {"HopDownRight", 47, 1, 1},
                                    {"HopDownLeft", 48, -1, 1}, {"HopRight", 49, 1, 0},
                                    {"HopLeft", 50, -1, 0},     {"HopUp", 51, 0, -1},
                                    {"HopUpRight", 52, 1, -1},  {"HopUpLeft", 53, -1, -1}};

// Dashes trail behind the frog, on the side it comes from; a straight up or down move gets
// them on both sides, since there is no room above or below it.
void AddSpeedLines(TFrogPose& p, const THopDirection& d, qreal strength) {
    if (strength < 0.3)
        return;
    const qreal angle = std::atan2(qreal(d.Y), qreal(d.X)) * 180 / std::numbers::pi;
    const qreal size = 8 + 6 * strength;
    if (d.X == 0) {
        const qreal y = 66 + p.Offset.y() - d.Y * 34;
        p.Props.push_back({TPropKind::Speed, {14, y}, size, angle});
        p.Props.push_back({TPropKind::Speed, {114, y}, size, angle});
        return;
    }
    const QPointF at{64.0 - d.X * 48, 74 + p.Offset.y() - d.Y * 22};
    p.Props.push_back({TPropKind::Speed, at, size, angle});
}

void ShapeHop(TFrogPose& p, const THopDirection& d, qreal t) {
    // 0-0.2 crouch, 0.2-0.8 in the air, 0.8-1 landing squash.
    const qreal crouch =
        Arc(Span(t, 0, 0.4)) * (t < 0.2 ? 1 : 0) + Arc(Span(t, 0.6, 1)) * (t > 0.8 ? 1 : 0);
    const qreal air = Arc(Span(t, 0.2, 0.8));
    // Going up the frog leaps high and reaches up; coming down it makes a low hop and looks
    // where it will land, so the two read apart.
    const qreal height = d.Y < 0 ? 21 : (d.Y > 0 ? 11 : 17);
    p.Offset = {d.X * 5 * Swing(Span(t, 0.2, 0.8), 0.5), -height * air};
    p.StretchY = 1 - 0.12 * crouch + 0.07 * air;
    p.StretchX = 1 + 0.07 * crouch - 0.03 * air;
    p.Legs = Arc(Span(t, 0.15, 0.85)) * (d.Y > 0 ? 0.55 : 1.0);
    p.Turn = d.X * 0.9;
    p.Tilt = d.X * 6 * air;
    // Towards the child the frog grows a little at the top of its jump, away from it it shrinks.
    p.Scale = 1 + d.Y * 0.06 * air;
    p.Look = {d.X * 0.9, d.Y * 0.8};
    p.Mouth = air > 0.5 ? TMouth::Open : TMouth::Smile;
    const QPointF reach =
        d.Y < 0 ? QPointF(-22, -30) : (d.Y > 0 ? QPointF(-20, 4) : QPointF(-16, -6));
    p.HandL = Mix(RestHandL, reach, air);
    p.HandR = Mix(RestHandR, QPointF(-reach.x(), reach.y()), air);
    AddSpeedLines(p, d, air);
}

TFrogScript Hop(const THopDirection& d) {
    TFrogScript hop(d.Name, {d.Category});
    // Frames 0-11 hop once and branch back to 0 for ever, so a move lasts as long as it needs;
    // the exit branch of the last hop frame lands the frog on 12-13 when the move ends.
    hop.Add(12, 6, TFrogPose(), [&d](TFrogPose& p, qreal t) { ShapeHop(p, d, t); });
    const int land = hop.Add(2, 8, TFrogPose(), [&d](TFrogPose& p, qreal t) {
        p.StretchY = 1 - 0.06 * (1 - t);
        p.Look = {d.X * 0.5 * (1 - t), 0};
        p.Turn = d.X * 0.4 * (1 - t);
    });
    hop.Sound(2, "hop");
    hop.Branch(11, 100, 0);
    hop.Frame(11).Exit = land;
    return hop;
}

} // namespace

std::vector<TFrogScript> FrogChoreography::Hops() {
    std::vector<TFrogScript> hops;
    for (const THopDirection& d : Directions)
        hops.push_back(Hop(d));
    return hops;
}
