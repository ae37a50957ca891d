// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowsBitmap.h"

#include "actor/TByteReader.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t LargestHeaderSize = 124; // the fifth version
// Enough for any menu picture, and small enough that a hostile header cannot make us allocate
// much: 16384 × 16384 at most, 64 M pixels in all.
constexpr int64_t MaxSide = 16384;
constexpr int64_t MaxPixels = int64_t(1) << 26;
// The largest file: the largest picture at four bytes a pixel, and a megabyte for the headers,
// the colour table and whatever a writer puts between them and the pixels.
constexpr uint64_t MaxFileBytes = uint64_t(MaxPixels) * 4 + (uint64_t(1) << 20);

// The numbers are those of the file's compression field. A value not listed here ends in the
// default branch of Supported and is refused.
enum TCompression : uint32_t {
    cpRgb = 0,
    cpRle8 = 1,
    cpRle4 = 2,
    cpBitFields = 3,
    cpAlphaBitFields = 6
};

// The header in one form for both layouts. The short core header has no compression, colour count
// or masks, so for it these defaults stand: uncompressed, a full colour table and no masks.
// PixelsAt counts from the start of the file.
struct THeader {
    uint32_t PixelsAt = 0;
    uint32_t HeaderSize = 0;
    int64_t Width = 0;
    int64_t Height = 0; // positive
    bool TopDown = false;
    uint32_t BitCount = 0;
    uint32_t Compression = cpRgb;
    uint32_t ColoursUsed = 0;
    std::array<uint32_t, 3> Masks{}; // red, green, blue
};

// One colour channel of a masked pixel, widened to 8 bits by repeating its top bits, so that a
// full 5-bit value gives 255.
class TChannel {
public:
    // An empty mask is handled apart because countr_zero gives 32 for it, and shifting a 32-bit
    // value by 32 is undefined. For the mask 0x7C00 the shift is 10 and the width 5 bits.
    explicit TChannel(uint32_t mask)
        : FShift(mask == 0 ? 0 : std::countr_zero(mask)),
          FBits(mask == 0 ? 0 : std::countr_one(mask >> FShift)), FMask(mask) {}
    bool Valid() const { return FBits > 0; }
    // Call it only when Valid() holds: with no bits the loop below would add 0 to filled and never
    // end. Five bits of value 16 become 128, then 128 | 4 = 132; a field wider than 8 bits keeps
    // its top 8.
    uint32_t Of(uint32_t pixel) const {
        const uint32_t value = (pixel & FMask) >> FShift;
        if (FBits >= 8)
            return value >> (FBits - 8);
        uint32_t wide = value << (8 - FBits);
        for (int filled = FBits; filled < 8; filled += FBits)
            wide |= wide >> FBits;
        return wide & 0xFF;
    }

private:
    int FShift;
    int FBits;
    uint32_t FMask;
};

std::optional<THeader> ReadHeader(TByteReader& reader, TBitmapError& error) {
    THeader header;
    if (reader.U8() != 'B' || reader.U8() != 'M') {
        error = beNotABitmap;
        return std::nullopt;
    }
    // Skips the file size and two reserved words. The size the file claims is not used; the later
    // bounds come from the real length of the data.
    reader.Skip(8);
    header.PixelsAt = reader.U32();
    header.HeaderSize = reader.U32();
    int64_t height = 0;
    // The core header stores its sides as unsigned 16-bit numbers, so such a file can't be
    // top-down.
    if (header.HeaderSize == CoreHeaderSize) {
        header.Width = reader.U16();
        height = reader.U16();
        reader.Skip(2);
        header.BitCount = reader.U16();
    } else if (header.HeaderSize >= InfoHeaderSize && header.HeaderSize <= LargestHeaderSize) {
        // Both sides are signed here. A negative height means that the rows run from the top; a
        // negative width is refused below.
        header.Width = static_cast<int32_t>(reader.U32());
        height = static_cast<int32_t>(reader.U32());
        reader.Skip(2);
        header.BitCount = reader.U16();
        header.Compression = reader.U32();
        reader.Skip(12); // image size and resolution
        header.ColoursUsed = reader.U32();
        reader.Skip(4);
        // The masks are in the larger headers, and after the 40-byte one when it asks for them.
        const bool masked =
            header.Compression == cpBitFields || header.Compression == cpAlphaBitFields;
        if (masked || header.HeaderSize >= 52)
            for (uint32_t& mask : header.Masks)
                mask = reader.U32();
    } else {
        error = beNotABitmap;
        return std::nullopt;
    }
    // One test after all the reads covers the whole header, so it must stay ahead of any use of
    // the values.
    if (!reader.Ok()) {
        error = beTruncated;
        return std::nullopt;
    }
    // The height is held in 64 bits, so even the lowest 32-bit value can be negated without
    // overflow; it is then refused as too large. The sides are tested before their product, which
    // keeps the product small.
    header.TopDown = height < 0;
    header.Height = std::abs(height);
    if (header.Width <= 0 || header.Height == 0 || header.Width > MaxSide ||
        header.Height > MaxSide || header.Width * header.Height > MaxPixels) {
        error = beBadSize;
        return std::nullopt;
    }
    return header;
}

