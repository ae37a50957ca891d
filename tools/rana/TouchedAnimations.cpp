// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"

#include "Motion.h"

using namespace Motion;

namespace {

// Poked by a click: the frog shuts its eyes in surprise, gives a little hop with its hands up
// and a wide grin, and settles with a slow blink. Short, so the child may poke again.
TFrogScript Poked(const QString& name, int category) {
    TFrogScript poked(name, {category});
    poked.Add(3, 5, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.StretchY = 1 - 0.12 * t;
        p.StretchX = 1 + 0.06 * t;
        p.Eyes = TEyeStyle::Closed;
        p.Mouth = TMouth::Oh;
        p.Brows = 1;
    });
    poked.Add(8, 5, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.Offset = {0, -10 * Arc(t)};
        p.StretchY = 1 + 0.05 * Arc(t);
        p.HandL = Mix(RestHandL, QPointF(-18, -12), Smooth(Span(t, 0, 0.3)));
        p.HandR = Mix(RestHandR, QPointF(18, -12), Smooth(Span(t, 0, 0.3)));
        p.Eyes = TEyeStyle::Happy;
        p.Mouth = TMouth::Grin;
        p.Tilt = 6 * Swing(t, 1);
        if (t > 0.2 && t < 0.9)
            p.Props.push_back({TPropKind::Sparkle, {24, 30}, 6 * Arc(Span(t, 0.2, 0.9)), 0, 1});
    });
    poked.Add(5, 6, TFrogPose(), [](TFrogPose& p, qreal t) {
        p.HandL = Mix(QPointF(-18, -12), RestHandL, Smooth(t));
        p.HandR = Mix(QPointF(18, -12), RestHandR, Smooth(t));
        p.Lids = 0.9 * Arc(Span(t, 0.2, 0.8));
        p.Mouth = TMouth::Smile;
    });
    return poked;
}

} // namespace

std::vector<TFrogScript> FrogChoreography::Touched() {
    TFrogScript heard = Poked("Poked", 70);
    heard.Sound(3, "croak");
    return {heard, Poked("PokedQuietly", 71)};
}
