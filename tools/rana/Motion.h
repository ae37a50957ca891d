// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

// Curves for the choreography: every movement is one of these over a time t in 0..1.
namespace Motion {

inline qreal Smooth(qreal t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// 0 at both ends and 1 in the middle: a jump's height, a bulge that comes and goes.
inline qreal Arc(qreal t) {
    return std::sin(std::numbers::pi * std::clamp(t, 0.0, 1.0));
}

// `cycles` full swings between -1 and 1, starting at 0.
inline qreal Swing(qreal t, qreal cycles) {
    return std::sin(2 * std::numbers::pi * cycles * t);
}

inline qreal Mix(qreal a, qreal b, qreal t) {
    return a + (b - a) * t;
}

inline QPointF Mix(QPointF a, QPointF b, qreal t) {
    return a + (b - a) * t;
}

// The part of t that falls in from..to, stretched to 0..1.
inline qreal Span(qreal t, qreal from, qreal to) {
    return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

// Where the hands rest when the frog does nothing with them.
inline const QPointF RestHandL{6, 16};
inline const QPointF RestHandR{-6, 16};

} // namespace Motion