// Run-length data is taken only bottom-up and only at its own depth, and masks only at 16 or 32
// bits. The decoders count on this: run-length data, for one, has a palette because its depth is 4
// or 8.
bool Supported(const THeader& h) {
    switch (h.Compression) {
    case cpRgb:
        return h.BitCount == 1 || h.BitCount == 4 || h.BitCount == 8 || h.BitCount == 16 ||
               h.BitCount == 24 || h.BitCount == 32;
    case cpRle8:
        return h.BitCount == 8 && !h.TopDown;
    case cpRle4:
        return h.BitCount == 4 && !h.TopDown;
    case cpBitFields:
    case cpAlphaBitFields:
        return h.BitCount == 16 || h.BitCount == 32;
    default:
        return false;
    }
}

// The colour table follows the info header and, after a 40-byte one, its masks.
std::optional<std::vector<QRgb>> ReadPalette(std::span<const uint8_t> file, const THeader& h) {
    std::vector<QRgb> palette;
    // Deeper pixels carry their colours themselves; the empty table returned here is no error,
    // unlike nullopt.
    if (h.BitCount > 8)
        return palette;
    const size_t maxColours = size_t(1) << h.BitCount;
    // A count of 0 means a full table, and a count above what the depth can index is cut. With 8
    // bits and 300 colours claimed, 256 entries are read.
    const size_t count =
        h.ColoursUsed == 0 ? maxColours : std::min<size_t>(h.ColoursUsed, maxColours);
    const bool core = h.HeaderSize == CoreHeaderSize;
    const size_t entrySize = core ? 3 : 4;
    size_t at = FileHeaderSize + h.HeaderSize;
    if (h.HeaderSize == InfoHeaderSize && h.Compression == cpBitFields)
        at += 12;
    if (h.HeaderSize == InfoHeaderSize && h.Compression == cpAlphaBitFields)
        at += 16;
    // The start is compared first, so the subtraction can't wrap. A full 8-bit table after a
    // 40-byte header starts at 54 and needs 1024 bytes, thus a file of at least 1078.
    if (at > file.size() || count * entrySize > file.size() - at)
        return std::nullopt;
    palette.reserve(maxColours);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = file.data() + at + i * entrySize;
        palette.push_back(qRgb(entry[2], entry[1], entry[0]));
    }
    // Indices past the table are black.
    palette.resize(maxColours, qRgb(0, 0, 0));
    // The table now has exactly one entry for each index its depth can express, which is why the
    // decoders look colours up without a range test.
    return palette;
}

// fileRow must be from 0 to Height - 1. In a bottom-up picture of 10 rows, file row 0 lands on
// image row 9.
QRgb* Row(QImage& image, const THeader& h, int64_t fileRow) {
    const int64_t y = h.TopDown ? fileRow : h.Height - 1 - fileRow;
    return reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
}

uint64_t Stride(const THeader& h) {
    return (static_cast<uint64_t>(h.Width) * h.BitCount + 31) / 32 * 4;
}

