// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowsBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A bitmap file put together field by field, so that each test can name the one field it is
// about.
struct TBitmapRecipe {
    // Build picks the layout by this size. 12 gives 16-bit width and height and three-byte palette
    // entries; other values get the longer field list, filled with zeros when the size is over 40.
    uint32_t HeaderSize = 40;
    int32_t Width = 5;
    int32_t Height = 3; // negative: top-down
    uint16_t BitCount = 24;
    uint32_t Compression = 0;
    std::vector<QRgb> Palette;
    // Zero makes Build write the number of entries in Palette. Another value is written as it
    // stands, so a test can claim more colours than the file holds.
    uint32_t ColoursUsed = 0;
    std::vector<uint32_t> Masks; // after a 40-byte header, or inside a larger one
    QByteArray Pixels;
};

// Appends the low byte first, as bitmap files store numbers: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped, which lets Put32 and the 12-byte header pass wider values.
void Put16(QByteArray& out, uint32_t v) {
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Gathers the information header, masks and palette first, because the 14-byte file header in
// front needs their total length. No field is checked against another, so a recipe can describe a
// file that contradicts itself.
QByteArray Build(const TBitmapRecipe& s) {
    QByteArray header;
    Put32(header, s.HeaderSize);
    if (s.HeaderSize == 12) {
        Put16(header, uint32_t(s.Width));
        Put16(header, uint32_t(s.Height));
        Put16(header, 1);
        Put16(header, s.BitCount);
    } else {
        // A negative height keeps its two's complement bits through the cast: -2 is written as FE
        // FF FF FF, which a reader takes back as a signed number.
        Put32(header, uint32_t(s.Width));
        Put32(header, uint32_t(s.Height));
        Put16(header, 1);
        Put16(header, s.BitCount);
        Put32(header, s.Compression);
        Put32(header, uint32_t(s.Pixels.size()));
        Put32(header, 2835);
        Put32(header, 2835);
        // A colour table says how long it is.
        Put32(header, s.ColoursUsed != 0 ? s.ColoursUsed : uint32_t(s.Palette.size()));
        Put32(header, 0);
        // After a 40-byte header the masks follow as extra bytes. In a larger one they are its
        // next fields, so they count towards HeaderSize below.
        for (uint32_t mask : s.Masks)
            Put32(header, mask);
        // Fills a larger header up to the size it declares. With 124 and three masks, 40 + 12
        // bytes are there already and 72 zeros follow; without them the palette and pixels would
        // start inside the header.
        if (s.HeaderSize > 40 && header.size() < int(s.HeaderSize))
            header.append(QByteArray(int(s.HeaderSize) - header.size(), '\0'));
    }
    // Colours are stored blue, green, red. The fourth byte is left out after a 12-byte header,
    // whose palette has three bytes an entry.
    for (QRgb colour : s.Palette) {
        header.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
        if (s.HeaderSize != 12)
            header.append('\0');
    }
    // The file header takes 2 + 4 + 4 + 4 = 14 bytes. Its last field is where the pixels start,
    // counted from the start of the file: 14 + 40 = 54 for a plain 24-bit recipe without palette
    // or masks.
    QByteArray file("BM");
    Put32(file, uint32_t(14 + header.size() + s.Pixels.size()));
    Put32(file, 0);
    Put32(file, uint32_t(14 + header.size()));
    return file + header + s.Pixels;
}

// The span only looks at the array's bytes, so the array has to live until the reader returns. A
// temporary from Build does, as it lasts to the end of the full expression.
TBitmapResult Read(const QByteArray& bytes) {
    return ReadWindowsBitmap(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                       static_cast<size_t>(bytes.size())));
}

// A literal's bytes, zeros included.
template <size_t N> QByteArray Raw(const char (&bytes)[N]) {
    // Taking the length from the array type keeps zeros in the middle, where a plain char pointer
    // would end the data at the first one. N - 1 leaves out the literal's own closing zero.
    return QByteArray(bytes, N - 1);
}

