// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"

#include "Motion.h"

#include <cmath>

using namespace Motion;

namespace {

TFrogScript Blink() {
    TFrogScript blink("Blink", {33});
    // 0 open; 1-3 a quick blink; 4 open again, which may blink once more; 5-8 a slow, sleepy
    // blink that frame 0 chooses now and then; 9 the end.
    const qreal quick[] = {0, 0.55, 1, 0.5, 0};
    for (const qreal lids : quick)
        blink.Add(1, lids == 0 ? 10 : 5, TFrogPose(),
                  [lids](TFrogPose& p, qreal) { p.Lids = lids; });
    const qreal slow[] = {0.3, 0.65, 1, 0.45};
    for (const qreal lids : slow)
        blink.Add(1, lids == 1 ? 14 : 7, TFrogPose(), [lids](TFrogPose& p, qreal) {
            p.Lids = lids;
            p.Mouth = TMouth::Small;
        });
    blink.Add(1, 12, TFrogPose(), [](TFrogPose& p, qreal) { p.Look = {0.3, -0.2}; });
    blink.Branch(0, 25, 5);
    blink.Branch(4, 30, 1);
    blink.Branch(4, 70, 9);
    return blink;
}

TFrogScript LookAround() {
    TFrogScript look("LookAround", {33});
    const auto glance = [](qreal from, qreal to) {
        return [from, to](TFrogPose& p, qreal t) {
            const qreal x = Mix(from, to, Smooth(t));
            p.Look = {x, 0};
            p.Turn = 0.35 * x;
            p.Tilt = 3 * x;
        };
    };
    look.Add(5, 6, TFrogPose(), glance(0, -1));
    look.Add(3, 12, TFrogPose(), glance(-1, -1));
    const int right = look.Add(7, 6, TFrogPose(), glance(-1, 1));
    const int hold = look.Add(3, 12, TFrogPose(), glance(1, 1));
    look.Add(5, 6, TFrogPose(), glance(1, 0));
    look.Add(1, 10, TFrogPose(), [](TFrogPose& p, qreal) { p.Lids = 0.5; });
    look.Add(1, 10, TFrogPose());
    // Now and then it is not sure it saw everything and looks back to the left once more.
    look.Branch(hold + 2, 35, right - 3);
    look.ExitRange(0, look.Count() - 2, look.Count() - 1);
    return look;
}

TFrogScript Breathe() {
    TFrogScript breathe("Breathe", {33});
    breathe.Add(16, 9, TFrogPose(), [](TFrogPose& p, qreal t) {
        const qreal in = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * 2 * t);
        p.StretchX = 1 + 0.05 * in;
        p.StretchY = 1 - 0.03 * in + 0.02 * in * in;
        p.Lids = 0.35 * in;
        p.Mouth = in > 0.6 ? TMouth::Oh : TMouth::Smile;
    });
    return breathe;
}

// The fly's flight: in from the upper right, a loop, and a stop in front of the frog.
QPointF FlyPath(qreal t) {
    const qreal s = Smooth(t);
    return {Mix(112, 96, s) - 10 * Arc(t) * std::sin(6 * t), Mix(20, 34, s) + 4 * Swing(t, 1.5)};
}

TFrogScript CatchFly() {
    TFrogScript fly("CatchFly", {34});
    fly.Add(14, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        const QPointF at = FlyPath(t);
        p.Look = {(at.x() - 64) / 40, (at.y() - 50) / 30};
        p.Brows = 0.6 * Smooth(t);
        p.StretchY = 1 - 0.06 * Smooth(Span(t, 0.6, 1));
        p.Props.push_back({TPropKind::Fly, at, 10, -10, t * 7});
    });
    // Snap: the tongue flies out, and back in without the fly.
    const int snap = fly.Add(3, 5, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Mouth = TMouth::Open;
        p.Look = {0.8, -0.5};
        p.Tongue = Mix(0.5, 1.0, t);
        p.TongueTo = FlyPath(1);
        if (t < 0.9)
            p.Props.push_back({TPropKind::Fly, FlyPath(1), 10, -10, t * 3});
    });
    fly.Add(3, 5, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Mouth = TMouth::Open;
        p.Tongue = 1 - t;
        p.TongueTo = FlyPath(1);
    });
    fly.Add(10, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Mouth = TMouth::Chew;
        p.Eyes = TEyeStyle::Happy;
        p.StretchX = 1 + 0.03 * std::abs(Swing(t, 2));
        p.Offset = {0, -1.5 * std::abs(Swing(t, 2))};
    });
    fly.Add(4, 9, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Mouth = t < 0.5 ? TMouth::Grin : TMouth::Smile;
        p.StretchY = 1 + 0.04 * Arc(t);
    });
    fly.Sound(snap + 1, "pop");
    fly.Sound(snap + 16, "croak");
    fly.ExitRange(0, snap - 1, fly.Count() - 1);
    return fly;
}

