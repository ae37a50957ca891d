// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TOpaqueRunList.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KV_RUNS_AVX2 1
#endif

TOpaqueRunList::TOpaqueRunList() {
    FRects.resize(GrowBy);
}

inline void TOpaqueRunList::Add(int x0, int x1, int y) {
    if (FCount == static_cast<int>(FRects.size()))
        FRects.resize(FRects.size() + GrowBy);
    FRects[static_cast<size_t>(FCount++)] = QRect(x0, y, x1 - x0, 1);
}

// The one run rule for every pixel format: skip the transparent stretch, then measure the
// opaque one; isCut(x) reads pixel x.
template <typename TIsCut> inline void TOpaqueRunList::AddRuns(int width, int y, TIsCut isCut) {
    int x = 0;
    while (x < width) {
        while (x < width && isCut(x))
            ++x;
        if (x == width)
            break;
        const int start = x;
        while (x < width && !isCut(x))
            ++x;
        Add(start, x, y);
    }
}

namespace {

// Bit i set when pixel i of the 64 at row is transparent.
inline uint64_t TransparentBits64(const uint8_t* row, uint8_t transparentIndex) {
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi8(static_cast<char>(transparentIndex));
    const auto equal = [&](int i) -> uint64_t {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * i));
        return static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, key)));
    };
    return equal(0) | equal(1) << 16 | equal(2) << 32 | equal(3) << 48;
#else
    uint64_t bits = 0;
    for (int i = 0; i < 64; ++i)
        bits |= static_cast<uint64_t>(row[i] == transparentIndex) << i;
    return bits;
#endif
}

// Bit i set when pixel base + i of the row is opaque; past the row's end every pixel counts
// as transparent.
inline uint64_t OpaqueBits(const uint8_t* row, int base, int width, uint8_t transparentIndex) {
    const int count = std::min(64, width - base);
    if (count == 64)
        return ~TransparentBits64(row + base, transparentIndex);
    uint64_t opaque = 0;
    for (int i = 0; i < count; ++i)
        opaque |= static_cast<uint64_t>(row[base + i] != transparentIndex) << i;
    return opaque;
}

// Bit i set when pixel i of the count (at most 64) at row is opaque: its colour, alpha
// ignored, is not key.
inline uint64_t OpaqueBits32(const uint32_t* row, int count, uint32_t key) {
    uint64_t transparent = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(static_cast<int>(key));
    const __m128i rgbOnly = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), rgbOnly);
        const int equal = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(pixels, colour)));
        transparent |= static_cast<uint64_t>(equal) << i;
    }
#endif
    for (; i < count; ++i)
        transparent |= static_cast<uint64_t>((row[i] & 0xFFFFFFu) == key) << i;
    const uint64_t inRow = count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
    return ~transparent & inRow;
}

// The opaque masks of rows rows, chunks of 64 pixels each, into masks.
void BatchMasks(const uint8_t* pixels, ptrdiff_t stride, int rows, int chunks, int width,
                uint8_t transparentIndex, uint64_t* masks) {
    for (int r = 0; r < rows; ++r) {
        const uint8_t* row = pixels + r * stride;
        for (int c = 0; c < chunks; ++c)
            masks[r * chunks + c] = OpaqueBits(row, 64 * c, width, transparentIndex);
    }
}

#if KV_RUNS_AVX2
// The same with 32-byte compares, on processors that have them.
__attribute__((target("avx2"))) void BatchMasksAvx2(const uint8_t* pixels, ptrdiff_t stride,
                                                    int rows, int chunks, int width,
                                                    uint8_t transparentIndex, uint64_t* masks) {
    const __m256i key = _mm256_set1_epi8(static_cast<char>(transparentIndex));
    const int fullChunks = width / 64;
    for (int r = 0; r < rows; ++r) {
        const uint8_t* row = pixels + r * stride;
        for (int c = 0; c < fullChunks; ++c) {
            const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 64 * c));
            const __m256i high =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 64 * c + 32));
            const uint64_t transparent =
                static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, key))) |
                static_cast<uint64_t>(
                    static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, key))))
                    << 32;
            masks[r * chunks + c] = ~transparent;
        }
        for (int c = fullChunks; c < chunks; ++c)
            masks[r * chunks + c] = OpaqueBits(row, 64 * c, width, transparentIndex);
    }
}
#endif