// Rows of bytes, each padded to four.
QByteArray Rows(std::initializer_list<QByteArray> rows) {
    QByteArray out;
    // Each row is a copy, so it can be padded in place. Six bytes, two pixels of 24 bits, become
    // eight; a row that is already a multiple of four gets nothing.
    for (QByteArray row : rows) {
        while (row.size() % 4 != 0)
            row.append('\0');
        out += row;
    }
    return out;
}

// The first row sets the width, so there must be at least one row and the others must be as long.
// A shorter one would leave pixels unset, as QImage does not clear a new image. The format is
// RGB32 because comparing images compares their formats too.
QImage Picture(std::initializer_list<std::initializer_list<QRgb>> topDownRows) {
    const int height = int(topDownRows.size());
    const int width = int(topDownRows.begin()->size());
    QImage image(width, height, QImage::Format_RGB32);
    int y = 0;
    for (const auto& row : topDownRows) {
        int x = 0;
        for (QRgb colour : row)
            image.setPixel(x++, y, colour);
        ++y;
    }
    return image;
}

const QRgb R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), K = qRgb(0, 0, 0),
           W = qRgb(255, 255, 255), F = qRgb(255, 0, 255);

} // namespace

// What the menu's own pictures are: Qt writes them, and both readers must see the same.
TEST(WindowsBitmap, ReadsWhatQtWritesPixelForPixel) {
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32,
                                        QImage::Format_Indexed8, QImage::Format_Mono}) {
        // An odd width makes padding matter: 37 pixels of three bytes are 111 bytes, stored as
        // 112. The colours stay in range, with x * 6 at most 216 and y * 20 at most 200.
        QImage source(37, 11, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, (x + y) % 3 == 0 ? F : qRgb(x * 6, y * 20, 200));
        // Formats with few colours change the picture here, so the expected image below is what Qt
        // reads back from the saved bytes and not this source.
        source = source.convertToFormat(format);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && source.save(&buffer, "BMP"));
        const TBitmapResult result = Read(bytes);
        ASSERT_EQ(result.Error, beNone) << format;
        EXPECT_EQ(result.Image,
                  QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32))
            << format;
    }
}

