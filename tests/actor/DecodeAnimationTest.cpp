// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/DecodeAnimation.h"

#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <gtest/gtest.h>

namespace {

// Tests the path from a resource in an actor library to a parsed animation, and the sentence
// reported when a step refuses it. The helpers build a small valid animation, damage it before or
// after compression, write it into a library in memory and read its animation records back.
// DecodeAnimation then gets the module, one record, the frame size, a buffer and the animation to
// fill. Streams that would decode to over a gigabyte check that decoding stops at the size the
// frame count and frame size allow.
constexpr uint16_t Width = 3;
constexpr uint16_t Height = 2;

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& data) {
    return TLzrw1KHCompressor().CompressStream(data);
}

// Encodes to 42 bytes: 4 for the frame count, 13 of tables for each of the two frames, and 2 x 6
// pixels.
TAnimationDescription TwoFrames() {
    TAnimationDescription animation;
    animation.Name = "Two";
    for (int f = 0; f < 2; ++f) {
        TFrameDescription frame;
        frame.Pixels.assign(Width * Height, static_cast<uint8_t>(f + 1));
        animation.Frames.push_back(frame);
    }
    return animation;
}

std::vector<uint8_t> Encoded() {
    return TActorLibraryWriter::EncodeAnimation(TwoFrames(), Width, Height);
}

// Overwrites the frame count in the first four bytes, low byte first, and leaves the tables and
// pixels as they were. A count of 3 therefore asks for 4 + 3 x 13 + 3 x 6 = 61 bytes where only 42
// are present. The data is taken by value, so the caller's copy is unchanged.
std::vector<uint8_t> WithCount(int32_t count, std::vector<uint8_t> data = Encoded()) {
    for (int i = 0; i < 4; ++i)
        data[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> 8 * i);
    return data;
}

// A stream block of eight runs that decodes to a whole block of zeros from 35 bytes: 40,000
// of them, 1.4 MB, would decode to 1.3 GB.
std::vector<uint8_t> RunBlock() {
    // Length 35 as two bytes, the flag 0 for a compressed block, then a control word whose first
    // eight bits mark eight run items. The length counts the flag, the control word and the items:
    // 1 + 2 + 8 x 4 = 35.
    std::vector<uint8_t> block = {35, 0, 0, 0xFF, 0x00};
    for (int i = 0; i < 7; ++i)
        block.insert(block.end(), {0, 0x0F, 0xFF, 0});
    block.insert(block.end(), {0, 0x0F, 135, 0}); // 7 x 4111 + 3991 = 32768
    return block;
}

// A stream whose first block is stored with the given first bytes and zeros up to a whole
// block, followed by runs blocks of zeros and an empty last block.
std::vector<uint8_t> Bomb(std::vector<uint8_t> head, int runs) {
    // The four header bytes, whose value the decoder does not use.
    std::vector<uint8_t> stream = {0, 0, 0, 0};
    // The length of a stored block includes its flag byte: 32768 + 1 = 32769, written as 0x01,
    // 0x80.
    const uint16_t stored = Lzrw1KHBlockSize + 1;
    stream.insert(stream.end(), {static_cast<uint8_t>(stored), stored >> 8, Lzrw1KHStoredFlag});
    // The head is only the first bytes of the animation, such as its frame count. It is padded to
    // a whole block because a shorter block would end the stream before the runs.
    head.resize(Lzrw1KHBlockSize, 0);
    stream.insert(stream.end(), head.begin(), head.end());
    const std::vector<uint8_t> block = RunBlock();
    for (int i = 0; i < runs; ++i)
        stream.insert(stream.end(), block.begin(), block.end());
    // Length 3, flag 0 and an empty control word. The blocks before it are full, and a full block
    // must be followed by another.
    stream.insert(stream.end(), {3, 0, 0, 0, 0});
    return stream;
}

// Keeps the loaded module together with its animation records; Infos[i] belongs to the i-th
// resource given to LibraryOf.
struct TLibrary {
    std::unique_ptr<TActorModule> Module;
    std::vector<TAnimationInfo> Infos;
};