// Whether the file holds every row of an uncompressed picture: known before the picture is
// made, so a short file never costs the allocation of the size it claims.
bool HoldsRows(std::span<const uint8_t> file, const THeader& h) {
    return h.PixelsAt <= file.size() &&
           Stride(h) * static_cast<uint64_t>(h.Height) <= file.size() - h.PixelsAt;
}

bool IsRunLength(const THeader& h) {
    return h.Compression == cpRle8 || h.Compression == cpRle4;
}

TBitmapError ReadUncompressed(std::span<const uint8_t> file, const THeader& h,
                              const std::vector<QRgb>& palette, QImage& image) {
    const uint64_t stride = Stride(h);
    if (!HoldsRows(file, h))
        return beTruncated;
    std::array<uint32_t, 3> masks = h.Masks;
    if (h.Compression == cpRgb && h.BitCount == 16)
        masks = {0x7C00, 0x03E0, 0x001F};
    if (h.Compression == cpRgb && h.BitCount == 32)
        masks = {0xFF0000, 0x00FF00, 0x0000FF};
    const TChannel red(masks[0]), green(masks[1]), blue(masks[2]);
    if (h.BitCount >= 16 && h.BitCount != 24 && !(red.Valid() && green.Valid() && blue.Valid()))
        return beBadMasks;
    const int width = static_cast<int>(h.Width);
    for (int64_t r = 0; r < h.Height; ++r) {
        const uint8_t* in = file.data() + h.PixelsAt + r * stride;
        QRgb* out = Row(image, h, r);
        switch (h.BitCount) {
        case 1:
        case 4:
        case 8: {
            const int bits = static_cast<int>(h.BitCount);
            const int perByte = 8 / bits;
            const uint32_t low = (1u << bits) - 1;
            for (int x = 0; x < width; ++x) {
                const int shift = 8 - bits * (x % perByte + 1);
                out[x] = palette[(in[x / perByte] >> shift) & low];
            }
            break;
        }
        case 16:
            for (int x = 0; x < width; ++x) {
                const uint32_t pixel = in[2 * x] | uint32_t(in[2 * x + 1]) << 8;
                out[x] = qRgb(red.Of(pixel), green.Of(pixel), blue.Of(pixel));
            }
            break;
        case 24: {
            // A four-byte load takes a pixel and the next one's first byte; the row's last
            // pixel is read byte by byte, as it may end the file.
            int x = 0;
            for (; x + 1 < width; ++x, in += 3)
                out[x] = 0xFF000000u | (qFromLittleEndian<uint32_t>(in) & 0xFFFFFFu);
            out[x] = qRgb(in[2], in[1], in[0]);
            break;
        }
        case 32:
            for (int x = 0; x < width; ++x, in += 4) {
                const uint32_t pixel =
                    in[0] | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
                out[x] = qRgb(red.Of(pixel), green.Of(pixel), blue.Of(pixel));
            }
            break;
        }
    }
    return beNone;
}