TEST(WindowsBitmap, ReadsEveryLayoutOfItsPixels) {
    // In the run cases black is entry 0, so pixels that the runs skip are expected black whether
    // they count as index 0 or as unset.
    const std::vector<QRgb> four = {K, R, G, B};
    // Pixel bytes are in file order. In the first two cases the first stored row is FF 00 00, 00
    // FF 00, blue then green: the bottom row for height 2, the top row for height -2. With 5-5-5
    // the bytes 00 7C make 0x7C00, red 31 of 31, which must widen to 255. With the 124-byte header
    // 00 80 00 00 is 0x00008000, and the red mask 0x0000FF00 takes 0x80 from it.
    const struct {
        const char* Why;
        TBitmapRecipe Recipe;
        // Rows from the top down. For the 8-bit runs, 4 1 fills the bottom row with red and 0 0
        // ends it; 0 3 2 3 1 0 gives green, blue, red and a padding byte. The jump 0 2 0 1 then
        // goes up one row from column 3, so 1 3 puts blue in the last column of the top row.
        QImage Want;
    } cases[] = {
        {"24 bits, bottom-up, rows padded",
         {.Width = 2,
          .Height = 2,
          .Pixels = Rows({Raw("\xFF\0\0\0\xFF\0"), Raw("\0\0\xFF\xFF\xFF\xFF")})},
         Picture({{R, W}, {B, G}})},
        {"24 bits, top-down",
         {.Width = 2,
          .Height = -2,
          .Pixels = Rows({Raw("\xFF\0\0\0\xFF\0"), Raw("\0\0\xFF\xFF\xFF\xFF")})},
         Picture({{B, G}, {R, W}})},
        {"32 bits, the fourth byte ignored",
         {.Width = 1, .Height = 1, .BitCount = 32, .Pixels = Raw("\0\xFF\0\x12")},
         Picture({{G}})},
        {"8 bits with a short colour table; indices past it are black",
         {.Width = 3,
          .Height = 1,
          .BitCount = 8,
          .Palette = {R, G},
          .ColoursUsed = 2,
          .Pixels = Rows({Raw("\1\0\7")})},
         Picture({{G, R, K}})},
        {"4 bits, high nibble first",
         {.Width = 3,
          .Height = 1,
          .BitCount = 4,
          .Palette = four,
          .ColoursUsed = 4,
          .Pixels = Rows({Raw("\x12\x30")})},
         Picture({{R, G, B}})},
        {"1 bit, high bit first",
         {.Width = 9,
          .Height = 1,
          .BitCount = 1,
          .Palette = {K, W},
          .Pixels = Rows({Raw("\xA0\x80")})},
         Picture({{W, K, W, K, K, K, K, K, W}})},
        {"core header with a three-byte colour table",
         {.HeaderSize = 12,
          .Width = 2,
          .Height = 1,
          .BitCount = 1,
          .Palette = {R, B},
          .Pixels = Rows({Raw("\x40")})},
         Picture({{R, B}})},
        {"16 bits without masks: 5-5-5, full channels give 255",
         {.Width = 2, .Height = 1, .BitCount = 16, .Pixels = Rows({Raw("\x00\x7C\xFF\x7F")})},
         Picture({{R, W}})},
        {"16 bits with 5-6-5 masks",
         {.Width = 2,
          .Height = 1,
          .BitCount = 16,
          .Compression = 3,
          .Masks = {0xF800, 0x07E0, 0x001F},
          .Pixels = Rows({Raw("\xE0\x07\x1F\x00")})},
         Picture({{G, B}})},
        {"32 bits with masks in a fifth-version header",
         {.HeaderSize = 124,
          .Width = 1,
          .Height = 1,
          .BitCount = 32,
          .Compression = 3,
          .Masks = {0x0000FF00, 0x00FF0000, 0xFF000000},
          .Pixels = Raw("\0\x80\0\0")},
         Picture({{qRgb(0x80, 0, 0)}})},
        {"8-bit runs: a run, a row end, absolute indices, a jump, the end mark",
         {.Width = 4,
          .Height = 3,
          .BitCount = 8,
          .Compression = 1,
          .Palette = four,
          .Pixels = Raw("\4\1\0\0\0\3\2\3\1\0\0\2\0\1\1\3\0\1")},
         Picture({{K, K, K, B}, {G, B, R, K}, {R, R, R, R}})},
        {"4-bit runs: alternating nibbles and an absolute run",
         {.Width = 4,
          .Height = 1,
          .BitCount = 4,
          .Compression = 2,
          .Palette = four,
          .Pixels = Raw("\3\x12\0\1")},
         Picture({{R, G, R, K}})},
        {"4-bit absolute run, padded",
         {.Width = 3,
          .Height = 1,
          .BitCount = 4,
          .Compression = 2,
          .Palette = four,
          .Pixels = Raw("\0\3\x32\x10\0\1")},
         Picture({{B, G, R}})},
    };
    for (const auto& c : cases) {
        const TBitmapResult result = Read(Build(c.Recipe));
        ASSERT_EQ(result.Error, beNone) << c.Why;
        EXPECT_EQ(result.Image, c.Want) << c.Why;
    }
}

