// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/MenuGrid.h"

#include <algorithm>
#include <cmath>

namespace MenuGrid {
namespace {

// A point inside the paper, its rounded corners included.
bool OnPaper(QPoint p) {
    // The corners of this smaller rectangle are the centres of the rounded corners: x from 39 to
    // 359, y from 58 to 259.
    const QRect inner = Paper.adjusted(PaperRadius, PaperRadius, -PaperRadius, -PaperRadius);
    if (!Paper.contains(p))
        return false;
    // Clamping gives the nearest point of the inner rectangle. The paper's own corner (15, 34) is
    // hypot(24, 24), about 33.9, from (39, 58) and so falls outside the radius of 24.
    const QPoint nearest(std::clamp(p.x(), inner.left(), inner.right()),
                         std::clamp(p.y(), inner.top(), inner.bottom()));
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y()) <= PaperRadius;
}

bool Free(QPoint cell) {
    // The rounded paper is convex, so four corners on it put the whole square on it. Cell (2; 1)
    // spans x 74 to 89 and is refused, as the panel's cover begins at 83.
    const QRect square = CellRect(cell);
    return OnPaper(square.topLeft()) && OnPaper(square.topRight()) &&
           OnPaper(square.bottomLeft()) && OnPaper(square.bottomRight()) &&
           !square.intersects(PanelCover) && !square.intersects(BadgeCover);
}

bool Decorated(QPoint cell) {
    const auto in = [cell](const auto& cells) {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };
    return in(Beads) || in(DashedLine) || cell == Star || cell == Heart || cell == Gear;
}

} // namespace

std::vector<std::vector<QPoint>> StickerCells() {
    std::vector<QPoint> plain;
    std::vector<QPoint> decorated;
    // Only where both axes carry a number: the child finds the cell the frog names by them.
    for (int y = LastY; y >= 1; --y)
        for (int x = 1; x <= LastX; ++x)
            if (const QPoint cell(x, y); Free(cell))
                (Decorated(cell) ? decorated : plain).push_back(cell);
    // The order matters: Stickers::Choose turns to a later group only when the earlier ones are
    // full.
    return {plain, decorated};
}

bool IsOurPicture(std::span<const uint8_t> file) {
    // Ten bytes are needed, or the comparison would read past the end.
    if (file.size() < PictureMarkOffset + PictureMark.size())
        return false;
    return std::equal(PictureMark.begin(), PictureMark.end(), file.begin() + PictureMarkOffset);
}

} // namespace MenuGrid
