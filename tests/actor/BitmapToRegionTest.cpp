// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/BitmapToRegion.h"
#include "actor/TOpaqueRunList.h"

#include <QBitmap>
#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Tests the conversion of pictures to a QRegion and the run list that collects one rectangle per
// stretch of opaque pixels in a row. Small pictures drawn as characters, or filled by code, go
// through the converters, and the result is compared either as an exact list of rectangles or by
// XOR with an expected region. An empty XOR means the same area, however the rectangles are cut.
// The last test takes its expected region from Qt's own mask code instead of working it out by
// hand.
std::vector<QRect> RectsOf(const QRegion& region) {
    return {region.begin(), region.end()};
}

// An indexed picture from rows of characters: '.' is index 0, anything else index 1.
QImage Indexed(const std::vector<const char*>& rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter, or the loop below reads past its end.
    const int width = static_cast<int>(strlen(rows.front()));
    QImage image(width, static_cast<int>(rows.size()), QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 255), qRgb(0, 128, 0)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = rows[y][x] == '.' ? 0 : 1;
    return image;
}

} // namespace

TEST(OpaqueRunList, FormsOneRectanglePerRunRowByRowLeftToRight) {
    TOpaqueRunList runs;
    // The blank second row must add no rectangle, while the row of three must become one rectangle
    // instead of three.
    const QImage picture = Indexed({"#.#", "...", "###", ".##."});
    // The stride is passed apart from the width because QImage pads its lines to four bytes: this
    // picture is 3 pixels wide but 4 bytes a line.
    runs.AddIndexedPicture(picture.constBits(), picture.width(), picture.height(),
                           static_cast<int>(picture.bytesPerLine()), 0);
    const std::vector<QRect> expected = {QRect(0, 0, 1, 1), QRect(2, 0, 1, 1), QRect(0, 2, 3, 1),
                                         QRect(1, 3, 2, 1)};
    ASSERT_EQ(runs.Count(), 4);
    // Comparing vectors checks the order as well as the contents: top row first, and left to right
    // within a row.
    EXPECT_EQ(std::vector<QRect>(runs.Rects(), runs.Rects() + runs.Count()), expected);
}

TEST(OpaqueRunList, GrowsInStepsOfAThousandAndKeepsItsRoomAcrossClear) {
    // Every other pixel opaque: 2500 runs in one picture.
    std::vector<uint8_t> row(100);
    // Even columns get index 0, the transparent one, so a row of 100 holds 50 runs of one pixel,
    // and 50 rows give 2500.
    for (size_t x = 0; x < row.size(); ++x)
        row[x] = x % 2;
    TOpaqueRunList runs;
    EXPECT_EQ(runs.Capacity(), 1000);
    for (int y = 0; y < 50; ++y)
        runs.AddIndexedRow(row.data(), 100, y, 0);
    EXPECT_EQ(runs.Count(), 2500);
    // Room grows by whole thousands: 1000 and 2000 are too small for 2500 runs, so it ends at
    // 3000.
    EXPECT_EQ(runs.Capacity(), 3000);
    // The last run sits at the last odd column of the last row, which shows that growing kept the
    // numbering intact.
    EXPECT_EQ(runs.Rects()[2499], QRect(99, 49, 1, 1));
    runs.Clear();
    EXPECT_EQ(runs.Count(), 0);
    EXPECT_EQ(runs.Capacity(), 3000);
}

TEST(BitmapToRegion, EmptyTransparentAndOpaquePictures) {
    // A null picture, and one with height but no width, must both give an empty region.
    EXPECT_TRUE(BitmapToRegion(QImage(), 0).isEmpty());
    EXPECT_TRUE(IndexedBitmapToRegion(QImage(0, 5, QImage::Format_Indexed8), 0).isEmpty());
    EXPECT_TRUE(MonoBitmapToRegion(QImage(), 0).isEmpty());

    EXPECT_TRUE(BitmapToRegion(Indexed({"...", "..."}), 0).isEmpty());

    const QRegion opaque = BitmapToRegion(Indexed({"####", "####", "####"}), 0);
    // XOR leaves the pixels that lie in just one of the two regions, so this holds only when both
    // cover the same 4 x 3 area.
    EXPECT_TRUE((opaque ^ QRegion(0, 0, 4, 3)).isEmpty());
}

TEST(BitmapToRegion, IndexedPictureCutsOnlyTheTransparentIndex) {
    QImage picture = Indexed({"#.#"});
    // The low byte of 0x100 is 0, so index 0 is cut just as if 0 had been passed.
    const QRegion region = BitmapToRegion(picture, 0x100); // only the low byte counts
    const std::vector<QRect> expected = {QRect(0, 0, 1, 1), QRect(2, 0, 1, 1)};
    EXPECT_EQ(RectsOf(region), expected);
    // With index 1 transparent the middle pixel is all that is left.
    EXPECT_TRUE((BitmapToRegion(picture, 1) ^ QRegion(1, 0, 1, 1)).isEmpty());
}