TEST(WindowsBitmap, RefusesWhatIsNotAWholePicture) {
    // Three 24-bit pixels take 9 bytes, padded to 12, so two rows are 24 bytes and the whole file
    // is 14 + 40 + 24 = 78. The truncation cases cut from this length.
    const TBitmapRecipe good{
        .Width = 3, .Height = 2, .Pixels = Rows({Raw("123456789"), Raw("abcdefghi")})};
    const QByteArray whole = Build(good);
    // Changes a copy of the good recipe and builds it again, so size and offset fields follow the
    // change and the error comes from the field under test.
    auto with = [&](auto change) {
        TBitmapRecipe recipe = good;
        change(recipe);
        return Build(recipe);
    };
    // One black palette entry and these 8-bit runs.
    auto runs = [&](QByteArray pixels) {
        // The picture stays 3 by 2, so the runs have to account for two rows of three pixels.
        return with([&](auto& s) {
            s.BitCount = 8;
            s.Compression = 1;
            s.Palette = {K};
            s.Pixels = pixels;
        });
    };
    // The cut at 30 bytes leaves 16 of the 40 header bytes, and 12 bytes less drop one whole row.
    // Of the runs, 3 0 0 0 fills one row and stops before the second, 0 5 announces five indices
    // with two bytes left, and 0 2 0 5 jumps five rows up in a picture of two.
    const struct {
        const char* Why;
        QByteArray Bytes;
        TBitmapError Want;
    } cases[] = {
        {"empty", {}, beNotABitmap},
        {"not a bitmap", "not a bitmap at all, just words", beNotABitmap},
        {"cut inside the header", whole.left(30), beTruncated},
        {"a header size no bitmap has", with([](auto& s) { s.HeaderSize = 20; }), beNotABitmap},
        {"no width", with([](auto& s) { s.Width = 0; }), beBadSize},
        {"a negative width", with([](auto& s) { s.Width = -3; }), beBadSize},
        {"no height", with([](auto& s) { s.Height = 0; }), beBadSize},
        {"too many pixels", with([](auto& s) { s.Width = s.Height = 0x7FFFFFFF; }), beBadSize},
        {"7 bits", with([](auto& s) { s.BitCount = 7; }), beUnsupported},
        {"compressed as JPEG", with([](auto& s) { s.Compression = 4; }), beUnsupported},
        {"8-bit runs on 24 bits", with([](auto& s) { s.Compression = 1; }), beUnsupported},
        {"runs top-down", with([](auto& s) {
             s.BitCount = 8;
             s.Compression = 1;
             s.Height = -2;
         }),
         beUnsupported},
        {"a colour table past the end", with([](auto& s) {
             // 200 colours of four bytes would need 800 bytes, while two bytes follow the header.
             s.BitCount = 8;
             s.ColoursUsed = 200;
             s.Pixels = Raw("ab");
         }),
         beBadPalette},
        {"masks with an empty channel", with([](auto& s) {
             // The green mask is zero, so no bits of a pixel would give that channel.
             s.BitCount = 16;
             s.Compression = 3;
             s.Masks = {0xF800, 0, 0x1F};
         }),
         beBadMasks},
        {"the last byte missing", whole.left(whole.size() - 1), beTruncated},
        {"half the pixels", whole.left(whole.size() - 12), beTruncated},
        {"runs that end before the picture", runs(Raw("\3\0\0\0")), beTruncated},
        {"an absolute run cut short", runs(Raw("\0\5\0\0")), beTruncated},
        {"a jump out of the picture", runs(Raw("\0\2\0\5\0\1")), beBadRunLength},
    };
    // A refusal must also leave the image null, so a caller can't pick up a half-filled picture.
    for (const auto& c : cases) {
        const TBitmapResult result = Read(c.Bytes);
        EXPECT_EQ(result.Error, c.Want) << c.Why;
        EXPECT_TRUE(result.Image.isNull()) << c.Why;
    }
}

// Runs past the end of a row are cut there, as the rest of the row is still the picture's.
TEST(WindowsBitmap, RunsPastTheRowEndAreCut) {
    // The run is five pixels of index 1 in a row of two: two become red, three are dropped, and
    // the end mark after them is still understood.
    const TBitmapResult result = Read(Build({.Width = 2,
                                             .Height = 1,
                                             .BitCount = 8,
                                             .Compression = 1,
                                             .Palette = {K, R},
                                             .Pixels = Raw("\5\1\0\1")}));
    ASSERT_EQ(result.Error, beNone);
    EXPECT_EQ(result.Image, Picture({{R, R}}));
}