TFrogScript ScratchHead() {
    TFrogScript scratch("ScratchHead", {34});
    // Ends on its own or, after an interruption or its normal end, lowers the arm through the
    // exit branches: end mode 2.
    scratch.WithEndMode(2);
    const QPointF onHead{17, -42};
    scratch.Add(5, 6, TFrogPose(), [onHead](TFrogPose& p, qreal t) {
        p.HandR = Mix(RestHandR, onHead, Smooth(t));
        p.Look = {0, -0.6 * t};
        p.Brows = 0.5 * t;
    });
    const int rub = scratch.Add(8, 5, TFrogPose(), [onHead](TFrogPose& p, qreal t) {
        p.HandR = onHead + QPointF(4 * Swing(t, 2), std::abs(Swing(t, 2)));
        p.Tilt = 4 * Swing(t, 1);
        p.Eyes = TEyeStyle::Happy;
        p.Mouth = TMouth::Small;
    });
    const int lower = scratch.Add(6, 6, TFrogPose(), [onHead](TFrogPose& p, qreal t) {
        p.HandR = Mix(onHead, RestHandR, Smooth(t));
        p.Mouth = TMouth::Smile;
    });
    scratch.Branch(rub + 7, 50, rub);
    scratch.ExitRange(0, rub + 7, lower);
    return scratch;
}

void AddZeds(TFrogPose& p, qreal t) {
    // Three "Z"s rise one after another, growing and drifting right, over and over.
    for (int i = 0; i < 3; ++i) {
        const qreal rise = std::fmod(t + i / 3.0, 1.0);
        const QPointF at{Mix(84, 110, rise), Mix(36, 15, rise)};
        p.Props.push_back({TPropKind::LetterZ, at, Mix(6, 14, Arc(Mix(0.15, 0.75, rise))), -12});
    }
}

TFrogScript Sleep() {
    TFrogScript sleep("Sleep", {35});
    // 0-7 drowsy: eyes droop, one big yawn; 8-19 asleep for ever; 20-27 awake again, reached
    // only through the exit branches when something wants the frog.
    sleep.Add(8, 10, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Lids = Mix(0.2, 0.95, Smooth(t));
        p.Mouth = t > 0.25 && t < 0.7 ? TMouth::Yawn : TMouth::Small;
        p.StretchY = 1 + 0.05 * Arc(Span(t, 0.2, 0.7)) - 0.04 * Smooth(Span(t, 0.7, 1));
        p.HandL = Mix(RestHandL, QPointF(-6, 0), Arc(Span(t, 0.25, 0.7)));
        p.Scale = Mix(1.0, 0.96, Smooth(t));
    });
    const int loop = sleep.Add(12, 12, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Eyes = TEyeStyle::Closed;
        p.Mouth = TMouth::Small;
        p.Blush = true;
        p.Scale = 0.96;
        p.StretchY = 0.96 + 0.025 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * t));
        p.StretchX = 1 + 0.02 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * t));
        AddZeds(p, t * 11 / 12);
    });
    const int wake = sleep.Add(8, 7, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Lids = t < 0.15 ? 0.6 : (t > 0.5 && t < 0.65 ? 0.8 : 0);
        p.Brows = Arc(Span(t, 0.1, 0.6));
        p.Offset = {0, -4 * Arc(Span(t, 0.1, 0.45))};
        p.Mouth = t < 0.45 ? TMouth::Oh : TMouth::Smile;
        p.HandL = Mix(RestHandL, QPointF(-20, -22), Arc(Span(t, 0.3, 0.9)));
        p.HandR = Mix(RestHandR, QPointF(20, -22), Arc(Span(t, 0.3, 0.9)));
    });
    sleep.Branch(loop + 11, 100, loop);
    sleep.ExitRange(0, loop + 11, wake);
    sleep.Sound(wake, "pop");
    return sleep;
}

} // namespace

std::vector<TFrogScript> FrogChoreography::Idles() {
    return {Blink(), LookAround(), Breathe(), CatchFly(), ScratchHead(), Sleep()};
}
