// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/MenuGrid.h"
#include "progress/Stickers.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage Background() {
    return QImage(KV_BG_DAT, "BMP").convertToFormat(QImage::Format_RGB32);
}

// The game puts its stickers by MenuGrid, so the picture must have its grid lines exactly
// there, and say so by its mark.
TEST(StickerArtTest, TheMenuPictureIsMarkedAndDrawnOnTheGridTheGameReads) {
    QFile file(KV_BG_DAT);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(16);
    EXPECT_TRUE(MenuGrid::IsOurPicture(
        std::span(reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size()))));

    const QImage picture = Background();
    const QRgb line = 0xFFC9E6F7;
    // Beside the crossing of a plain cell both lines through it run plain, on one side at least
    // where the picture's star or heart reaches over from the next cell.
    const auto groups = MenuGrid::StickerCells();
    for (const QPoint cell : groups[0]) {
        const QPoint at = MenuGrid::Crossing(cell);
        const auto plain = [&](QPoint step) {
            return picture.pixel(at + step) == line || picture.pixel(at - step) == line;
        };
        EXPECT_TRUE(plain(QPoint(0, 5))) << cell.x() << ";" << cell.y();
        EXPECT_TRUE(plain(QPoint(5, 0))) << cell.x() << ";" << cell.y();
    }
}

TEST(StickerArtTest, EverySheetStickerCoversMuchOfItsCell) {
    const QImage sheet =
        QImage(QStringLiteral(":/stickers/stickers.bmp")).convertToFormat(QImage::Format_RGB32);
    const int cell = MenuGrid::Cell;
    ASSERT_EQ(sheet.size(), QSize(cell * Stickers::Count, 2 * cell));
    for (int k = 0; k < Stickers::Count; ++k) {
        int covered = 0;
        int full = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const int alpha = qRed(sheet.pixel(k * cell + x, cell + y));
                EXPECT_EQ(qGreen(sheet.pixel(k * cell + x, cell + y)), alpha) << "grey";
                covered += alpha > 0;
                full += alpha == 255;
            }
        EXPECT_GT(covered, cell * cell / 3) << "sticker " << k + 1;
        EXPECT_GT(full, 0) << "sticker " << k + 1;
    }
}

} // namespace
