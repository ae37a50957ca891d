#include "actor/TOpaqueRunList.h"

TOpaqueRunList::TOpaqueRunList() {
    FRects.reserve(GrowBy);
}

inline void TOpaqueRunList::Add(int x0, int x1, int y) {
    if (FRects.size() == FRects.capacity())
        FRects.reserve(FRects.capacity() + GrowBy);
    FRects.emplace_back(x0, y, x1 - x0, 1);
}

// The one run rule for every pixel format: skip the transparent stretch, then measure the
// opaque one; isCut(x) reads pixel x.
template <typename TIsCut> inline void TOpaqueRunList::AddRuns(int width, int y, TIsCut isCut) {
    int x = 0;
    while (x < width) {
        while (x < width && isCut(x))
            ++x;
        if (x == width)
            break;
        const int start = x;
        while (x < width && !isCut(x))
            ++x;
        Add(start, x, y);
    }
}

void TOpaqueRunList::AddIndexedRow(const uint8_t* row, int width, int y, uint8_t transparentIndex) {
    AddRuns(width, y, [=](int x) { return row[x] == transparentIndex; });
}

void TOpaqueRunList::AddMonoRow(const uint8_t* row, int width, int y, int transparentBit) {
    const int cut = transparentBit & 1;
    AddRuns(width, y, [=](int x) { return ((row[x >> 3] >> (7 - (x & 7))) & 1) == cut; });
}

void TOpaqueRunList::AddMonoLsbRow(const uint8_t* row, int width, int y, int transparentBit) {
    const int cut = transparentBit & 1;
    AddRuns(width, y, [=](int x) { return ((row[x >> 3] >> (x & 7)) & 1) == cut; });
}

void TOpaqueRunList::AddRgb32Row(const uint32_t* row, int width, int y, uint32_t rgb) {
    const uint32_t key = rgb & 0xFFFFFFu;
    AddRuns(width, y, [=](int x) { return (row[x] & 0xFFFFFFu) == key; });
}

void TOpaqueRunList::AddIndexedPicture(const uint8_t* pixels, int width, int height, int stride,
                                       uint8_t transparentIndex) {
    for (int y = 0; y < height; ++y)
        AddIndexedRow(pixels + static_cast<ptrdiff_t>(y) * stride, width, y, transparentIndex);
}

QRegion TOpaqueRunList::ToRegion() const {
    QRegion region;
    if (!FRects.empty())
        region.setRects(FRects.data(), Count());
    return region;
}
