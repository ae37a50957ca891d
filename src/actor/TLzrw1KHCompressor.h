// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The LZRW1-KH compressor of our tools: greedy matching over a hash table of the last position
// of every 3-byte prefix, run items for runs of 16 or more equal bytes, and a stored block
// wherever compression does not pay. The output is a pure function of the input.
//
// Matches shorter than MinCopy bytes are left as literals, although the format allows copies
// of 3: in frame data the short ones mostly cut the longer matches that follow short, and a
// batch of literals costs the fast decoder one move where each copy costs one item.
//
// The 8192-byte hash table is reserved when the compressor is made (ELzrw1KHCompressor when
// it cannot be had) and reused by every block. One compressor serves one thread at a time.
class TLzrw1KHCompressor {
public:
    static constexpr int HashEntries = 4096;
    static constexpr int MinRun = 16;
    static constexpr int MaxRun = 4111;
    static constexpr int MaxOffset = 4095;
    static constexpr int MinCopy = 5;
    static constexpr int MaxCopy = 18;

    TLzrw1KHCompressor();
    ~TLzrw1KHCompressor();
    TLzrw1KHCompressor(const TLzrw1KHCompressor&) = delete;
    TLzrw1KHCompressor& operator=(const TLzrw1KHCompressor&) = delete;

    // Compresses at most Lzrw1KHBlockSize bytes into one stored block and returns it.
    std::vector<uint8_t> CompressBlock(std::span<const uint8_t> data);

    // A whole stream: the 4-byte header (the decoded length, which readers ignore) and the
    // blocks. Data whose length is a multiple of Lzrw1KHBlockSize, none included, ends with
    // a block that decodes to 0 bytes, since readers stop at the first short block.
    std::vector<uint8_t> CompressStream(std::span<const uint8_t> data);

private:
    void AppendBlock(std::span<const uint8_t> data, std::vector<uint8_t>& out);
    bool TryCompress(std::span<const uint8_t> data, std::vector<uint8_t>& out);

    std::unique_ptr<uint16_t[]> FHash;
};
