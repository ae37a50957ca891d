// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to both LZRW1-KH decoders, as a stream and as a single block. Besides
// the sanitizers' checks, the two decoders must agree on every input, byte for byte and in
// their verdict.
#include "actor/Lzrw1KH.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void CompareBlocks(const uint8_t* data, size_t size) {
    if (size == 0 || size > Lzrw1KHBufferSize)
        return;
    static uint8_t source[Lzrw1KHBufferSize];
    static uint8_t careful[Lzrw1KHBufferSize];
    static uint8_t fast[Lzrw1KHBufferSize];
    std::memcpy(source, data, size);
    const uint16_t length = static_cast<uint16_t>(size);
    const int a = DecompressBlock(source, careful, length);
    const int b = DecompressBlockFast(source, fast, length);
    if (a != b)
        std::abort();
    if (a > 0 && std::memcmp(careful, fast, static_cast<size_t>(a)) != 0)
        std::abort();
}

void CompareStreams(const uint8_t* data, size_t size) {
    std::vector<uint8_t> careful;
    std::vector<uint8_t> fast;
    TByteReader a(std::span<const uint8_t>(data, size));
    TByteReader b(std::span<const uint8_t>(data, size));
    const TDecompressResult ra = DecompressStream(a, careful, DecompressBlock);
    const TDecompressResult rb = DecompressStream(b, fast, DecompressBlockFast);
    if (ra != rb || careful != fast)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CompareStreams(data, size);
    CompareBlocks(data, size);
    return 0;
}
