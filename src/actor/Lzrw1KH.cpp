// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/Lzrw1KH.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t Limit = Lzrw1KHBlockSize;

int DecodeStored(const uint8_t* source, uint8_t* destination, uint16_t sourceLength) {
    const int count = sourceLength - 1;
    if (count > Lzrw1KHBlockSize)
        return Lzrw1KHBlockFailed;
    std::memcpy(destination, source + 1, static_cast<size_t>(count));
    return count;
}

// A copy of up to 18 bytes from offset bytes back, in as few wide moves as the offset allows.
// Each move reads only bytes that earlier moves have finished, so the result equals the byte
// by byte copy; the moves may write up to 15 scratch bytes past the copy's end.
inline void CopyMatch(uint8_t* d, uint32_t offset, uint32_t length) {
    const uint8_t* from = d - offset;
    if (offset >= 16) {
        std::memcpy(d, from, 16);
        std::memcpy(d + 16, from + 16, 2);
        return;
    }
    if (offset == 1) {
        std::memset(d, d[-1], 18);
        return;
    }
    if (offset >= 8) {
        std::memcpy(d, from, 8);
        std::memcpy(d + 8, from + 8, 8);
        std::memcpy(d + 16, from + 16, 2);
        return;
    }
    for (uint32_t i = 0; i < length; ++i)
        d[i] = from[i];
}

// count copies of value in 16-byte stores; may write up to 15 scratch bytes past the end.
inline void Fill(uint8_t* d, uint8_t value, uint32_t count) {
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
    for (uint32_t i = 0; i < count; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), pattern);
#else
    std::memset(d, value, count);
#endif
}

// The state of the fast decoder, kept in locals of one function so that the byte stores
// cannot be taken to alias it.
struct TFastState {
    const uint8_t* In;
    uint32_t Out;
    uint32_t Control; // the next item's bit on top
    int BitsLeft;
};

// The items of one control word. Unchecked, the caller has made sure that the block holds
// FastMargin more bytes, enough for 16 items of 4 bytes and a 16-byte literal move; checked,
// every read is held to end and the group stops where the block does.
constexpr uint32_t FastMargin = 80;

template <bool Checked>
inline bool DecodeGroup(TFastState& st, const uint8_t* end, uint8_t* const d) {
    const uint8_t* s = st.In;
    uint32_t out = st.Out;
    uint32_t control = st.Control;
    int bits = st.BitsLeft;
    while (bits > 0 && (!Checked || s < end)) {
        if ((control & 0x80000000u) == 0) {
            int literals = std::min(std::countl_zero(control), bits);
            if (Checked)
                literals = std::min<int>(literals, static_cast<int>(end - s));
            if (out + literals > Limit)
                return false;
            if (!Checked || end - s >= 16)
                std::memcpy(d + out, s, 16);
            else
                std::memcpy(d + out, s, static_cast<size_t>(literals));
            out += literals;
            s += literals;
            control <<= literals;
            bits -= literals;
            continue;
        }
        if (Checked && end - s < 2)
            return false;
        const uint32_t b0 = s[0];
        const uint32_t b1 = s[1];
        const uint32_t offset = b0 * 16 + b1 / 16;
        if (offset != 0) {
            const uint32_t length = b1 % 16 + 3;
            if (offset > out || out + length > Limit)
                return false;
            CopyMatch(d + out, offset, length);
            s += 2;
            out += length;
        } else {
            if (Checked && end - s < 4)
                return false;
            const uint32_t count = (b1 % 16) * 256 + s[2] + 16;
            if (out + count > Limit)
                return false;
            Fill(d + out, s[3], count);
            s += 4;
            out += count;
        }
        control <<= 1;
        --bits;
    }
    st = {s, out, control, bits};
    return true;
}

