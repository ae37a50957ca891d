// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

// The shape of a picture as a list of rectangles: per row, from the top, each maximal run of
// opaque pixels from left to right becomes one rectangle of height 1. The list is the contract
// between the pictures and the windows they shape; a QRegion is made from it in one step.
//
// The buffer grows in steps of 1000 rectangles and keeps its room across Clear(), so a caller
// that shapes frame after frame (the animation engine) allocates only while its largest frame
// is still unseen. Not thread-safe: one owner at a time.
class TOpaqueRunList {
public:
    static constexpr int GrowBy = 1000;

    TOpaqueRunList();

    void Clear() { FCount = 0; }
    int Count() const { return FCount; }
    int Capacity() const { return static_cast<int>(FRects.size()); }
    const QRect* Rects() const { return FRects.data(); }

    // One row of 8-bit palette indices; pixels equal to transparentIndex are cut away.
    void AddIndexedRow(const uint8_t* row, int width, int y, uint8_t transparentIndex);
    // One row of 1-bit pixels, most significant bit first; bits equal to transparentBit are cut
    // (none when it is neither 0 nor 1).
    void AddMonoRow(const uint8_t* row, int width, int y, int transparentBit);
    // The same with the least significant bit first.
    void AddMonoLsbRow(const uint8_t* row, int width, int y, int transparentBit);
    // One row of 32-bit pixels; pixels whose colour (alpha ignored) equals rgb are cut away.
    void AddRgb32Row(const uint32_t* row, int width, int y, uint32_t rgb);

    // All rows of an 8-bit picture whose rows lie stride bytes apart.
    void AddIndexedPicture(const uint8_t* pixels, int width, int height, int stride,
                           uint8_t transparentIndex);

    QRegion ToRegion() const;

private:
    void Add(int x0, int x1, int y);
    template <typename TIsCut> void AddRuns(int width, int y, TIsCut isCut);
    // Where the scan of one row stands between chunks of 64 pixels.
    struct TRowScan {
        int Start = 0;
        uint64_t Carry = 0; // 1 when the pixel left of the next chunk is opaque
    };
    void AddChunkRuns(uint64_t opaque, int base, int y, TRowScan& scan);
    void FinishRow(int width, int y, const TRowScan& scan);

    // All of FRects is room; the first FCount hold rectangles.
    std::vector<QRect> FRects;
    int FCount = 0;
};
