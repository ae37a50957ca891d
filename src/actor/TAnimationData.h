// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The decoded content of an animation resource, read and checked: per frame its sound,
// duration, four random branches and exit branch, and the frame strip of pixels (H rows, each
// holding that row of frame 0, then of frame 1, and so on).
//
// Parse refuses data that would make a player read outside its tables: a frame count outside
// 1..256, fewer or more bytes than the tables and the strip need, branch or exit targets
// beyond the last frame, or branch probabilities adding up to more than 100. The pixels are not
// copied: they stay valid while the parsed bytes do. Not thread-safe.
class TAnimationData {
public:
    static constexpr int MaxFrames = 256;
    static constexpr int BranchCount = 4;

    struct TBranch {
        uint8_t Probability; // percent
        uint8_t Target;
    };
    struct TExitBranch {
        uint8_t Present; // non-zero when the frame has an exit branch
        uint8_t Target;
    };
    static_assert(sizeof(TBranch) == 2 && sizeof(TExitBranch) == 2);

    // The most bytes one animation may hold, whatever its frames declare: 16 frames of
    // 2048 x 2048, or 256 of 512 x 512.
    static constexpr size_t MaxBytes = size_t(64) << 20;

    enum TParseResult {
        prOk,
        prFrameCount,
        prTooShort,
        prBranchTarget,
        prProbabilities,
        prTooLong // more bytes than the tables and the strip
    };

    TParseResult Parse(std::span<const uint8_t> data, int width, int height);

    // The exact size of valid data of count frames of width x height.
    static uint64_t Size(int count, int width, int height) {
        return 4 + 13 * static_cast<uint64_t>(count) +
               static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * count;
    }
    // The frame count that data begins with, when it holds the 4 bytes.
    static std::optional<int32_t> DeclaredFrameCount(std::span<const uint8_t> data);

    int FrameCount() const { return FFrameCount; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    uint16_t Sound(int frame) const { return FSounds[frame]; }
    uint8_t Duration(int frame) const { return FDurations[frame]; }
    TBranch Branch(int frame, int index) const { return FBranches[frame][index]; }
    TExitBranch ExitBranch(int frame) const { return FExitBranches[frame]; }
    const uint8_t* FramePixels() const { return FPixels; }
    size_t StripStride() const { return static_cast<size_t>(FFrameCount) * FWidth; }
    const uint8_t* FrameRow(int frame, int row) const {
        return FPixels + row * StripStride() + static_cast<size_t>(frame) * FWidth;
    }

    // One frame as an 8-bit picture with the given colour table.
    QImage FrameImage(int frame, const QVector<QRgb>& colours) const;

private:
    bool TargetsInRange() const;
    bool ProbabilitiesInRange() const;

    int FFrameCount = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::array<uint16_t, MaxFrames> FSounds{};
    std::array<uint8_t, MaxFrames> FDurations{};
    std::array<std::array<TBranch, BranchCount>, MaxFrames> FBranches{};
    std::array<TExitBranch, MaxFrames> FExitBranches{};
    const uint8_t* FPixels = nullptr;
};
