#include "actor/Lzrw1KH.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

// Where the decoding of one block stands; shared by the careful and the fast loop so that the
// fast one can hand the last items of a block to the careful one.
struct TBlockCursor {
    const uint8_t* Source;
    uint8_t* Destination;
    uint32_t Length;
    uint32_t In = 3;
    uint32_t Out = 0;
    uint32_t Control = 0;
    int BitsLeft = 16;
};

int DecodeStored(const uint8_t* source, uint8_t* destination, uint16_t sourceLength) {
    const int count = sourceLength - 1;
    if (count > Lzrw1KHBlockSize)
        return Lzrw1KHBlockFailed;
    std::memcpy(destination, source + 1, static_cast<size_t>(count));
    return count;
}

// Decodes the item that the top control bit chooses, checking every read and write against
// the block's limits. Returns false when the item breaks them.
bool DecodeItemCarefully(TBlockCursor& c) {
    const uint8_t* s = c.Source;
    uint8_t* d = c.Destination;
    if ((c.Control & 0x8000u) == 0) {
        if (c.Out >= static_cast<uint32_t>(Lzrw1KHBlockSize))
            return false;
        d[c.Out++] = s[c.In++];
        return true;
    }
    if (c.In + 2 > c.Length)
        return false;
    const uint32_t b0 = s[c.In];
    const uint32_t b1 = s[c.In + 1];
    const uint32_t offset = b0 * 16 + b1 / 16;
    if (offset == 0) {
        if (c.In + 4 > c.Length)
            return false;
        const uint32_t count = (b1 % 16) * 256 + s[c.In + 2] + 16;
        if (c.Out + count > static_cast<uint32_t>(Lzrw1KHBlockSize))
            return false;
        const uint8_t value = s[c.In + 3];
        for (uint32_t i = 0; i < count; ++i)
            d[c.Out + i] = value;
        c.In += 4;
        c.Out += count;
        return true;
    }
    const uint32_t length = b1 % 16 + 3;
    if (offset > c.Out || c.Out + length > static_cast<uint32_t>(Lzrw1KHBlockSize))
        return false;
    for (uint32_t i = 0; i < length; ++i)
        d[c.Out + i] = d[c.Out - offset + i];
    c.In += 2;
    c.Out += length;
    return true;
}

bool ReadControlWord(TBlockCursor& c) {
    if (c.BitsLeft != 0)
        return true;
    if (c.In + 2 > c.Length)
        return false;
    c.Control = static_cast<uint32_t>(c.Source[c.In] << 8 | c.Source[c.In + 1]);
    c.In += 2;
    c.BitsLeft = 16;
    return true;
}

bool StartCompressed(TBlockCursor& c) {
    if (c.Length < 3)
        return false;
    c.Control = static_cast<uint32_t>(c.Source[1] << 8 | c.Source[2]);
    return true;
}

// A copy of up to 18 bytes from offset bytes back, in as few wide moves as the offset allows.
// Each move reads only bytes that earlier moves have finished, so the result equals the byte
// by byte copy; the moves may write up to 15 scratch bytes past the copy's end.
inline void CopyMatch(uint8_t* d, uint32_t offset, uint32_t length) {
    if (offset >= 16) {
        std::memcpy(d, d - offset, 16);
        if (length > 16)
            std::memcpy(d + 16, d + 16 - offset, 2);
        return;
    }
    if (offset == 1) {
        std::memset(d, d[-1], 18);
        return;
    }
    const uint8_t* from = d - offset;
    if (offset >= 8) {
        for (uint32_t i = 0; i < length; i += 8)
            std::memcpy(d + i, from + i, 8);
        return;
    }
    for (uint32_t i = 0; i < length; ++i)
        d[i] = from[i];
}

// The items of one control word with no checks on reading: the caller has made sure that the
// block holds FastMargin more bytes. Writes and copy offsets are still checked.
constexpr uint32_t FastMargin = 80;

