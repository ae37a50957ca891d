// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The squared paper of our own menu picture, bg.dat: where its axes cross, how large a cell is
// and what covers the paper. The art tool draws the picture from these values and the game
// puts the stickers by them, so the two cannot drift apart. A cell (x; y) is the square of one
// cell's size centred on the grid crossing x along the X axis and y up the Y axis, the way the
// picture's own points sit on crossings.
namespace MenuGrid {

constexpr int Cell = 16;
constexpr QPoint Origin(50, 262);

// The paper inside the blue frame, with its corner radius: the grid lines stop at its edge.
constexpr QRect Paper(15, 34, 369, 250);
constexpr int PaperRadius = 24;
// The panel under the four buttons and the title's badge, each with its outline and shadow.
constexpr QRect Panel(84, 62, 232, 190);
constexpr QRect PanelCover(83, 61, 237, 196);
constexpr QRect Badge(62, 3, 275, 56);
constexpr QRect BadgeCover(60, 1, 279, 61);

// The highest numbers written on the axes.
constexpr int LastX = 18;
constexpr int LastY = 12;

// The crossings the picture marks with a bead (the first six), a star, a heart and a gear, and
// the dashed line from (18; 5) down to the X axis. A sticker may cover them, as a real one
// would, but only once every other cell is taken.
constexpr std::array<QPoint, 6> Beads = {QPoint(18, 5), QPoint(1, 3),  QPoint(1, 7),
                                         QPoint(1, 11), QPoint(17, 1), QPoint(19, 7)};
constexpr QPoint Star(18, 9);
constexpr QPoint Heart(18, 12);
constexpr QPoint Gear(19, 3);
constexpr std::array<QPoint, 4> DashedLine = {QPoint(18, 1), QPoint(18, 2), QPoint(18, 3),
                                              QPoint(18, 4)};

// Our picture carries these four bytes in the reserved field of its bitmap file header (at
// offset 6); another picture, whose grid we do not know, does not. A change of the grid above
// takes a new last byte.
constexpr std::array<uint8_t, 4> PictureMark = {'K', 'v', 'G', 1};
constexpr int PictureMarkOffset = 6;

// The crossing of cell (x; y), in the picture's pixels.
constexpr QPoint Crossing(QPoint cell) {
    return Origin + QPoint(cell.x() * Cell, -cell.y() * Cell);
}
// The square a sticker in the cell covers.
constexpr QRect CellRect(QPoint cell) {
    return QRect(Crossing(cell) - QPoint(Cell / 2, Cell / 2), QSize(Cell, Cell));
}

// Every cell a sticker may take: on the paper, off both axes and within their numbers, clear
// of the panel and the badge. Two groups: the plain cells, then those over a decoration of the
// picture; each in reading order.
std::vector<std::vector<QPoint>> StickerCells();

// Whether a bitmap file's first bytes carry our picture's mark.
bool IsOurPicture(std::span<const uint8_t> file);

} // namespace MenuGrid
