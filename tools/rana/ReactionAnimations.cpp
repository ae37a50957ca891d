// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"

#include "Motion.h"

#include <cmath>

using namespace Motion;

namespace {

// Builds the scripts with which the frog reacts. Each function adds runs of frames whose lambda
// sets the pose from the time t within that run, then ties sounds to frame numbers counted through
// the whole script. Every run starts from a default pose, so one that continues a movement has to
// begin with the values the run before ended on.
const QPointF ArmsUpL{-28, -26};
const QPointF ArmsUpR{28, -26};

// Stars twinkle up one after another in the corners around the jumping frog, turning as they
// grow, so they never cover its face.
void AddStarBurst(TFrogPose& p, qreal t) {
    const QPointF spots[] = {{15, 24}, {113, 26}, {12, 64}, {116, 60}, {64, 10}};
    for (int i = 0; i < 5; ++i) {
        // Each star starts later and lives shorter than the one before: the first from 0.1 to
        // 0.75, the last from 0.58 to 0.95.
        const qreal life = Span(t, 0.1 + 0.12 * i, 0.75 + 0.05 * i);
        if (life <= 0 || life >= 1)
            continue;
        const qreal size = i == 4 ? 5 : 8;
        // Life is mapped to 0.25..0.85 of the arc, so a star appears at about 0.71 of its size
        // instead of growing from nothing. That is why stars outside their life must be skipped
        // above: they would stand still at that size.
        p.Props.push_back(
            {TPropKind::Star, spots[i], size * Arc(Mix(0.25, 0.85, life)), 120 * life});
    }
}

TFrogScript Hooray() {
    TFrogScript hooray("Hooray", {6});
    hooray.Add(3, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.StretchY = 1 - 0.14 * t;
        p.StretchX = 1 + 0.08 * t;
        p.Mouth = TMouth::Grin;
    });
    // A big jump with both arms up while stars burst out, then a smaller happy bounce.
    hooray.Add(12, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Offset = {0, -18 * Arc(t)};
        // The legs are folded again by t 0.9, while the body is still about 5.6 units up, so the
        // frog lands on drawn-in feet.
        p.Legs = Arc(Span(t, 0, 0.9));
        p.StretchY = 1 + 0.06 * Arc(t);
        p.HandL = Mix(RestHandL, ArmsUpL, Smooth(Span(t, 0, 0.3)));
        p.HandR = Mix(RestHandR, ArmsUpR, Smooth(Span(t, 0, 0.3)));
        p.Eyes = TEyeStyle::Happy;
        p.Mouth = TMouth::Grin;
        AddStarBurst(p, t);
    });
    hooray.Add(7, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Offset = {0, -7 * Arc(Span(t, 0.15, 0.85))};
        // One squash pushes off and a weaker one takes the landing, each overlapping an end of the
        // bounce.
        p.StretchY = 1 - 0.1 * Arc(Span(t, 0, 0.3)) - 0.06 * Arc(Span(t, 0.8, 1));
        p.HandL = Mix(ArmsUpL, RestHandL, Smooth(Span(t, 0.5, 1)));
        p.HandR = Mix(ArmsUpR, RestHandR, Smooth(Span(t, 0.5, 1)));
        p.Eyes = t < 0.8 ? TEyeStyle::Happy : TEyeStyle::Open;
        p.Mouth = TMouth::Grin;
        if (t < 0.6)
            p.Props.push_back({TPropKind::Sparkle, {22, 30}, 7 * (1 - t), 0, 1});
    });
    // The crouch takes frames 0 to 2, so the jingle starts with the jump.
    hooray.Sound(3, "jingle");
    return hooray;
}