bool DecodeGroupFast(TBlockCursor& c) {
    const uint8_t* s = c.Source;
    uint8_t* d = c.Destination;
    constexpr uint32_t limit = Lzrw1KHBlockSize;
    while (c.BitsLeft > 0) {
        const uint16_t control = static_cast<uint16_t>(c.Control);
        if ((control & 0x8000u) == 0) {
            const int literals = std::min(std::countl_zero(control), c.BitsLeft);
            if (c.Out + literals > limit)
                return false;
            std::memcpy(d + c.Out, s + c.In, 16);
            c.Out += literals;
            c.In += literals;
            c.Control = (c.Control << literals) & 0xFFFFu;
            c.BitsLeft -= literals;
            continue;
        }
        const uint32_t b0 = s[c.In];
        const uint32_t b1 = s[c.In + 1];
        const uint32_t offset = b0 * 16 + b1 / 16;
        if (offset == 0) {
            const uint32_t count = (b1 % 16) * 256 + s[c.In + 2] + 16;
            if (c.Out + count > limit)
                return false;
            std::memset(d + c.Out, s[c.In + 3], count);
            c.In += 4;
            c.Out += count;
        } else {
            const uint32_t length = b1 % 16 + 3;
            if (offset > c.Out || c.Out + length > limit)
                return false;
            CopyMatch(d + c.Out, offset, length);
            c.In += 2;
            c.Out += length;
        }
        c.Control = (c.Control << 1) & 0xFFFFu;
        --c.BitsLeft;
    }
    return true;
}

} // namespace

int DecompressBlock(const uint8_t* source, uint8_t* destination, uint16_t sourceLength) {
    if (sourceLength == 0)
        return Lzrw1KHBlockFailed;
    if (source[0] == Lzrw1KHStoredFlag)
        return DecodeStored(source, destination, sourceLength);
    TBlockCursor c{source, destination, sourceLength};
    if (!StartCompressed(c))
        return 0;
    while (c.In < c.Length) {
        if (!ReadControlWord(c) || c.In >= c.Length || !DecodeItemCarefully(c))
            return Lzrw1KHBlockFailed;
        c.Control = (c.Control << 1) & 0xFFFFu;
        --c.BitsLeft;
    }
    return static_cast<int>(c.Out);
}

int DecompressBlockFast(const uint8_t* source, uint8_t* destination, uint16_t sourceLength) {
    if (sourceLength == 0)
        return Lzrw1KHBlockFailed;
    if (source[0] == Lzrw1KHStoredFlag)
        return DecodeStored(source, destination, sourceLength);
    TBlockCursor c{source, destination, sourceLength};
    if (!StartCompressed(c))
        return 0;
    while (c.In < c.Length) {
        if (!ReadControlWord(c) || c.In >= c.Length)
            return Lzrw1KHBlockFailed;
        if (c.BitsLeft == 16 && c.In + FastMargin <= c.Length) {
            if (!DecodeGroupFast(c))
                return Lzrw1KHBlockFailed;
            continue;
        }
        if (!DecodeItemCarefully(c))
            return Lzrw1KHBlockFailed;
        c.Control = (c.Control << 1) & 0xFFFFu;
        --c.BitsLeft;
    }
    return static_cast<int>(c.Out);
}

namespace {

// The two working buffers of one stream; the fast decoder's scratch bytes land in the second
// one's slack.
struct TStreamBuffers {
    uint8_t Block[Lzrw1KHBufferSize];
    uint8_t Decoded[Lzrw1KHBufferSize];
};

} // namespace

TDecompressResult DecompressStream(TByteReader& source, std::vector<uint8_t>& destination,
                                   TBlockDecoder decoder) {
    const auto buffers = std::make_unique_for_overwrite<TStreamBuffers>();
    if (!source.Skip(Lzrw1KHHeaderSize))
        return drTruncated;
    for (;;) {
        const uint16_t length = source.U16();
        if (!source.Ok())
            return drTruncated;
        if (length > Lzrw1KHBufferSize)
            return drBlockTooLong;
        const std::span<const uint8_t> block = source.Bytes(length);
        if (!source.Ok())
            return drTruncated;
        if (length > 0)
            std::memcpy(buffers->Block, block.data(), length);
        const int count = decoder(buffers->Block, buffers->Decoded, length);
        if (count < 0)
            return drBadBlock;
        destination.insert(destination.end(), buffers->Decoded, buffers->Decoded + count);
        if (count != Lzrw1KHBlockSize)
            return drOk;
    }
}
