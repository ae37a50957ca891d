// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The stickers a child earns for a faultless board, each one cell of the menu's grid in size:
// a star, a fly, a water lily, a leaf, a ladybird, a daisy, the sun, a mushroom, a drop, a
// butterfly, a snail, a fish, a dragonfly and an apple, in that order (Stickers::Count).
namespace StickerPictures {

// Sticker k (1 to Stickers::Count), antialiased on a transparent ground.
QImage Draw(int k);

// All of them side by side in one opaque 24-bit picture the game reads without Qt's image
// plugins: the stickers' colours in the top row of cells and their coverage, as grey from black
// (none) to white (full), in the row below.
QImage Sheet();

} // namespace StickerPictures
