// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QImage>
#include <QRectF>
#include <vector>

class QPainter;

// The stickers as the menu shows them: read once from the sheet the art tool draws into the
// program's resources, and put on the menu's picture at their cells.
namespace StickerArt {

// Sticker k (1 to Stickers::Count) in premultiplied ARGB, one cell in size; a null image when the
// program was built without its sheet or k is out of range.
QImage Picture(int k);

// The sheet's two rows of cells, colours over coverage, as one picture with alpha.
QImage FromSheet(const QImage& sheet, int k);

// The picture with the sticker of every record that has a cell drawn on it.
QImage WithStickers(const QImage& picture, const std::vector<TCheckRecord>& records);

// One sticker at the size and place of `box`.
void Draw(QPainter& painter, int sticker, const QRectF& box);

} // namespace StickerArt
