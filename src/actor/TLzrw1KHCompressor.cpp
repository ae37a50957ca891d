// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TLzrw1KHCompressor.h"

#include "actor/ELzrw1KHCompressor.h"
#include "actor/Lzrw1KH.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

namespace {

// Gathers items behind their control words. A control word is put down only in front of an
// item that needs it, because a reader takes a new one only when another item follows.
class TItemWriter {
public:
    explicit TItemWriter(std::vector<uint8_t>& out) : FOut(out), FStart(out.size()) {
        FOut.push_back(0); // any flag but the stored one marks a compressed block
        // Kept as an index, not a pointer, because the vector may move its bytes as it grows.
        FControlAt = FOut.size();
        FOut.resize(FOut.size() + 2);
    }

    void Literal(uint8_t value) {
        Begin(false);
        FOut.push_back(value);
    }
    // Twelve bits of offset, then four of length - 3. Offset 300 (0x12C) with length 10 gives 0x12
    // 0xC7.
    void Copy(int offset, int length) {
        Begin(true);
        FOut.push_back(static_cast<uint8_t>(offset >> 4));
        FOut.push_back(static_cast<uint8_t>((offset & 15) << 4 | (length - 3)));
    }
    void Run(int count, uint8_t value) {
        Begin(true);
        // A run looks like a copy with offset 0, which no real copy has. That needs the high byte
        // of n below 16, and MaxRun keeps it so: 4111 - 16 is 0x0FFF. A run of 300 gives n = 284,
        // written 0x01 0x1C.
        const int n = count - 16;
        FOut.push_back(0);
        FOut.push_back(static_cast<uint8_t>(n >> 8));
        FOut.push_back(static_cast<uint8_t>(n));
        FOut.push_back(value);
    }
    void Finish() { Flush(); }
    size_t Size() const { return FOut.size() - FStart; }

private:
    void Begin(bool bit) {
        if (FItems == 16) {
            Flush();
            FControlAt = FOut.size();
            FOut.resize(FOut.size() + 2);
            FControl = 0;
            FItems = 0;
        }
        // The first item owns the top bit: a copy or run as third item sets 0x2000.
        FControl = static_cast<uint16_t>(FControl | (bit ? 0x8000u >> FItems : 0));
        ++FItems;
    }
    void Flush() {
        FOut[FControlAt] = static_cast<uint8_t>(FControl >> 8);
        FOut[FControlAt + 1] = static_cast<uint8_t>(FControl);
    }

    std::vector<uint8_t>& FOut;
    size_t FStart;
    size_t FControlAt = 0;
    uint16_t FControl = 0;
    int FItems = 0;
};

int RunLength(std::span<const uint8_t> data, size_t at) {
    const size_t end = std::min(data.size(), at + TLzrw1KHCompressor::MaxRun);
    size_t i = at + 1;
    while (i < end && data[i] == data[at])
        ++i;
    return static_cast<int>(i - at);
}

// Reads three bytes at p, which the caller must have. The shift keeps the top 12 bits of a 32-bit
// product, one of 4096 slots.
unsigned Hash(const uint8_t* p) {
    const unsigned key = (static_cast<unsigned>(p[0]) << 16) | (p[1] << 8) | p[2];
    return ((key * 2654435761u) >> 20) & (TLzrw1KHCompressor::HashEntries - 1);
}

} // namespace

TLzrw1KHCompressor::TLzrw1KHCompressor() {
    // The non-throwing new lets a shortage surface as ELzrw1KHCompressor instead of
    // std::bad_alloc.
    FHash.reset(new (std::nothrow) uint16_t[HashEntries]);
    if (!FHash)
        throw ELzrw1KHCompressor();
}

TLzrw1KHCompressor::~TLzrw1KHCompressor() = default;

// On false, out holds a partial block that the caller must cut off.
bool TLzrw1KHCompressor::TryCompress(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
    // Entries from an earlier block may point anywhere; every candidate is checked against
    // the data, so clearing only keeps the output independent of what came before.
    std::fill_n(FHash.get(), HashEntries, uint16_t{0});
    TItemWriter items(out);
    const size_t n = data.size();
    const size_t storedSize = n + 1;
    size_t i = 0;
    while (i < n) {
        // Output only grows, so a block already past the stored size cannot win any more.
        if (items.Size() > storedSize)
            return false;
        const int run = RunLength(data, i);
        if (run >= MinRun) {
            items.Run(run, data[i]);
            i += static_cast<size_t>(run);
            continue;
        }
        if (i + MinCopy <= n) {
            const unsigned h = Hash(&data[i]);
            const size_t candidate = FHash[h];
            // Only positions where an item search starts are entered, not those inside a run or
            // copy. Sixteen bits suffice because a block's length is bounded by Lzrw1KHBlockSize.
            FHash[h] = static_cast<uint16_t>(i);
            const size_t offset = i - candidate;
            // A slot of 0 may mean unset or position 0; the comparison of the bytes settles it,
            // and candidate < i keeps position 0 from matching itself.
            if (candidate < i && offset <= MaxOffset &&
                std::memcmp(&data[candidate], &data[i], MinCopy) == 0) {
                const size_t longest = std::min<size_t>(MaxCopy, n - i);
                size_t length = MinCopy;
                // The match may run into the bytes being coded: in "abcabcabcabc" position 3
                // yields offset 3 and length 9, so a decoder has to copy forward, byte by byte.
                while (length < longest && data[candidate + length] == data[i + length])
                    ++length;
                items.Copy(static_cast<int>(offset), static_cast<int>(length));
                i += length;
                continue;
            }
        }
        items.Literal(data[i]);
        ++i;
    }
    items.Finish();
    // An equal size counts as no gain. Empty input stays compressed, as a flag and a zero control
    // word.
    return n == 0 || items.Size() < storedSize;
}

void TLzrw1KHCompressor::AppendBlock(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
    assert(data.size() <= static_cast<size_t>(Lzrw1KHBlockSize));
    const size_t lengthAt = out.size();
    out.resize(lengthAt + 2);
    const size_t blockAt = out.size();
    if (!TryCompress(data, out)) {
        // Cuts back to just behind the length field, which stays reserved.
        out.resize(blockAt);
        out.push_back(Lzrw1KHStoredFlag);
        out.insert(out.end(), data.begin(), data.end());
    }
    const size_t length = out.size() - blockAt;
    // The length counts the flag byte and goes low byte first, unlike the control words.
    out[lengthAt] = static_cast<uint8_t>(length);
    out[lengthAt + 1] = static_cast<uint8_t>(length >> 8);
}

std::vector<uint8_t> TLzrw1KHCompressor::CompressBlock(std::span<const uint8_t> data) {
    std::vector<uint8_t> out;
    AppendBlock(data, out);
    // Drops the two length bytes, which belong to the stream and not to the block.
    return std::vector<uint8_t>(out.begin() + 2, out.end());
}

std::vector<uint8_t> TLzrw1KHCompressor::CompressStream(std::span<const uint8_t> data) {
    std::vector<uint8_t> out;
    const uint32_t total = static_cast<uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(total >> (8 * i)));
    size_t at = 0;
    for (;;) {
        const size_t count = std::min<size_t>(Lzrw1KHBlockSize, data.size() - at);
        AppendBlock(data.subspan(at, count), out);
        at += count;
        // Only a short block ends the loop, so data of exactly two full blocks produces a third,
        // empty one.
        if (count < static_cast<size_t>(Lzrw1KHBlockSize))
            return out;
    }
}