// One animation per resource, each stored as it is.
TLibrary LibraryOf(const std::vector<std::vector<uint8_t>>& resources, uint16_t width = Width,
                   uint16_t height = Height) {
    TActorDescription actor;
    actor.Width = width;
    actor.Height = height;
    for (const std::vector<uint8_t>& resource : resources) {
        TAnimationDescription animation;
        animation.Name = "A";
        animation.Resource = resource;
        actor.Animations.push_back(animation);
    }
    TLibrary library{TActorModule::Load(TActorLibraryWriter::Write(actor)), {}};
    // The actor info starts with one TActorInfo, and the animation records follow it in the order
    // the animations were written.
    TByteReader record(library.Module->GetActorInfo());
    record.Skip(sizeof(TActorInfo));
    library.Infos.resize(resources.size());
    for (TAnimationInfo& info : library.Infos)
        record.Read(info);
    return library;
}

TEST(DecodeAnimationTest, EachFaultHasItsResultAndItsCause) {
    // One byte beyond the declared frames must already fail while decompressing, since the frame
    // count sets the limit for the output.
    std::vector<uint8_t> longer = Encoded();
    longer.push_back(0);
    std::vector<uint8_t> badBranch = Encoded();
    // Offsets for two frames: 4 bytes of frame count, then 4 + 2 bytes of other tables, so the
    // branches begin at 10. Each branch is a probability byte followed by a target byte.
    badBranch[4 + 4 + 2 + 1] = 2; // frame 0's first branch to frame 2 of 2
    // The branch needs a probability above 0, because the target of a branch with probability 0 is
    // not checked.
    badBranch[4 + 4 + 2] = 10;
    std::vector<uint8_t> overHundred = Encoded();
    // First and second branch of frame 0: 60 + 41 = 101, one above the limit.
    overHundred[4 + 4 + 2] = 60;
    overHundred[4 + 4 + 2 + 2] = 41;
    const std::vector<uint8_t> good = Compressed(Encoded());
    // One of the two results stays at its ok value in each row, so a fault is reported by the step
    // that found it. The copy item 0x01, 0x03 asks for 6 bytes from 16 back while nothing has been
    // written yet. The head 1, 1, 0, 0 is a count of 257, refused with drOk although a huge stream
    // follows.
    const struct {
        const char* Why;
        std::vector<uint8_t> Resource;
        TDecompressResult Decompress;
        TAnimationData::TParseResult Parse;
        const char* Cause;
    } cases[] = {
        {"valid", good, drOk, TAnimationData::prOk, "resource 1 holds a valid animation"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1), drTruncated,
         TAnimationData::prOk, "resource 1 ends inside a block"},
        {"block too long",
         {0, 0, 0, 0, 0xFF, 0xFF},
         drBlockTooLong,
         TAnimationData::prOk,
         "resource 1 has a block longer than 32784 bytes"},
        {"copy from before the output",
         {0, 0, 0, 0, 5, 0, 0, 0x80, 0x00, 0x01, 0x03},
         drBadBlock,
         TAnimationData::prOk,
         "resource 1 has a block whose items break the format"},
        {"no frames", Compressed(WithCount(0)), drOk, TAnimationData::prFrameCount,
         "resource 1 announces 0 frames, not 1 to 256"},
        {"257 frames, with a bomb behind them", Bomb({1, 1, 0, 0}, 40000), drOk,
         TAnimationData::prFrameCount, "resource 1 announces 257 frames, not 1 to 256"},
        {"negative count", Compressed(WithCount(-1)), drOk, TAnimationData::prFrameCount,
         "resource 1 announces -1 frames, not 1 to 256"},
        {"fewer bytes than its frames", Compressed(WithCount(3)), drOk, TAnimationData::prTooShort,
         "resource 1 holds fewer bytes than its frames need"},
        {"more bytes than its frames", Compressed(longer), drTooLong, TAnimationData::prOk,
         "resource 1 decodes to more bytes than its frames hold"},
        {"shorter than a frame count", Compressed({1, 0}), drOk, TAnimationData::prTooShort,
         "resource 1 holds fewer bytes than its frames need"},
        {"branch past the last frame", Compressed(badBranch), drOk, TAnimationData::prBranchTarget,
         "resource 1 has a branch or exit branch past its last frame"},
        {"probabilities above 100", Compressed(overHundred), drOk, TAnimationData::prProbabilities,
         "resource 1 has a frame whose branch probabilities add up to more than 100"},
    };
    // Each case gets its own library, buffer and animation, so nothing carries over from the case
    // before.
    for (const auto& c : cases) {
        const TLibrary library = LibraryOf({c.Resource});
        std::vector<uint8_t> buffer;
        TAnimationData data;
        const TDecodeAnimationResult result =
            DecodeAnimation(*library.Module, library.Infos[0], Width, Height, buffer, data);
        EXPECT_TRUE(result.Found) << c.Why;
        EXPECT_EQ(result.Decompress, c.Decompress) << c.Why;
        EXPECT_EQ(result.Parse, c.Parse) << c.Why;
        EXPECT_EQ(result.Cause(1), c.Cause) << c.Why;
        // A refused animation must be left with no frames, whichever step refused it.
        EXPECT_EQ(data.FrameCount(), result.Ok() ? 2 : 0) << c.Why;
    }
}

