// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/TByteReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// LZRW1-KH, the coder of the animation resources in an actor library: a stream is a 4-byte
// header followed by blocks of a 16-bit length and the block's bytes; every block but the last
// decodes to exactly Lzrw1KHBlockSize bytes.
//
// The decoders never trust the data: a block that would read past its own length, copy from
// before the start of its output or decode to more than Lzrw1KHBlockSize bytes is refused.
// They keep no state and may run on any thread at once.

inline constexpr int Lzrw1KHBlockSize = 32768;
// Room of each of the two working buffers: the longest stored block that valid data holds.
inline constexpr int Lzrw1KHBufferSize = 32784;
inline constexpr uint8_t Lzrw1KHStoredFlag = 128;
inline constexpr int Lzrw1KHHeaderSize = 4;
inline constexpr int Lzrw1KHBlockFailed = -1;

// Decodes one block of sourceLength bytes into destination, one byte at a time as the format
// describes it. Returns the number of bytes written, or Lzrw1KHBlockFailed when the block
// breaks the limits. destination needs room for Lzrw1KHBlockSize bytes.
int DecompressBlock(const uint8_t* source, uint8_t* destination, uint16_t sourceLength);

// The same bytes and the same verdicts as DecompressBlock, faster: literals and copies move in
// wide words and runs are fills. It may write scratch bytes up to 15 bytes past the decoded
// length, so destination needs room for Lzrw1KHBufferSize bytes.
int DecompressBlockFast(const uint8_t* source, uint8_t* destination, uint16_t sourceLength);

enum TDecompressResult {
    drOk,
    drTruncated,    // the stream ends before a block or its announced bytes
    drBlockTooLong, // a block is longer than Lzrw1KHBufferSize bytes
    drBadBlock,     // a block's items break the limits
    drTooLong       // the decoded bytes would pass the caller's limit
};

using TBlockDecoder = int (*)(const uint8_t* source, uint8_t* destination, uint16_t sourceLength);

// Reads one compressed stream from source's position and appends the decoded bytes to
// destination. On a failure, destination holds the blocks decoded before it; the caller
// should treat the whole stream as unusable. A few hundred bytes of runs decode to a full
// block, so a caller that knows how much a valid stream holds (an animation of at most 256
// frames) passes that as limit to keep a hostile resource from taking all memory.
TDecompressResult DecompressStream(TByteReader& source, std::vector<uint8_t>& destination,
                                   TBlockDecoder decoder = DecompressBlockFast,
                                   size_t limit = SIZE_MAX);

// One step of DecompressStream for a caller that looks at the first bytes before it goes on:
// reads the block at source's position (past the header) and appends its bytes to destination;
// last tells whether it was the stream's last block. limit counts destination's whole size.
TDecompressResult DecompressNextBlock(TByteReader& source, std::vector<uint8_t>& destination,
                                      TBlockDecoder decoder, size_t limit, bool& last);