TEST(BitmapToRegion, MonoPicturesInBothBitOrders) {
    // The two formats hold the leftmost pixel in opposite ends of a byte. Ten pixels a row also
    // leave the second byte only partly used, so padding bits taken for pixels would show up in
    // the results.
    for (QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        QImage mono(10, 2, format);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        mono.fill(1);
        // Clears columns 3 to 5 of the second row, the rectangle (3, 1, 3, 1) expected below.
        for (int x = 3; x < 6; ++x)
            mono.setPixel(x, 1, 0);
        // Transparent value 0: the pixels whose bit is 0 are cut away.
        const QRegion cutZeros = BitmapToRegion(mono, 0);
        EXPECT_TRUE((cutZeros ^ (QRegion(0, 0, 10, 2) - QRegion(3, 1, 3, 1))).isEmpty())
            << "format " << format;
        // Calls the mono converter directly, and its result later serves as the reference for the
        // call through BitmapToRegion.
        const QRegion cutOnes = MonoBitmapToRegion(mono, 1);
        EXPECT_TRUE((cutOnes ^ QRegion(3, 1, 3, 1)).isEmpty()) << "format " << format;
        // The whole low byte is compared with the bit: 2 and 3 are neither 0 nor 1, so every
        // pixel stays, whatever the value's lowest bit.
        for (const uint32_t transparent : {2u, 3u, 0x102u}) {
            const QRegion cutNone = BitmapToRegion(mono, transparent);
            EXPECT_TRUE((cutNone ^ QRegion(0, 0, 10, 2)).isEmpty())
                << "format " << format << ", transparent " << transparent;
        }
        EXPECT_TRUE((BitmapToRegion(mono, 0x101) ^ cutOnes).isEmpty()) << "only the low byte";
    }
}

TEST(BitmapToRegion, ColourPicturesCutOnlyTheExactColour) {
    QImage picture(4, 1, QImage::Format_RGB888);
    picture.setPixel(0, 0, qRgb(255, 0, 255));
    picture.setPixel(1, 0, qRgb(254, 0, 255)); // a neighbouring shade stays
    picture.setPixel(2, 0, qRgb(255, 0, 255));
    picture.setPixel(3, 0, qRgb(0, 0, 0));
    const std::vector<QRect> expected = {QRect(1, 0, 1, 1), QRect(3, 0, 1, 1)};
    EXPECT_EQ(RectsOf(BitmapToRegion(picture, 0xFF00FF)), expected);
    // Converting to ARGB32 sets alpha to 255, yet the colour is still passed without alpha and
    // must match the same pixels.
    EXPECT_EQ(RectsOf(BitmapToRegion(picture.convertToFormat(QImage::Format_ARGB32), 0xFF00FF)),
              expected);
}

TEST(BitmapToRegion, AgreesWithQtsOwnMaskRegionOnAPictureWithManyRuns) {
    // 257 bytes a row are padded to 260, so a mix-up of width and stride would shift the rows.
    QImage picture(257, 93, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 0, 255), qRgb(0, 0, 0)});
    uint32_t seed = 12345;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // A fixed seed gives the same picture on each run. Unsigned overflow wraps by
            // definition, and the upper bits are used because the low bits of such a generator
            // repeat quickly.
            seed = seed * 1103515245u + 12345u;
            picture.scanLine(y)[x] = (seed >> 16) % 3 == 0 ? 0 : 1;
        }
    const QRegion ours = BitmapToRegion(picture, 0);
    // Makes sure the picture is broken up enough: more rectangles than the 1000 a new
    // TOpaqueRunList has room for.
    EXPECT_GT(ours.rectCount(), 1000);
    // Magenta is the colour of index 0, so Qt's mask separates the same pixels by colour that the
    // first call separated by index.
    const QImage mask = picture.convertToFormat(QImage::Format_RGB32)
                            .createMaskFromColor(qRgb(255, 0, 255), Qt::MaskInColor);
    const QRegion qts(QBitmap::fromImage(mask));
    EXPECT_TRUE((ours ^ qts).isEmpty());

    // The same picture in 32 bits, its alpha scrambled: the colour alone decides.
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        // Lines of a 32-bit QImage are aligned to four bytes, so they can be written as whole QRgb
        // values.
        auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            row[x] = (row[x] & 0xFFFFFFu) | uint32_t((x * 37 + y) & 0xFF) << 24;
    }
    EXPECT_TRUE((BitmapToRegion(argb, 0xFF00FF) ^ qts).isEmpty());
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The cut-out has its own line length of 61 x 4 = 244 bytes, and is compared with Qt's region
    // clipped to the same columns.
    EXPECT_TRUE(
        (BitmapToRegion(rgb.copy(0, 0, 61, 93), 0xFF00FF) ^ (qts & QRect(0, 0, 61, 93))).isEmpty());
}
