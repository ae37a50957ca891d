// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"

#include "Motion.h"

#include <cmath>

using namespace Motion;

namespace {

// A continuation repeats itself with this chance at its end, so it loops a few times and then
// ends by itself: its group's return then follows.
const int RepeatChance = 75;

// The raised-arm position that the opening ends on, the continuation waves around and the return
// starts from. Sharing it keeps the arm from jumping where one script follows another.
const QPointF WaveHand{14, -38};

// Size doubles as the on/off switch: at 0.5 or less no mark is added, so a growing mark starts
// without a speck. A bob of 1 lifts it from y 24 to y 21.
void AddAttentionMark(TFrogPose& p, qreal size, qreal bob) {
    if (size > 0.5)
        p.Props.push_back({TPropKind::Exclaim, {22, 24 - 3 * bob}, size, -10});
}

std::vector<TFrogScript> GetAttention() {
    // The empty list stands where the hops and idles give their category numbers. These scripts
    // are found by name instead, so renaming one breaks the lookup.
    TFrogScript open("GetAttention", {});
    open.Add(10, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.HandR = Mix(RestHandR, WaveHand, Smooth(t));
        p.Brows = 0.8 * Smooth(t);
        p.Mouth = TMouth::Grin;
        p.Offset = {0, -4 * Arc(t)};
        AddAttentionMark(p, 11 * Smooth(Span(t, 0.3, 1)), 0);
    });
    open.Sound(0, "croak");

    TFrogScript more("GetAttentionContinued", {});
    more.Add(12, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.HandR = WaveHand + QPointF(7 * Swing(t, 2), 2 * std::abs(Swing(t, 2)));
        p.Brows = 0.8;
        p.Mouth = TMouth::Grin;
        p.Tilt = -3 * Swing(t, 1);
        AddAttentionMark(p, 11, std::abs(Swing(t, 2)));
    });
    // Frame 11 is the last of the 12 added above, so this index has to change with that count. At
    // 75 percent the wave plays four times on average.
    more.Branch(11, RepeatChance, 0);

    TFrogScript back("GetAttentionReturn", {});
    back.Add(8, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.HandR = Mix(WaveHand, RestHandR, Smooth(t));
        p.Brows = 0.8 * (1 - t);
        p.Mouth = TMouth::Smile;
        AddAttentionMark(p, 11 * (1 - Smooth(t * 2)), 0);
    });
    return {open, more, back};
}

// Both the opening's last step and the whole continuation hold the open book here, so the hands
// stay still across the join.
const QPointF BookHandL{-4, 16};
const QPointF BookHandR{4, 16};

std::vector<TFrogScript> Read() {
    TFrogScript open("Read", {});
    open.Add(4, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Props.push_back({TPropKind::Puff, {64, 100}, 8 + 6 * t, 0, t});
        p.Look = {0, 0.6 * t};
    });
    open.Add(3, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Held = THeld::BookClosed;
        p.HandL = Mix(RestHandL, QPointF(4, 18), t);
        p.HandR = Mix(RestHandR, QPointF(-4, 18), t);
        p.Look = {0, 0.7};
    });
    open.Add(4, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Held = THeld::BookOpen;
        p.HandL = BookHandL;
        p.HandR = BookHandR;
        p.Look = {-0.5 * t, 0.8};
        p.Brows = 0.4 * t;
    });
    open.Sound(0, "pop");

    TFrogScript more("ReadContinued", {});
    // The eyes run along the lines of one page, then the next, and the page turns.
    more.Add(16, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Held = THeld::BookOpen;
        p.HandL = BookHandL;
        p.HandR = BookHandR;
        // Four sweeps in one pass: the fraction of t * 4 is the place within a line, the whole
        // part is the line. At t = 0.3 that is 1.2, so the eyes are 0.2 along the second line, at
        // x -0.42 and y 0.775.
        const qreal line = std::fmod(t * 4, 1.0);
        p.Look = {Mix(-0.7, 0.7, line), 0.75 + 0.1 * std::floor(t * 4) / 4};
        p.Brows = 0.4;
        p.Mouth = t > 0.9 ? TMouth::Oh : TMouth::Small;
        p.HeldPhase = t > 0.9 ? 1 : 0;
        p.Tilt = 2 * Swing(t, 1);
    });
    more.Branch(15, RepeatChance, 0);

    TFrogScript back("ReadReturn", {});
    back.Add(3, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Held = THeld::BookClosed;
        p.HandL = Mix(QPointF(4, 18), RestHandL, t);
        p.HandR = Mix(QPointF(-4, 18), RestHandR, t);
        p.Look = {0, 0.7 * (1 - t)};
    });
    back.Add(5, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Props.push_back({TPropKind::Puff, {64, 100}, 13, 0, Mix(0.3, 1.0, t)});
        p.Mouth = TMouth::Grin;
    });
    // The closed book takes frames 0 to 2, so frame 3 is where the puff starts and the sound
    // matches it.
    back.Sound(3, "pop");
    return {open, more, back};
}

std::vector<TFrogScript> Write() {
    TFrogScript open("Write", {});
    open.Add(4, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Props.push_back({TPropKind::Puff, {62, 100}, 8 + 6 * t, 0, t});
        p.Look = {0, 0.6 * t};
    });
    open.Add(6, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Held = THeld::Pencil;
        p.HeldPhase = 0;
        p.HandL = {0, 16};
        p.Look = {-0.3, 0.8};
        p.Brows = 0.5 * t;
        p.Mouth = TMouth::Small;
    });
    open.Sound(0, "pop");

    TFrogScript more("WriteContinued", {});
    // Three rows of careful scribble, the tip of the tongue out with the effort.
    more.Add(18, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Held = THeld::Pencil;
        // The whole part counts finished rows and the fraction is the place in the current one: t
        // = 0.5 gives 1.5, halfway along the second row. The opening holds phase 0 and the return
        // holds 3, so the pencil's phase joins up at both ends.
        p.HeldPhase = 3 * t;
        p.HandL = {0, 16};
        const qreal row = std::fmod(3 * t, 1.0);
        p.Look = {Mix(-0.6, 0.5, row), 0.85};
        p.Brows = 0.5;
        p.Mouth = TMouth::Small;
        p.Tilt = -2 + 4 * row;
    });
    // Frame 17 is the last of 18; a repeat starts again from phase 0.
    more.Branch(17, RepeatChance, 0);

    TFrogScript back("WriteReturn", {});
    back.Add(3, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Held = THeld::Pencil;
        p.HeldPhase = 3;
        p.HandL = {0, 16};
        p.Look = {0, 0.8 * (1 - t)};
        p.Mouth = TMouth::Smile;
    });
    back.Add(5, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Props.push_back({TPropKind::Puff, {62, 100}, 13, 0, Mix(0.3, 1.0, t)});
        p.Mouth = TMouth::Grin;
        p.Eyes = t > 0.3 ? TEyeStyle::Happy : TEyeStyle::Open;
    });
    back.Sound(3, "pop");
    return {open, more, back};
}

} // namespace

// Flattens the three groups into nine scripts, each group in the order opening, continuation,
// return. Reordering them would change the animation numbers in the library.
std::vector<TFrogScript> FrogChoreography::Groups() {
    std::vector<TFrogScript> groups;
    for (auto group : {GetAttention(), Read(), Write()})
        groups.insert(groups.end(), group.begin(), group.end());
    return groups;
}
