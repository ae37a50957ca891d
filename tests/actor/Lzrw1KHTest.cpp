// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/Lzrw1KH.h"

#include "actor/TLzrw1KHCompressor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Builds a compressed block item by item, with the control words where readers expect them.
class TBlockBuilder {
public:
    // The flag byte 0 of a compressed block, then the first control word, still empty.
    TBlockBuilder() { FBytes = {0, 0, 0}; }

    TBlockBuilder& Literal(uint8_t value) { return Item(false, {value}); }
    // Values count up from the given one, so a copy from a wrong offset shows in the output.
    TBlockBuilder& Literals(int count, uint8_t value) {
        for (int i = 0; i < count; ++i)
            Literal(static_cast<uint8_t>(value + i));
        return *this;
    }
    // Twelve bits of offset, then four bits of length less 3, so lengths run from 3 to 18.
    // Copy(16, 3) gives 0x01, 0x00 and Copy(1, 18) gives 0x00, 0x1F.
    TBlockBuilder& Copy(int offset, int length) {
        return Item(true, {static_cast<uint8_t>(offset >> 4),
                           static_cast<uint8_t>((offset & 15) << 4 | (length - 3))});
    }
    // An offset of 0 marks a run: the first byte is 0 and b1 must stay below 16, so that its upper
    // four bits are 0 too. The count is b1 x 256 + b2 + 16, from 16 to 4111.
    TBlockBuilder& Run(uint8_t b1, uint8_t b2, uint8_t value) {
        return Item(true, {0, b1, b2, value});
    }
    // Appends bytes without counting an item or setting a control bit, for blocks that Item could
    // not produce.
    TBlockBuilder& Raw(std::vector<uint8_t> bytes) {
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::vector<uint8_t> Bytes() const { return FBytes; }

private:
    TBlockBuilder& Item(bool bit, std::vector<uint8_t> bytes) {
        // A new control word is opened only when a 17th item arrives. Opening it right after the
        // 16th would leave a control word with no item behind it, which the decoders refuse.
        if (FItems == 16) {
            FControlAt = FBytes.size();
            FBytes.resize(FBytes.size() + 2);
            FItems = 0;
        }
        // Items take their bits from the highest down, first byte first: item 0 is 0x80 of the
        // first byte, item 9 is 0x40 of the second. Literals leave their bit at 0.
        if (bit)
            FBytes[FControlAt + (FItems < 8 ? 0 : 1)] |= static_cast<uint8_t>(0x80 >> (FItems % 8));
        ++FItems;
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    std::vector<uint8_t> FBytes;
    // Index of the current control word, at first just behind the flag. An index stays valid when
    // FBytes grows and moves, where a pointer would not.
    size_t FControlAt = 1;
    // Items under the current control word, 0 to 16.
    int FItems = 0;
};

// A decoder with the name that appears in test names and failure messages.
struct TDecoder {
    const char* Name;
    TBlockDecoder Decode;
};

// Both decoders must give the same results, so the block tests, the damaged streams and the round
// trips run with each of them.
const TDecoder Decoders[] = {{"Careful", DecompressBlock}, {"Fast", DecompressBlockFast}};

// Decodes a block from a buffer of the working size, as DecompressStream does.
std::vector<uint8_t> DecodeBlock(TBlockDecoder decode, const std::vector<uint8_t>& block,
                                 int* result = nullptr) {
    // The bytes behind the block are 0xEE instead of 0, so a decoder that reads on past the
    // block's end gives visibly wrong output.
    std::vector<uint8_t> source(Lzrw1KHBufferSize, 0xEE);
    std::copy(block.begin(), block.end(), source.begin());
    std::vector<uint8_t> out(Lzrw1KHBufferSize, 0);
    const int n = decode(source.data(), out.data(), static_cast<uint16_t>(block.size()));
    if (result)
        *result = n;
    // A failed decode returns a negative number, which becomes an empty vector here; the number
    // itself goes out through result.
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> Repeat(uint8_t value, size_t count) {
    return std::vector<uint8_t>(count, value);
}

class Lzrw1KHBlockTest : public ::testing::TestWithParam<TDecoder> {};

// After the stored flag the bytes are plain data, so a block of five bytes yields four.
TEST_P(Lzrw1KHBlockTest, StoredBlockYieldsItsDataBytes) {
    const std::vector<uint8_t> block = {Lzrw1KHStoredFlag, 1, 2, 3, 200};
    EXPECT_EQ(DecodeBlock(GetParam().Decode, block), (std::vector<uint8_t>{1, 2, 3, 200}));
}

TEST_P(Lzrw1KHBlockTest, OverlappingCopyRepeatsTheLastByte) {
    // The copy is longer than its offset, so it reads bytes it has just written. Copying the 18
    // bytes as one piece would take them from output not yet filled.
    const auto block = TBlockBuilder().Literal(7).Copy(1, 18).Bytes();
    EXPECT_EQ(DecodeBlock(GetParam().Decode, block), Repeat(7, 19));
}

TEST_P(Lzrw1KHBlockTest, RunItemsCoverTheirWholeCountRange) {
    // The smallest run is 0 + 16 = 16 bytes, the largest 15 x 256 + 255 + 16 = 4111.
    EXPECT_EQ(DecodeBlock(GetParam().Decode, TBlockBuilder().Run(0, 0, 9).Bytes()), Repeat(9, 16));
    EXPECT_EQ(DecodeBlock(GetParam().Decode, TBlockBuilder().Run(15, 255, 4).Bytes()),
              Repeat(4, 4111));
}

TEST_P(Lzrw1KHBlockTest, SeventeenthItemTakesANewControlWord) {
    // The second control word marks the 17th item as a copy; were it read as a literal the
    // output would hold the control bytes.
    const auto block = TBlockBuilder().Literals(16, 1).Copy(16, 3).Bytes();
    std::vector<uint8_t> expected;
    for (int i = 0; i < 16; ++i)
        expected.push_back(static_cast<uint8_t>(1 + i));
    expected.insert(expected.end(), {1, 2, 3});
    EXPECT_EQ(DecodeBlock(GetParam().Decode, block), expected);
}

TEST_P(Lzrw1KHBlockTest, UnusedLowControlBitsAreIgnored) {
    // The first control byte makes both items literals. The eight bits set in the second belong to
    // items 8 to 15, which this block does not have.
    std::vector<uint8_t> block = {0, 0x00, 0xFF, 'a', 'b'};
    EXPECT_EQ(DecodeBlock(GetParam().Decode, block), (std::vector<uint8_t>{'a', 'b'}));
}

// A regression found by fuzzing: in a long block, copies from 2 to 15 bytes back take the fast
// path, which once computed the source address with unsigned wrap-around.
TEST_P(Lzrw1KHBlockTest, ShortOffsetCopiesInsideALongBlock) {
    TBlockBuilder builder;
    // Twenty bytes of output come first, so that even the largest offset, 19, stays inside it.
    builder.Literals(20, 10);
    std::vector<uint8_t> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(static_cast<uint8_t>(10 + i));
    for (int round = 0; round < 4; ++round) {
        for (int offset = 2; offset < 20; ++offset) {
            // Lengths follow the offset: offset 2 copies 5 bytes, 15 copies 18 and 16 copies 3.
            // Both overlapping and separate copies occur. The loop below builds the expected bytes
            // one at a time, which is what an overlapping copy means.
            builder.Copy(offset, 3 + offset % 16);
            for (int i = 0; i < 3 + offset % 16; ++i)
                expected.push_back(expected[expected.size() - offset]);
        }
    }
    EXPECT_EQ(DecodeBlock(GetParam().Decode, builder.Bytes()), expected);
}

// A block that must be refused, with the reason shown when a test fails.
struct TBadBlock {
    const char* Why;
    std::vector<uint8_t> Bytes;
};

// With 7 runs of 4111 bytes, a run of 3991 (b1 = 15, b2 = 135) fills the block exactly.
constexpr uint8_t LastRunB2 = 135;

std::vector<uint8_t> WithoutLastByte(std::vector<uint8_t> bytes) {
    bytes.pop_back();
    return bytes;
}

std::vector<TBadBlock> BadBlocks() {
    // One flag byte and 32769 data bytes, one more than a block may decode to.
    std::vector<uint8_t> tooLongStored(Lzrw1KHBlockSize + 2, 1);
    tooLongStored[0] = Lzrw1KHStoredFlag;
    TBlockBuilder tooMuchOutput;
    for (int i = 0; i < 8; ++i)
        tooMuchOutput.Run(15, 255, 1); // 8 x 4111 = 32888 bytes
    TBlockBuilder literalPastEnd;
    for (int i = 0; i < 7; ++i)
        literalPastEnd.Run(15, 255, 1);
    literalPastEnd.Run(15, LastRunB2, 1).Literal(2); // ends exactly at 32768, then one more
    // The copy cases reach one byte before the output: offset 2 after a single literal, and offset
    // 1 after none. The cut items end one byte early, so a decoder has to check the block's length
    // inside an item and not only between items.
    return {
        {"empty block", {}},
        {"copy from before the output", TBlockBuilder().Literal(1).Copy(2, 3).Bytes()},
        {"copy at the very start", TBlockBuilder().Copy(1, 3).Bytes()},
        {"copy item cut short", WithoutLastByte(TBlockBuilder().Literal(1).Copy(1, 3).Bytes())},
        {"run item cut short", WithoutLastByte(TBlockBuilder().Run(0, 0, 1).Bytes())},
        {"stored block longer than the output", tooLongStored},
        {"runs past the output size", tooMuchOutput.Bytes()},
        {"literal past the output size", literalPastEnd.Bytes()},
        {"control word with no item behind it",
         TBlockBuilder().Literals(16, 0).Raw({0, 0}).Bytes()},
        {"control word cut in half", TBlockBuilder().Literals(16, 0).Raw({0}).Bytes()},
    };
}

TEST_P(Lzrw1KHBlockTest, BlocksBreakingTheLimitsAreRefused) {
    for (const TBadBlock& bad : BadBlocks()) {
        int result = 0;
        DecodeBlock(GetParam().Decode, bad.Bytes, &result);
        EXPECT_EQ(result, Lzrw1KHBlockFailed) << bad.Why;
    }
}

// The counterpart of the literal past the output size: the same eight runs without the extra
// literal give 7 x 4111 + 3991 = 32768 bytes, which is still allowed.
TEST_P(Lzrw1KHBlockTest, ExactlyFullBlockIsAccepted) {
    TBlockBuilder full;
    for (int i = 0; i < 7; ++i)
        full.Run(15, 255, 1);
    full.Run(15, LastRunB2, 2);
    EXPECT_EQ(DecodeBlock(GetParam().Decode, full.Bytes()).size(), size_t{Lzrw1KHBlockSize});
}

// Runs each block test once per decoder, with the name as suffix. GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Decoders, Lzrw1KHBlockTest, ::testing::ValuesIn(Decoders),
                         [](const auto& info) { return std::string(info.param.Name); });

// Writes the header as four bytes, low byte first, and each block behind its two-byte length.
// Block sizes must fit in 16 bits. No closing block is added, so a caller can leave a stream
// unfinished on purpose.
std::vector<uint8_t> StreamOf(uint32_t header, const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(header >> (8 * i)));
    for (const auto& block : blocks) {
        out.push_back(static_cast<uint8_t>(block.size()));
        out.push_back(static_cast<uint8_t>(block.size() >> 8));
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

TDecompressResult Decode(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out,
                         TBlockDecoder decoder = DecompressBlockFast) {
    TByteReader reader(stream);
    return DecompressStream(reader, out, decoder);
}

// A block that decodes to exactly 32768 equal bytes, after which the stream has to go on.
std::vector<uint8_t> FullBlock(uint8_t value) {
    TBlockBuilder full;
    for (int i = 0; i < 7; ++i)
        full.Run(15, 255, value);
    full.Run(15, LastRunB2, value);
    return full.Bytes();
}

TEST(Lzrw1KHStreamTest, AFullBlockIsFollowedByAnother) {
    // The second block yields only 2 bytes and so ends the stream. The third is there to show that
    // it is not read.
    const std::vector<uint8_t> stream =
        StreamOf(0xDEADBEEF, {FullBlock(3), {Lzrw1KHStoredFlag, 4, 4}, {Lzrw1KHStoredFlag, 9}});
    // The 42 already in the output must survive, since decoding appends to it.
    std::vector<uint8_t> out = {42};
    ASSERT_EQ(Decode(stream, out), drOk);
    std::vector<uint8_t> expected = {42};
    expected.insert(expected.end(), Lzrw1KHBlockSize, 3);
    expected.insert(expected.end(), {4, 4});
    EXPECT_EQ(out, expected) << "appends, and stops at the first short block";
}

TEST(Lzrw1KHStreamTest, OutputPastTheCallersLimitIsRefused) {
    const std::vector<uint8_t> stream = StreamOf(0, {FullBlock(1), {Lzrw1KHStoredFlag, 2, 2}});
    std::vector<uint8_t> out;
    TByteReader exact(stream);
    // The stream decodes to 32768 + 2 bytes, so this limit is met exactly and must be accepted.
    // The next call allows one byte less.
    EXPECT_EQ(DecompressStream(exact, out, DecompressBlockFast, Lzrw1KHBlockSize + 2), drOk);
    TByteReader under(stream);
    EXPECT_EQ(DecompressStream(under, out, DecompressBlockFast, Lzrw1KHBlockSize + 1), drTooLong);
}

TEST(Lzrw1KHStreamTest, HeaderValueDoesNotMatter) {
    std::vector<uint8_t> a, b;
    ASSERT_EQ(Decode(StreamOf(0, {{Lzrw1KHStoredFlag, 1, 2}}), a), drOk);
    ASSERT_EQ(Decode(StreamOf(0xFFFFFFFF, {{Lzrw1KHStoredFlag, 1, 2}}), b), drOk);
    EXPECT_EQ(a, b);
}

TEST(Lzrw1KHStreamTest, DamagedStreamsAreReported) {
    // The length announces 4 bytes, but only 3 are left after the cut.
    std::vector<uint8_t> cut = StreamOf(0, {{Lzrw1KHStoredFlag, 1, 2, 3}});
    cut.pop_back();
    std::vector<uint8_t> tooLong = StreamOf(0, {});
    // 0x8011 is one above the longest block allowed, 32784. All 32785 bytes are then supplied, so
    // the stream fails for its length and not for ending early.
    tooLong.insert(tooLong.end(), {0x11, 0x80}); // 32785
    tooLong.resize(tooLong.size() + 32785, 0);
    // A stream needs at least one block, and a full block needs a successor, so both of those
    // streams count as truncated although no block is cut.
    const struct {
        const char* Why;
        std::vector<uint8_t> Stream;
        TDecompressResult Expected;
    } cases[] = {
        {"no header", {1, 2}, drTruncated},
        {"no block", StreamOf(7, {}), drTruncated},
        {"block cut short", cut, drTruncated},
        {"full block with nothing after it", StreamOf(0, {FullBlock(1)}), drTruncated},
        {"block longer than the buffer", tooLong, drBlockTooLong},
        {"bad block", StreamOf(0, {TBlockBuilder().Copy(1, 3).Bytes()}), drBadBlock},
    };
    for (const auto& c : cases) {
        for (const TDecoder& decoder : Decoders) {
            std::vector<uint8_t> out;
            EXPECT_EQ(Decode(c.Stream, out, decoder.Decode), c.Expected)
                << c.Why << " with " << decoder.Name;
        }
    }
}

// The same kind, size and seed give the same bytes each time, as the output of std::mt19937 is
// fixed by the standard. The period kind repeats after 2 to 20 bytes, which calls for copies from
// short offsets. A kind not named in the chain falls through to the last case.
std::vector<uint8_t> MakeData(const std::string& kind, size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) {
        if (kind == "random")
            data[i] = static_cast<uint8_t>(random());
        else if (kind == "zeros")
            data[i] = 0;
        else if (kind == "period")
            data[i] = static_cast<uint8_t>(i % (2 + seed % 19));
        else if (kind == "text")
            data[i] = static_cast<uint8_t>("the frog jumps over the grid "[(i * 7 + i / 13) % 29]);
        else // runs of every length, as in frames: transparent stretches, outlines, fills
            data[i] = static_cast<uint8_t>((i / (1 + random() % 40)) % 3 == 0 ? 0 : i / 97 % 5);
    }
    return data;
}

TEST(Lzrw1KHRoundTripTest, CompressorAndBothDecodersAgreeOnVariedData) {
    // One compressor serves all the rounds, so state left over from earlier data would show as a
    // failed round trip.
    TLzrw1KHCompressor compressor;
    // Sizes sit on and beside the format's limits: 16 is the shortest run, 4111 the longest, 4127
    // the longest plus the shortest, and 32768 a whole block, with two and three blocks as well.
    const size_t sizes[] = {0,    1,     2,     15,    16,    17,     100,  4111,
                            4127, 32767, 32768, 32769, 65536, 100000, 98304};
    const char* kinds[] = {"random", "zeros", "period", "text", "frames"};
    unsigned seed = 1;
    for (const size_t size : sizes) {
        for (const char* kind : kinds) {
            // The seed goes up with each combination, so no two of them share one.
            const std::vector<uint8_t> data = MakeData(kind, size, seed++);
            const std::vector<uint8_t> stream = compressor.CompressStream(data);
            for (const TDecoder& decoder : Decoders) {
                std::vector<uint8_t> out;
                ASSERT_EQ(Decode(stream, out, decoder.Decode), drOk) << kind << " " << size;
                ASSERT_EQ(out, data) << kind << " " << size << " with " << decoder.Name;
            }
        }
    }
}

TEST(Lzrw1KHCompressorTest, LengthsThatFillBlocksEndWithAnEmptyBlock) {
    TLzrw1KHCompressor compressor;
    // Only a block shorter than 32768 bytes ends a stream, so data that is empty or fills its
    // blocks exactly needs an empty one at the end.
    for (const size_t size : {size_t{0}, size_t{32768}, size_t{65536}}) {
        const std::vector<uint8_t> stream = compressor.CompressStream(MakeData("text", size, 1));
        // Makes sure that stepping back five bytes from the end stays inside the stream.
        ASSERT_GE(stream.size(), 7u);
        const std::vector<uint8_t> tail(stream.end() - 5, stream.end());
        EXPECT_EQ(tail, (std::vector<uint8_t>{3, 0, 0, 0, 0})) << size;
    }
}

TEST(Lzrw1KHCompressorTest, IncompressibleDataIsStored) {
    TLzrw1KHCompressor compressor;
    const std::vector<uint8_t> data = MakeData("random", 1000, 5);
    const std::vector<uint8_t> block = compressor.CompressBlock(data);
    // Only the flag byte is added. As literals, the data would also need a two-byte control word
    // for every 16 bytes.
    ASSERT_EQ(block.size(), data.size() + 1);
    EXPECT_EQ(block[0], Lzrw1KHStoredFlag);
}

TEST(Lzrw1KHCompressorTest, LongRunsBecomeRunItems) {
    TLzrw1KHCompressor compressor;
    // flag, control word, one 4-byte run item of 4111, then a run of 16.
    EXPECT_EQ(compressor.CompressBlock(Repeat(5, 4111)).size(), 7u);
    // 4127 = 4111 + 16, so a second run item of four bytes follows: 7 + 4 = 11.
    EXPECT_EQ(compressor.CompressBlock(Repeat(5, 4127)).size(), 11u);
    const std::vector<uint8_t> block = compressor.CompressBlock(Repeat(5, 16));
    // Flag 0, a control word with its first bit set, then the run item: 0, the count bytes 0 and 0
    // for 16, and the value 5.
    EXPECT_EQ(block, (std::vector<uint8_t>{0, 0x80, 0, 0, 0, 0, 5}));
}

TEST(Lzrw1KHCompressorTest, OutputDependsOnlyOnTheInput) {
    TLzrw1KHCompressor a;
    TLzrw1KHCompressor b;
    // Leaves traces of other data in this compressor, while the other one is new. Equal streams
    // then show that earlier input has no effect.
    a.CompressStream(MakeData("random", 50000, 9));
    const std::vector<uint8_t> data = MakeData("frames", 70000, 3);
    EXPECT_EQ(a.CompressStream(data), b.CompressStream(data));
}

} // namespace
