// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExerciseSeat.h"

#include <algorithm>

namespace {
// Kept between the frog and the window's frame, and between the frog and the screen's edge
// where room is short.
constexpr int Gap = 4;
// Where room allows, the frog keeps the distance from the edges it has at home in the
// bottom right corner (its 128 pixels 150 from the edges).
constexpr int HomeMargin = 22;

// The frog at the bottom of a strip `strip` wide, at its outer edge.
int Margin(int strip, int need) {
    return strip >= need - Gap + HomeMargin ? HomeMargin : Gap;
}
QPoint StageAtRight(const QRect& available, QSize stage, int margin) {
    return {available.right() + 1 - margin - stage.width(),
            available.bottom() + 1 - margin - stage.height()};
}
QPoint StageAtLeft(const QRect& available, QSize stage, int margin) {
    return {available.left() + margin, available.bottom() + 1 - margin - stage.height()};
}
} // namespace

TExerciseSeat SeatExercise(const QRect& available, QPoint centred, QSize outer, QSize stage,
                           int balloonWidth) {
    const int need = std::max(stage.width(), balloonWidth) + 2 * Gap;
    const int rightStrip = available.right() + 1 - (centred.x() + outer.width());
    const int leftStrip = centred.x() - available.left();
    if (rightStrip >= need)
        return {centred, StageAtRight(available, stage, Margin(rightStrip, need))};
    if (leftStrip >= need)
        return {centred, StageAtLeft(available, stage, Margin(leftStrip, need))};
    // The window goes to the left edge: the whole of the free width is one strip, on the right
    // where the frog lives, as wide as this screen allows.
    const int strip = available.width() - outer.width();
    return {QPoint(available.left(), centred.y()),
            StageAtRight(available, stage, Margin(strip, need))};
}
