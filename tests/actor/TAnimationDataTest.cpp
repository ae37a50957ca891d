// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TAnimationData.h"

#include "actorwriter/TActorLibraryWriter.h"

#include <gtest/gtest.h>

namespace {

// Tests the parser of decoded animation data: a count, tables for each frame, then all frames side
// by side in one strip. This function describes a valid animation of three frames, 3 x 2 pixels
// each, whose pixel values tell where they came from. One test encodes it and reads each kind of
// table and the pixels back. The other changes single bytes of the encoded form and expects a
// certain refusal.
TAnimationDescription ThreeFrames() {
    TAnimationDescription animation;
    for (uint8_t f = 0; f < 3; ++f) {
        TFrameDescription frame;
        // Pixel (x, y) of frame f is f * 16 + y * 4 + x, so the strip order shows.
        for (uint8_t y = 0; y < 2; ++y)
            for (uint8_t x = 0; x < 3; ++x)
                frame.Pixels.push_back(static_cast<uint8_t>(f * 16 + y * 4 + x));
        frame.Duration = static_cast<uint8_t>(5 + f);
        frame.Sound = f == 1 ? 7 : 0;
        animation.Frames.push_back(frame);
    }
    animation.Frames[0].Branches = {{30, 2}, {70, 1}};
    animation.Frames[1].ExitBranch = 2;
    return animation;
}

TEST(TAnimationDataTest, ReadsTheTablesAndTheFrameStrip) {
    const std::vector<uint8_t> bytes = TActorLibraryWriter::EncodeAnimation(ThreeFrames(), 3, 2);
    // Each frame has 13 bytes in the tables: 3 ahead of the branches, 4 branches of 2 bytes, and
    // an exit branch of 2. With the count and the pixels that makes 4 + 39 + 18 = 61.
    EXPECT_EQ(bytes.size(), 4u + 13 * 3 + 3 * 2 * 3);
    TAnimationData data;
    ASSERT_EQ(data.Parse(bytes, 3, 2), TAnimationData::prOk);
    EXPECT_EQ(data.FrameCount(), 3);
    EXPECT_EQ(data.Duration(2), 7);
    EXPECT_EQ(data.Sound(1), 7);
    EXPECT_EQ(data.Branch(0, 1).Probability, 70);
    EXPECT_EQ(data.Branch(0, 1).Target, 1);
    // Frame 0 has only two branches, so its third slot must read as probability 0.
    EXPECT_EQ(data.Branch(0, 2).Probability, 0);
    EXPECT_NE(data.ExitBranch(1).Present, 0);
    EXPECT_EQ(data.ExitBranch(1).Target, 2);
    EXPECT_EQ(data.ExitBranch(0).Present, 0);
    // One line of the strip holds a row of all three frames, 3 x 3 pixels.
    EXPECT_EQ(data.StripStride(), 9u);
    // Row 1 of the strip: row 1 of frame 0, of frame 1, of frame 2.
    const std::vector<uint8_t> row1(data.FramePixels() + 9, data.FramePixels() + 18);
    EXPECT_EQ(row1, (std::vector<uint8_t>{4, 5, 6, 20, 21, 22, 36, 37, 38}));
    // Frame 2, x 1, y 1: 2 x 16 + 1 x 4 + 1 = 37.
    EXPECT_EQ(data.FrameImage(2, QVector<QRgb>(256)).pixelIndex(1, 1), 37);
}

TEST(TAnimationDataTest, RefusesDataThatWouldLeadOutsideItsTables) {
    const std::vector<uint8_t> good = TActorLibraryWriter::EncodeAnimation(ThreeFrames(), 3, 2);
    // Returns a copy of the valid data with one byte replaced.
    const auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The branches follow the count and two tables of 6 and 3 bytes. They take 3 x 4 x 2 = 24
    // bytes, and the exit branches come next, a present byte and a target byte each.
    constexpr size_t branches = 4 + 6 + 3;
    constexpr size_t exits = branches + 24;
    // The count is stored low byte first, so 0x80 in byte 3 makes it negative. Frame 0 already has
    // branches of 30 and 70, so raising the first to 31 gives 101. The exit case changes the
    // target of frame 1, the frame that has an exit branch.
    const struct {
        const char* Why;
        std::vector<uint8_t> Bytes;
        TAnimationData::TParseResult Expected;
    } cases[] = {
        {"no frames", with(0, 0), TAnimationData::prFrameCount},
        {"257 frames", with(1, 1) /* 256 + 3 */, TAnimationData::prFrameCount},
        {"negative count", with(3, 0x80), TAnimationData::prFrameCount},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1),
         TAnimationData::prTooShort},
        {"branch past the last frame", with(branches + 1, 3), TAnimationData::prBranchTarget},
        {"exit past the last frame", with(exits + 3, 3), TAnimationData::prBranchTarget},
        {"probabilities above 100", with(branches, 31), TAnimationData::prProbabilities},
    };
    for (const auto& c : cases) {
        TAnimationData data;
        EXPECT_EQ(data.Parse(c.Bytes, 3, 2), c.Expected) << c.Why;
        EXPECT_EQ(data.FrameCount(), 0) << c.Why;
    }
    TAnimationData data;
    // With a height of 3 the frames need 4 + 39 + 27 = 70 bytes, but the data has 61.
    EXPECT_EQ(data.Parse(good, 3, 3), TAnimationData::prTooShort) << "frames taller than the data";
    EXPECT_EQ(data.Parse(with(branches + 1, 3), 3, 2), TAnimationData::prBranchTarget);
    std::vector<uint8_t> unusedTarget = with(branches + 5, 200); // a branch of probability 0
    EXPECT_EQ(data.Parse(unusedTarget, 3, 2), TAnimationData::prOk);
}

} // namespace
