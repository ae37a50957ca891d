// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where an exercise window and the frog stand together on a screen, so that neither the frog
// nor its balloons cover the exercise: the frog at the bottom of a free strip beside the
// window, at the strip's outer edge, where a balloon above it (the frog's balloons go above it
// when there is room, and towards the side with more room) stays inside the strip. Pure
// arithmetic, any thread.
struct TExerciseSeat {
    // The window's frame, top-left corner.
    QPoint Frame;
    // The frog's stage, top-left corner.
    QPoint Stage;
};

// `available` is the screen's free area, `centred` where the window would stand by itself,
// `outer` its frame's size, `stage` the frog's and `balloonWidth` the room its balloons take across
// beside it. The window stays where it is when a strip on its right or its left is wide enough (the
// right first, where the frog lives); otherwise it moves to the left edge, and the frog takes
// the whole free width on its right, the widest strip this screen has.
TExerciseSeat SeatExercise(const QRect& available, QPoint centred, QSize outer, QSize stage,
                           int balloonWidth);