// Runs of 8- or 4-bit indices, bottom-up. Pixels that no run reaches keep the first colour; a
// run past the end of a row is cut there; data that ends before the end-of-picture mark while
// rows remain is refused.
TBitmapError ReadRunLength(std::span<const uint8_t> file, const THeader& h,
                           const std::vector<QRgb>& palette, QImage& image) {
    if (h.PixelsAt > file.size())
        return beTruncated;
    image.fill(palette[0]);
    TByteReader reader(file.subspan(h.PixelsAt));
    const bool nibbles = h.Compression == cpRle4;
    int64_t x = 0, row = 0;
    // x goes on counting past the right edge without drawing, so a later jump starts from where
    // the data says it is.
    auto put = [&](uint32_t index) {
        if (x < h.Width)
            Row(image, h, row)[x] = palette[index];
        ++x;
    };
    while (row < h.Height) {
        const uint8_t count = reader.U8();
        const uint8_t value = reader.U8();
        if (!reader.Ok())
            return beTruncated;
        // A run repeats one byte. In 4-bit data its halves take turns: count 5 with 0x1C gives 1,
        // 12, 1, 12, 1.
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(nibbles ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        switch (value) {
        case 0: // end of the row
            x = 0;
            ++row;
            break;
        case 1: // end of the picture
            return beNone;
        case 2: { // a jump right and up
            const uint8_t dx = reader.U8();
            const uint8_t dy = reader.U8();
            if (!reader.Ok())
                return beTruncated;
            x += dx;
            row += dy;
            // Landing on column 0 just below the last row counts as a finished picture and ends
            // the loop; anything further is refused before a row outside the image is touched.
            if (row > h.Height || (row == h.Height && x > 0))
                return beBadRunLength;
            break;
        }
        default: { // this many indices as they stand, padded to two bytes
            // Five 4-bit indices take 3 bytes and are read as 4. The value is at least 3 here, so
            // the length asked for is never 0 and an empty run means that the data ran out.
            const size_t bytes = nibbles ? (value + 1) / 2 : value;
            const std::span<const uint8_t> run = reader.Bytes(bytes + bytes % 2);
            if (run.empty())
                return beTruncated;
            for (int i = 0; i < value; ++i)
                put(nibbles ? (i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 0x0F) : run[i]);
            break;
        }
        }
    }
    return beNone;
}

// What a file's first bytes say of it: why they refuse it, or how many leading bytes of the file
// the reader can use. Run-length data is at longest what a sane encoder writes: a run of one
// for every pixel, an end of every row and the end of the picture, two bytes each.
TBitmapError JudgeHead(std::span<const uint8_t> head, uint64_t& extent) {
    TByteReader reader(head);
    TBitmapError error = beNone;
    const std::optional<THeader> header = ReadHeader(reader, error);
    if (!header)
        return error;
    if (!Supported(*header))
        return beUnsupported;
    const uint64_t pixels = uint64_t(header->Width) * uint64_t(header->Height);
    extent = uint64_t(header->PixelsAt) + (IsRunLength(*header)
                                               ? 2 * pixels + 2 * uint64_t(header->Height) + 2
                                               : Stride(*header) * uint64_t(header->Height));
    return extent <= MaxFileBytes ? beNone : beBadSize;
}

} // namespace

TBitmapResult ReadWindowsBitmap(std::span<const uint8_t> file) {
    TBitmapResult result;
    TByteReader reader(file);
    const std::optional<THeader> header = ReadHeader(reader, result.Error);
    if (!header)
        return result;
    if (!Supported(*header)) {
        result.Error = beUnsupported;
        return result;
    }
    const std::optional<std::vector<QRgb>> palette = ReadPalette(file, *header);
    if (!palette) {
        result.Error = beBadPalette;
        return result;
    }
    if (!IsRunLength(*header) && !HoldsRows(file, *header)) {
        result.Error = beTruncated;
        return result;
    }
    QImage image(static_cast<int>(header->Width), static_cast<int>(header->Height),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        result.Error = beBadSize;
        return result;
    }
    result.Error = IsRunLength(*header) ? ReadRunLength(file, *header, *palette, image)
                                        : ReadUncompressed(file, *header, *palette, image);
    if (result.Error == beNone)
        result.Image = std::move(image);
    return result;
}

uint64_t WindowsBitmapExtent(std::span<const uint8_t> head) {
    uint64_t extent = 0;
    return JudgeHead(head, extent) == beNone ? extent : 0;
}

TBitmapResult ReadWindowsBitmap(QIODevice& file) {
    QByteArray bytes = file.read(WindowsBitmapHeadSize);
    const auto span = [&] {
        return std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                         static_cast<size_t>(bytes.size()));
    };
    uint64_t extent = 0;
    if (const TBitmapError error = JudgeHead(span(), extent); error != beNone)
        return {QImage(), error};
    if (extent > uint64_t(bytes.size())) {
        // A sequential device has no size: its read stops at its end.
        qint64 left = qint64(extent) - bytes.size();
        if (!file.isSequential())
            left = std::min(left, file.size() - file.pos());
        if (left > 0)
            bytes += file.read(left);
    }
    return ReadWindowsBitmap(span());
}
