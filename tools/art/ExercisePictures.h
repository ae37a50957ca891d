// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The nine 32 × 32 pictures the exercises place on the board, in their fixed order: 1 heart,
// 2 clock, 3 anchor, 4 star, 5 floppy disk, 6 padlock, 7 envelope, 8 calendar, 9 gear.
// They are shown on white cells whose top and left grid lines run under the picture's first
// row and column, so each drawing keeps a one-pixel margin there and is blended over white.
namespace ExercisePictures {

constexpr int Count = 9;

// Picture `number` (1 … Count) as ARGB with alpha 0 or 255 only.
QImage Draw(int number);

} // namespace ExercisePictures