// What both decoders answer before any decoding: an empty block fails, a stored one is copied,
// and one too short for its control word holds nothing.
std::optional<int> TrivialBlock(const uint8_t* source, uint8_t* destination,
                                uint16_t sourceLength) {
    if (sourceLength == 0)
        return Lzrw1KHBlockFailed;
    if (source[0] == Lzrw1KHStoredFlag)
        return DecodeStored(source, destination, sourceLength);
    if (sourceLength < 3)
        return 0;
    return std::nullopt;
}

} // namespace

int DecompressBlock(const uint8_t* source, uint8_t* destination, uint16_t sourceLength) {
    if (const std::optional<int> answer = TrivialBlock(source, destination, sourceLength))
        return *answer;
    const uint32_t length = sourceLength;
    uint32_t p = 3;
    uint32_t out = 0;
    uint32_t control = static_cast<uint32_t>(source[1] << 8 | source[2]);
    int bitsLeft = 16;
    while (p < length) {
        if (bitsLeft == 0) {
            if (p + 2 > length)
                return Lzrw1KHBlockFailed;
            control = static_cast<uint32_t>(source[p] << 8 | source[p + 1]);
            p += 2;
            bitsLeft = 16;
            if (p >= length)
                return Lzrw1KHBlockFailed;
        }
        if ((control & 0x8000u) == 0) {
            if (out >= Limit)
                return Lzrw1KHBlockFailed;
            destination[out++] = source[p++];
        } else {
            if (p + 2 > length)
                return Lzrw1KHBlockFailed;
            const uint32_t b0 = source[p];
            const uint32_t b1 = source[p + 1];
            const uint32_t offset = b0 * 16 + b1 / 16;
            if (offset == 0) {
                if (p + 4 > length)
                    return Lzrw1KHBlockFailed;
                const uint32_t count = (b1 % 16) * 256 + source[p + 2] + 16;
                if (out + count > Limit)
                    return Lzrw1KHBlockFailed;
                for (uint32_t i = 0; i < count; ++i)
                    destination[out + i] = source[p + 3];
                p += 4;
                out += count;
            } else {
                const uint32_t copyLength = b1 % 16 + 3;
                if (offset > out || out + copyLength > Limit)
                    return Lzrw1KHBlockFailed;
                for (uint32_t i = 0; i < copyLength; ++i)
                    destination[out + i] = destination[out - offset + i];
                p += 2;
                out += copyLength;
            }
        }
        control = (control << 1) & 0xFFFFu;
        --bitsLeft;
    }
    return static_cast<int>(out);
}

int DecompressBlockFast(const uint8_t* source, uint8_t* destination, uint16_t sourceLength) {
    if (const std::optional<int> answer = TrivialBlock(source, destination, sourceLength))
        return *answer;
    const uint8_t* const end = source + sourceLength;
    const uint8_t* const fastEnd = sourceLength > FastMargin ? end - FastMargin : source;
    TFastState st{source + 3, 0, static_cast<uint32_t>(source[1] << 8 | source[2]) << 16, 16};
    for (;;) {
        const bool decoded = st.In < fastEnd ? DecodeGroup<false>(st, end, destination)
                                             : DecodeGroup<true>(st, end, destination);
        if (!decoded)
            return Lzrw1KHBlockFailed;
        if (st.In >= end)
            return static_cast<int>(st.Out);
        // A new control word, and an item behind it.
        if (end - st.In < 3)
            return Lzrw1KHBlockFailed;
        st.Control = static_cast<uint32_t>(st.In[0] << 8 | st.In[1]) << 16;
        st.In += 2;
        st.BitsLeft = 16;
    }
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
                                   TBlockDecoder decoder, size_t limit) {
    size_t decoded = 0;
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
        decoded += static_cast<size_t>(count);
        if (decoded > limit)
            return drTooLong;
        destination.insert(destination.end(), buffers->Decoded, buffers->Decoded + count);
        if (count != Lzrw1KHBlockSize)
            return drOk;
    }
}
