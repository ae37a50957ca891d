// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StickerArt.h"

#include "app/WindowsBitmap.h"
#include "progress/MenuGrid.h"
#include "progress/Stickers.h"

#include <QFile>
#include <QPainter>
#include <array>

namespace StickerArt {
namespace {

// Cuts the sheet in the program's resources into one image per sticker and paints these at the
// menu's cells. The first call of Picture loads the whole set and keeps it; Draw and WithStickers
// take their images from there. A sheet that cannot be read gives null images, which are skipped
// in drawing.
constexpr int Size = MenuGrid::Cell;

// Read with our own bitmap reader, not Qt's image readers, whose plugin lookup would cost the
// menu's first paint more than drawing every sticker.
std::array<QImage, Stickers::Count> LoadAll() {
    std::array<QImage, Stickers::Count> pictures;
    QFile file(QStringLiteral(":/stickers/stickers.bmp"));
    if (!file.open(QIODevice::ReadOnly))
        return pictures;
    const QByteArray bytes = file.readAll();
    const QImage sheet =
        ReadWindowsBitmap(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                    static_cast<size_t>(bytes.size())))
            .Image;
    for (int k = 1; k <= Stickers::Count; ++k)
        pictures[size_t(k - 1)] = FromSheet(sheet, k);
    return pictures;
}

} // namespace

QImage FromSheet(const QImage& sheet, int k) {
    // A null sheet has width 0 and ends here too. Sticker 3 needs a sheet at least three cells
    // wide and two high.
    if (k < 1 || sheet.width() < k * Size || sheet.height() < 2 * Size)
        return {};
    QImage picture(Size, Size, QImage::Format_ARGB32);
    const int left = (k - 1) * Size;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // The alpha is the red channel of the pixel one cell lower: 0 is transparent, 255
            // opaque.
            const QRgb colour = sheet.pixel(left + x, y);
            picture.setPixel(x, y,
                             qRgba(qRed(colour), qGreen(colour), qBlue(colour),
                                   qRed(sheet.pixel(left + x, Size + y))));
        }
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Picture(int k) {
    static const std::array<QImage, Stickers::Count> pictures = LoadAll();
    if (k < 1 || k > Stickers::Count)
        return {};
    return pictures[size_t(k - 1)];
}

void Draw(QPainter& painter, int sticker, const QRectF& box) {
    const QImage picture = Picture(sticker);
    if (!picture.isNull())
        painter.drawImage(box, picture);
}

QImage WithStickers(const QImage& picture, const std::vector<TCheckRecord>& records) {
    QImage result = picture;
    QPainter painter;
    for (const TCheckRecord& r : records) {
        if (!r.Cell)
            continue;
        // The painter starts at the first record with a cell; until then the result still shares
        // its pixels with the input, which is never drawn on.
        if (!painter.isActive())
            painter.begin(&result);
        Draw(painter, r.Sticker, QRectF(MenuGrid::CellRect(*r.Cell)));
    }
    return result;
}

} // namespace StickerArt