TFrogScript HappyDance() {
    TFrogScript dance("HappyDance", {6});
    // Swaying from foot to foot, arms taking turns in the air, notes and hearts floating up.
    dance.Add(28, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        const qreal sway = Swing(t, 2);
        // Zero at both ends, so the swaying grows out of the rest pose and dies back into it.
        const qreal fade = Arc(t);
        p.Tilt = 6 * sway * fade;
        // The bob has two peaks for each lean and is at its lowest when the lean is widest.
        p.Offset = {6 * sway * fade, (-3 - 4 * std::abs(Swing(t, 4))) * fade};
        p.Turn = 0.5 * sway * fade;
        // Only the positive half of the sway lifts this arm and only the negative half the other,
        // so one is always down.
        p.HandL = Mix(RestHandL, QPointF(-24, -30), std::max(0.0, sway) * fade);
        p.HandR = Mix(RestHandR, QPointF(24, -30), std::max(0.0, -sway) * fade);
        p.Eyes = fade > 0.2 ? TEyeStyle::Happy : TEyeStyle::Open;
        p.Mouth = fade > 0.2 ? TMouth::Grin : TMouth::Smile;
        // The note rises twice in the run and the heart half a rise later: at t 0.25 the note is
        // midway at y 39 as the heart starts at y 70.
        const qreal noteRise = std::fmod(t * 2, 1.0);
        p.Props.push_back({TPropKind::Note,
                           {Mix(108, 114, noteRise), Mix(64, 14, noteRise)},
                           8,
                           -12 + 20 * noteRise});
        const qreal heartRise = std::fmod(t * 2 + 0.5, 1.0);
        p.Props.push_back({TPropKind::Heart,
                           {Mix(20, 16, heartRise), Mix(70, 18, heartRise)},
                           5 + 3 * Arc(heartRise),
                           10 * Swing(heartRise, 1)});
    });
    dance.Sound(0, "jingle");
    dance.Sound(14, "croak");
    return dance;
}

TFrogScript HeadShake() {
    TFrogScript shake("HeadShake", {7});
    // A slow, kind "not quite": the face turns side to side, then a warm smile and a raised hand
    // that says "you can do it".
    shake.Add(14, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Turn = 0.9 * Swing(t, 2) * Arc(t);
        // Tilt and gaze are taken from the turn, which therefore has to be set first.
        p.Tilt = 4 * p.Turn;
        p.Look = {p.Turn * 0.8, 0.1};
        p.Brows = -1;
        p.Mouth = TMouth::Small;
        p.Lids = 0.15;
    });
    shake.Add(10, 8, TFrogPose(), [](TFrogPose& p, qreal t) {
        const qreal up = Smooth(Span(t, 0, 0.4));
        p.HandR = Mix(RestHandR, QPointF(14, -30), up);
        // Starts at the worried -1 of the shake, so the brows do not jump between the runs.
        p.Brows = Mix(-1, 0.6, up);
        p.Mouth = up > 0.5 ? TMouth::Grin : TMouth::Smile;
        p.Offset = {0, -3 * Arc(Span(t, 0.4, 0.8))};
        if (up > 0.9)
            p.Props.push_back({TPropKind::Sparkle, {110, 34}, 4 + 4 * Arc(Span(t, 0.4, 1)), 0, 1});
    });
    shake.Sound(0, "ohoh");
    return shake;
}

TFrogScript ThinkAgain() {
    TFrogScript think("ThinkAgain", {7});
    think.WithEndMode(1, "Rest");
    // Hand to the chin, eyes up, a question mark... and then the bright "!" of a new idea.
    think.Add(16, 8, TFrogPose(), [](TFrogPose& p, qreal t) {
        const qreal in = Smooth(Span(t, 0, 0.25));
        p.HandR = Mix(RestHandR, QPointF(-12, -10), in);
        // The wandering of the eyes is back at zero when t is 1, leaving the gaze at 0.7, -0.8,
        // where the next run picks it up together with the hand and the tilt.
        p.Look = Mix(QPointF(0, 0), QPointF(0.7 + 0.2 * Swing(t, 1), -0.8), in);
        p.Brows = 0.6 * in;
        p.Mouth = TMouth::Wavy;
        p.Tilt = -5 * in;
        if (t > 0.2)
            p.Props.push_back(
                {TPropKind::Question, {108, 26 - 3 * Arc(Span(t, 0.2, 1))}, 12, 8 * Swing(t, 1.5)});
    });
    think.Add(8, 8, TFrogPose(), [](TFrogPose& p, qreal t) {
        const qreal up = Smooth(Span(t, 0, 0.4));
        p.HandR = Mix(QPointF(-12, -10), QPointF(10, -38), up);
        p.Look = Mix(QPointF(0.7, -0.8), QPointF(0, 0), up);
        p.Brows = 1;
        p.Tilt = Mix(-5, 0, up);
        p.Offset = {0, -4 * Arc(Span(t, 0.2, 0.7))};
        p.Mouth = TMouth::Grin;
        p.Props.push_back({TPropKind::Exclaim, {108, 24}, 10 + 3 * Arc(Span(t, 0, 0.5)), 0});
    });
    think.Sound(0, "ohoh");
    // The second run begins at frame 16, so the pop comes one frame into the idea.
    think.Sound(17, "pop");
    return think;
}

} // namespace

std::vector<TFrogScript> FrogChoreography::Reactions() {
    return {Hooray(), HappyDance(), HeadShake(), ThinkAgain()};
}
