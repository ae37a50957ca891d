// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/Lzrw1KH.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The fast decoder's steps are inlined into its loop, so that its state stays in registers.
#if defined(__GNUC__)
#define KV_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define KV_ALWAYS_INLINE inline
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

// count (at least 16) copies of value in 16-byte stores, two at a time, the last two ending
// at the run's end: nothing is written past it. The runs of a frog's frames are mostly short
// enough that a string store's start-up costs more than the stores themselves.
KV_ALWAYS_INLINE void Fill(uint8_t* d, uint8_t value, uint32_t count) {
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
    const auto store = [&](uint32_t at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at), pattern);
    };
    for (uint32_t i = 0; i + 32 < count; i += 32) {
        store(i);
        store(i + 16);
    }
    store(count >= 32 ? count - 32 : 0);
    store(count - 16);
#else
    std::memset(d, value, count);
#endif
}

// A copy of up to 18 bytes from offset bytes back, in as few wide moves as the offset allows.
// Each move reads only bytes that earlier moves have finished, so the result equals the byte
// by byte copy; the moves may write up to 15 scratch bytes past the copy's end.
KV_ALWAYS_INLINE void CopyMatch(uint8_t* d, uint32_t offset, uint32_t length) {
    const uint8_t* from = d - offset;
    if (offset >= 16) {
        std::memcpy(d, from, 16);
        std::memcpy(d + 16, from + 16, 2);
        return;
    }
    if (offset == 1) {
        Fill(d, d[-1], 18);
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

// A copy or run item at s, the next item of the group; false when it breaks the limits.
KV_ALWAYS_INLINE bool DecodeCopyOrRun(const uint8_t*& s, uint32_t& out, uint8_t* const d) {
    const uint32_t b0 = s[0];
    const uint32_t b1 = s[1];
    const uint32_t offset = b0 * 16 + b1 / 16;
    if (offset != 0) [[likely]] {
        const uint32_t length = b1 % 16 + 3;
        if (offset > out || out + length > Limit)
            return false;
        CopyMatch(d + out, offset, length);
        s += 2;
        out += length;
        return true;
    }
    const uint32_t count = (b1 % 16) * 256 + s[2] + 16;
    if (out + count > Limit)
        return false;
    Fill(d + out, s[3], count);
    s += 4;
    out += count;
    return true;
}

// Unchecked, every item is taken as the literals before it (none or more, at most 16 in a
// group) and then a copy or a run: the literals move in one 16-byte move whether there are
// any or not, so that the kind of the next item costs no branch. The move writes at most to
// Limit + 16, inside the decoder's room.
KV_ALWAYS_INLINE bool DecodeGroupUnchecked(TFastState& st, uint8_t* const d) {
    const uint8_t* s = st.In;
    uint32_t out = st.Out;
    uint32_t control = st.Control;
    int bits = st.BitsLeft;
    while (bits > 0) {
        // The control bits sit on top of zeros: a set bit below them changes no count that
        // bits does not cut, and saves the count its test for zero.
        const int literals = std::min(std::countl_zero(control | 1u), bits);
        if (out + literals > Limit)
            return false;
        std::memcpy(d + out, s, 16);
        out += literals;
        s += literals;
        control <<= literals;
        bits -= literals;
        if (bits == 0)
            break;
        if (!DecodeCopyOrRun(s, out, d))
            return false;
        control <<= 1;
        --bits;
    }
    st = {s, out, control, bits};
    return true;
}

KV_ALWAYS_INLINE bool DecodeGroupChecked(TFastState& st, const uint8_t* end, uint8_t* const d) {
    const uint8_t* s = st.In;
    uint32_t out = st.Out;
    uint32_t control = st.Control;
    int bits = st.BitsLeft;
    while (bits > 0 && s < end) {
        if ((control & 0x80000000u) == 0) {
            const int literals =
                std::min({std::countl_zero(control), bits, static_cast<int>(end - s)});
            if (out + literals > Limit)
                return false;
            std::memcpy(d + out, s, static_cast<size_t>(literals));
            out += literals;
            s += literals;
            control <<= literals;
            bits -= literals;
            continue;
        }
        if (end - s < 2 || (s[0] * 16 + s[1] / 16 == 0 && end - s < 4))
            return false;
        if (!DecodeCopyOrRun(s, out, d))
            return false;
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
        const bool decoded = st.In < fastEnd ? DecodeGroupUnchecked(st, destination)
                                             : DecodeGroupChecked(st, end, destination);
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

TDecompressResult DecompressNextBlock(TByteReader& source, std::vector<uint8_t>& destination,
                                      TBlockDecoder decoder, size_t limit, bool& last) {
    const uint16_t length = source.U16();
    if (!source.Ok())
        return drTruncated;
    if (length > Lzrw1KHBufferSize)
        return drBlockTooLong;
    const std::span<const uint8_t> block = source.Bytes(length);
    if (!source.Ok())
        return drTruncated;
    // Decoded in place at the end of destination, with room for the decoder's scratch bytes,
    // which the next block overwrites or the final size cuts off.
    const size_t at = destination.size();
    destination.resize(at + Lzrw1KHBufferSize);
    const int count = decoder(block.data(), destination.data() + at, length);
    if (count < 0 || at + static_cast<size_t>(count) > limit) {
        destination.resize(at);
        return count < 0 ? drBadBlock : drTooLong;
    }
    destination.resize(at + static_cast<size_t>(count));
    last = count != Lzrw1KHBlockSize;
    return drOk;
}

TDecompressResult DecompressStream(TByteReader& source, std::vector<uint8_t>& destination,
                                   TBlockDecoder decoder, size_t limit) {
    if (!source.Skip(Lzrw1KHHeaderSize))
        return drTruncated;
    const size_t start = destination.size();
    const size_t end = limit > SIZE_MAX - start ? SIZE_MAX : start + limit;
    for (bool last = false; !last;) {
        const TDecompressResult result =
            DecompressNextBlock(source, destination, decoder, end, last);
        if (result != drOk)
            return result;
    }
    return drOk;
}