// From a file, the headers decide how much more is read: a 3 GB file (sparse, so the test
// writes little) is refused after its headers when they are no bitmap's or claim too much, and
// read only as far as its picture reaches when they are.
TEST(WindowsBitmap, ReadsAFileNoFurtherThanItsPictureReaches) {
    // 30 pixels of three bytes are 90, padded to 92, and 20 such rows make the 1840 bytes.
    const QByteArray picture = Build({.Width = 30, .Height = 20, .Pixels = QByteArray(1840, 'p')});
    QByteArray farPixels = picture;
    // Bytes 10 to 13 are the file header's offset of the pixels, low byte first, so this writes
    // 0xFFFFFFF0.
    farPixels.replace(10, 4, Raw("\xF0\xFF\xFF\xFF")); // the pixels 4 GB in
    const struct {
        const char* Why;
        QByteArray Head;
        TBitmapError Want;
        // Where the file must stand after the call, which shows how much of it was read.
        qint64 Read;
    } cases[] = {
        {"zeros", {}, beNotABitmap, WindowsBitmapHeadSize},
        {"a picture, then zeros", picture, beNone, picture.size()},
        {"pixels past the largest file", farPixels, beBadSize, WindowsBitmapHeadSize},
        {"a JPEG inside", Build({.Compression = 4}), beUnsupported, WindowsBitmapHeadSize},
    };
    for (const auto& c : cases) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(c.Head);
        // Growing the file fills it with zeros after the head. The cast comes before the shift
        // because 3 << 30 does not fit a 32-bit int.
        ASSERT_TRUE(file.resize(qint64(3) << 30));
        // Writing left the position after the head, and the reader has to begin at the file's
        // first byte.
        file.seek(0);
        const TBitmapResult result = ReadWindowsBitmap(file);
        EXPECT_EQ(result.Error, c.Want) << c.Why;
        EXPECT_EQ(file.pos(), c.Read) << c.Why;
        if (c.Want == beNone)
            EXPECT_EQ(result.Image, Read(picture).Image) << c.Why;
    }
}

// What the headers say the rest takes; too short a file is the reader's to refuse.
TEST(WindowsBitmap, ExtentIsWhereThePictureEnds) {
    // Two rows of 9 bytes padded to 12 give exactly 24, so the extent can be compared with the
    // file's own size.
    const TBitmapRecipe plain{.Width = 3, .Height = 2, .Pixels = QByteArray(24, 'p')};
    // There are no pixel bytes here, so the file is 14 + 40 + 4 = 58 bytes and the extent expected
    // below is 58 + 12 + 4 + 2 = 76. Runs have no fixed length, so the extent allows for the
    // longest plain coding.
    const TBitmapRecipe runs{
        .Width = 3, .Height = 2, .BitCount = 8, .Compression = 1, .Palette = {K}};
    const QByteArray plainFile = Build(plain);
    const QByteArray runFile = Build(runs);
    auto extent = [](const QByteArray& bytes) {
        return WindowsBitmapExtent(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             static_cast<size_t>(bytes.size())));
    };
    EXPECT_EQ(extent(plainFile), uint64_t(plainFile.size()));
    EXPECT_EQ(extent(plainFile + QByteArray(1000, 'x')), uint64_t(plainFile.size()));
    // Six pixels of one run each, two row ends and the end of the picture.
    EXPECT_EQ(extent(runFile), uint64_t(runFile.size()) + 6 * 2 + 2 * 2 + 2);
    // A head too short to hold the headers gives 0, which no real picture's extent can be.
    EXPECT_EQ(extent(plainFile.left(20)), 0u);
    EXPECT_EQ(extent("BM"), 0u);
}