TEST(DecodeAnimationTest, AMissingResourceIsSaidSo) {
    TLibrary library = LibraryOf({Compressed(Encoded())});
    // The only resource in this library has id 1, so the changed record points to nothing.
    library.Infos[0].ResourceId.Set(77);
    std::vector<uint8_t> buffer;
    TAnimationData data;
    const TDecodeAnimationResult result =
        DecodeAnimation(*library.Module, library.Infos[0], Width, Height, buffer, data);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Cause(77), "resource 77 is missing");
}

// The bomb: 1.4 MB of runs behind one frame of 2048 x 2048 that would decode to 1.3 GB.
// Decoding stops at the 4 MiB the frame needs, and reserves no more than it decoded.
TEST(DecodeAnimationTest, DecompressionBombStopsAtTheSizeItsFramesDeclare) {
    const TLibrary library = LibraryOf({Bomb({1, 0, 0, 0}, 40000)}, 2048, 2048);
    std::vector<uint8_t> buffer;
    TAnimationData data;
    const TDecodeAnimationResult result =
        DecodeAnimation(*library.Module, library.Infos[0], 2048, 2048, buffer, data);
    // The frame needs 4 + 13 + 2048 x 2048 = 4194321 bytes. 128 blocks give 4194304, so the limit
    // is passed in block 129 of some 40,000.
    EXPECT_EQ(result.Decompress, drTooLong);
    EXPECT_EQ(result.DeclaredSize, TAnimationData::Size(1, 2048, 2048));
    // The factor of two leaves room for a vector that doubles its capacity as it grows.
    EXPECT_LE(buffer.capacity(), 2 * TAnimationData::Size(1, 2048, 2048));
}

TEST(DecodeAnimationTest, FramesThatWouldPassTheAbsoluteLimitAreNotDecodedAtAll) {
    // 17 frames of 4 MiB are 68 MiB of pixels, above the limit of 64 MiB.
    const TLibrary library = LibraryOf({Bomb({17, 0, 0, 0}, 40000)}, 2048, 2048);
    std::vector<uint8_t> buffer;
    TAnimationData data;
    const TDecodeAnimationResult result =
        DecodeAnimation(*library.Module, library.Infos[0], 2048, 2048, buffer, data);
    // The same result as for a stream that decodes to too much, so only the text of the cause
    // tells the two apart.
    EXPECT_EQ(result.Decompress, drTooLong);
    EXPECT_EQ(result.Cause(1),
              "resource 1 announces 17 frames of 2048 x 2048, more than 64 MiB in all");
    EXPECT_LE(buffer.capacity(), size_t(2) * Lzrw1KHBlockSize) << "only the frame count was read";
}

} // namespace