using TBatchMasks = void (*)(const uint8_t*, ptrdiff_t, int, int, int, uint8_t, uint64_t*);

TBatchMasks ChooseBatchMasks() {
#if KV_RUNS_AVX2
    if (__builtin_cpu_supports("avx2"))
        return BatchMasksAvx2;
#endif
    return BatchMasks;
}

} // namespace

// The runs of 8-bit rows are found 64 pixels at a time from a bit mask of the opaque pixels:
// the run starts are the opaque bits whose left neighbour is transparent, the ends the
// transparent bits whose left neighbour is opaque, and each is one count of trailing zeros.
// The cost follows the number of runs rather than the number of pixels.
inline void TOpaqueRunList::AddChunkRuns(uint64_t opaque, int base, int y, TRowScan& scan) {
    uint64_t edges = opaque ^ (opaque << 1 | scan.Carry); // starts and ends, alternating
    scan.Carry = opaque >> 63;
    while (edges != 0) {
        const int bit = std::countr_zero(edges);
        edges &= edges - 1;
        if ((opaque >> bit & 1) != 0)
            scan.Start = base + bit;
        else
            Add(scan.Start, base + bit, y);
    }
}

inline void TOpaqueRunList::FinishRow(int width, int y, const TRowScan& scan) {
    if (scan.Carry != 0)
        Add(scan.Start, width, y);
}

void TOpaqueRunList::AddIndexedRow(const uint8_t* row, int width, int y, uint8_t transparentIndex) {
    TRowScan scan;
    for (int base = 0; base < width; base += 64)
        AddChunkRuns(OpaqueBits(row, base, width, transparentIndex), base, y, scan);
    FinishRow(width, y, scan);
}

// A bit is cut when it equals the whole transparent value, so a value other than 0 and 1
// cuts nothing.
void TOpaqueRunList::AddMonoRow(const uint8_t* row, int width, int y, int transparentBit) {
    const int cut = transparentBit;
    AddRuns(width, y, [=](int x) { return ((row[x >> 3] >> (7 - (x & 7))) & 1) == cut; });
}

void TOpaqueRunList::AddMonoLsbRow(const uint8_t* row, int width, int y, int transparentBit) {
    const int cut = transparentBit;
    AddRuns(width, y, [=](int x) { return ((row[x >> 3] >> (x & 7)) & 1) == cut; });
}

// The 32-bit rows go through the same masks as the 8-bit ones, four pixels a compare.
void TOpaqueRunList::AddRgb32Row(const uint32_t* row, int width, int y, uint32_t rgb) {
    const uint32_t key = rgb & 0xFFFFFFu;
    TRowScan scan;
    for (int base = 0; base < width; base += 64)
        AddChunkRuns(OpaqueBits32(row + base, std::min(64, width - base), key), base, y, scan);
    FinishRow(width, y, scan);
}

// Rows are taken in batches: first the masks of every row of the batch, a tight loop of wide
// compares with nothing in between, then the runs of each row from its masks.
void TOpaqueRunList::AddIndexedPicture(const uint8_t* pixels, int width, int height, int stride,
                                       uint8_t transparentIndex) {
    constexpr int BatchChunks = 512;
    const int chunks = (width + 63) / 64;
    if (chunks == 0 || chunks > BatchChunks) {
        for (int y = 0; y < height; ++y)
            AddIndexedRow(pixels + static_cast<ptrdiff_t>(y) * stride, width, y, transparentIndex);
        return;
    }
    static const TBatchMasks batchMasks = ChooseBatchMasks();
    uint64_t masks[BatchChunks];
    const int batchRows = BatchChunks / chunks;
    for (int first = 0; first < height; first += batchRows) {
        const int rows = std::min(batchRows, height - first);
        batchMasks(pixels + static_cast<ptrdiff_t>(first) * stride, stride, rows, chunks, width,
                   transparentIndex, masks);
        for (int r = 0; r < rows; ++r) {
            TRowScan scan;
            for (int c = 0; c < chunks; ++c)
                AddChunkRuns(masks[r * chunks + c], 64 * c, first + r, scan);
            FinishRow(width, first + r, scan);
        }
    }
}

QRegion TOpaqueRunList::ToRegion() const {
    QRegion region;
    if (FCount > 0)
        region.setRects(FRects.data(), FCount);
    return region;
}
