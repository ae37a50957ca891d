// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TAnimationData.h"

#include "actor/TByteReader.h"

#include <cstring>

// Parses decoded animation bytes into fixed per-frame tables and a pointer to the pixels, from
// which single frames are copied out as images. The data holds the frame count, all sounds, all
// durations, all branches, all exit branches and then the strip, so the reads must keep that
// order. A failed parse leaves a frame count of zero.
TAnimationData::TParseResult TAnimationData::Parse(std::span<const uint8_t> data, int width,
                                                   int height) {
    FFrameCount = 0;
    TByteReader reader(data);
    const int32_t count = static_cast<int32_t>(reader.U32());
    if (!reader.Ok() || count < 1 || count > MaxFrames || width < 0 || height < 0)
        return prFrameCount;
    const uint64_t strip = static_cast<uint64_t>(width) * height * count;
    // A frame has 13 table bytes: 2 sound, 1 duration, 8 branches, 2 exit. Testing for them first
    // keeps the unsigned subtraction from wrapping. Two 10 x 10 frames need 26 + 200 bytes here.
    if (reader.Remaining() < 13u * count || reader.Remaining() - 13u * count < strip)
        return prTooShort;
    if (reader.Remaining() - 13u * count > strip)
        return prTooLong;
    for (int f = 0; f < count; ++f)
        FSounds[f] = reader.U16();
    for (int f = 0; f < count; ++f)
        FDurations[f] = reader.U8();
    for (int f = 0; f < count; ++f) {
        for (TBranch& branch : FBranches[f]) {
            branch.Probability = reader.U8();
            branch.Target = reader.U8();
        }
    }
    for (int f = 0; f < count; ++f) {
        FExitBranches[f].Present = reader.U8();
        FExitBranches[f].Target = reader.U8();
    }
    FPixels = reader.Bytes(static_cast<size_t>(strip)).data();
    FWidth = width;
    FHeight = height;
    // Set before the range checks, which loop up to it, and cleared again if either fails.
    FFrameCount = count;
    const TParseResult result = !TargetsInRange()         ? prBranchTarget
                                : !ProbabilitiesInRange() ? prProbabilities
                                                          : prOk;
    if (result != prOk)
        FFrameCount = 0;
    return result;
}

// The count is returned unchecked, so it may be zero, negative or above MaxFrames.
std::optional<int32_t> TAnimationData::DeclaredFrameCount(std::span<const uint8_t> data) {
    TByteReader reader(data);
    const int32_t count = static_cast<int32_t>(reader.U32());
    if (!reader.Ok())
        return std::nullopt;
    return count;
}

bool TAnimationData::TargetsInRange() const {
    for (int f = 0; f < FFrameCount; ++f) {
        for (const TBranch& branch : FBranches[f]) {
            // A branch of probability 0 may hold any target.
            if (branch.Probability != 0 && branch.Target >= FFrameCount)
                return false;
        }
        if (FExitBranches[f].Present != 0 && FExitBranches[f].Target >= FFrameCount)
            return false;
    }
    return true;
}

bool TAnimationData::ProbabilitiesInRange() const {
    for (int f = 0; f < FFrameCount; ++f) {
        int sum = 0;
        for (const TBranch& branch : FBranches[f])
            sum += branch.Probability;
        if (sum > 100)
            return false;
    }
    return true;
}

QImage TAnimationData::FrameImage(int frame, const QVector<QRgb>& colours) const {
    QImage image(FWidth, FHeight, QImage::Format_Indexed8);
    image.setColorTable(colours);
    // QImage pads scan lines to 4 bytes and the strip interleaves the frames' rows, so each row is
    // copied separately.
    for (int row = 0; row < FHeight; ++row)
        std::memcpy(image.scanLine(row), FrameRow(frame, row), static_cast<size_t>(FWidth));
    return image;
}
