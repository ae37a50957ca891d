// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"

#include "Motion.h"

using namespace Motion;

namespace {

// Builds the scripts for resting, appearing and leaving, and joins every group of the choreography
// into one list. Each script is a row of frame runs posed from a time t, with sounds placed by
// frame number over the whole script. The list keeps the order of the groups, so the resting
// script comes first.
TFrogScript Rest() {
    TFrogScript rest("Rest", {60});
    // A settling breath: the frog lets its shoulders sink once and looks at the child.
    rest.Add(10, 8, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.StretchY = 1 + 0.035 * Arc(t);
        p.StretchX = 1 - 0.02 * Arc(t);
        p.Lids = 0.15 * Arc(t);
    });
    return rest;
}

void AddSparkles(TFrogPose& p, qreal t) {
    const QPointF spots[] = {{20, 40}, {108, 34}, {26, 96}, {104, 92}};
    for (int i = 0; i < 4; ++i) {
        const qreal life = Arc(Span(t, 0.1 * i, 0.6 + 0.1 * i));
        // Below this the sparkle is not drawn, so its size starts at 4 and peaks at 8.
        if (life > 0.2)
            p.Props.push_back({TPropKind::Sparkle, spots[i], 3 + 5 * life, 15.0 * i, qreal(i % 2)});
    }
}

TFrogScript Appear() {
    TFrogScript appear("Appear", {64});
    appear.WithEndMode(1, "Rest");
    // It pops up out of a little cloud, overshoots, and settles with a squash.
    appear.Add(2, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        // Nearly zero hides the frog while its transform stays invertible. Props are painted
        // outside that transform, so the puff keeps its full size.
        p.Scale = 0.001;
        p.Props.push_back({TPropKind::Puff, {64, 104}, 8 + 6 * t, 0, 0});
    });
    appear.Add(12, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        const qreal grow = Span(t, 0, 0.45);
        const qreal settle = Span(t, 0.45, 1);
        // Both halves meet at 1.12 when t is 0.45, so the overshoot turns into settling without a
        // jump.
        p.Scale = grow < 1 ? Mix(0.15, 1.12, Smooth(grow)) : Mix(1.12, 1.0, Smooth(settle));
        p.StretchY = 1 - 0.12 * Arc(settle);
        p.StretchX = 1 + 0.08 * Arc(settle);
        p.Eyes = t < 0.7 ? TEyeStyle::Happy : TEyeStyle::Open;
        p.Mouth = t < 0.7 ? TMouth::Grin : TMouth::Smile;
        if (t < 0.35)
            p.Props.push_back({TPropKind::Puff, {64, 104}, 14, 0, Span(t, 0, 0.35)});
        AddSparkles(p, t);
    });
    // A little wave hello before it rests.
    appear.Add(8, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        // Both the lift and the sideways wave are zero at the ends, so the hand leaves its rest
        // place and returns to it within the run.
        p.HandR = Mix(RestHandR, QPointF(14, -34), Arc(t)) + QPointF(4 * Swing(t, 2), 0);
        p.Mouth = TMouth::Grin;
    });
    appear.Sound(0, "pop");
    return appear;
}

TFrogScript Leave() {
    TFrogScript leave("Leave", {32});
    leave.Add(4, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.StretchY = 1 - 0.14 * Smooth(t);
        p.StretchX = 1 + 0.08 * Smooth(t);
        p.HandR = Mix(RestHandR, QPointF(14, -30), Smooth(t));
        p.Mouth = TMouth::Grin;
    });
    // Up it goes, waving goodbye, and shrinks into a puff high in its box.
    leave.Add(10, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Offset = {0, -22 * Smooth(Span(t, 0, 0.4))};
        p.Legs = Smooth(Span(t, 0, 0.3));
        p.StretchY = 1 + 0.08 * Arc(Span(t, 0, 0.4));
        // Shrinking starts just before the rise ends at t 0.4, and draws the frog towards its
        // feet, by then lifted from y 116 to 94.
        p.Scale = Mix(1.0, 0.05, Smooth(Span(t, 0.35, 1)));
        p.HandR = QPointF(14 + 4 * Swing(t, 2), -30);
        p.Eyes = TEyeStyle::Happy;
        p.Mouth = TMouth::Grin;
    });
    leave.Add(4, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Scale = 0.001;
        p.Props.push_back({TPropKind::Puff, {64, 84}, 12, 0, Mix(0.2, 1.0, t)});
    });
    // The hop falls on the first frame of the jump, after 4 frames of crouch, and the pop on the
    // first frame with only the puff.
    leave.Sound(4, "hop");
    leave.Sound(14, "pop");
    return leave;
}

} // namespace

std::vector<TFrogScript> FrogChoreography::Resting() {
    return {Rest(), Appear(), Leave()};
}

std::vector<TFrogScript> FrogChoreography::All() {
    std::vector<TFrogScript> all;
    for (auto group : {Resting(), Reactions(), Idles(), Hops(), Groups(), Speaking(), Touched()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}
