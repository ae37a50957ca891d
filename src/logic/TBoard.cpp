// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/TBoard.h"

#include <algorithm>

namespace {
// Holds the cells of a board and sets its geometry from a level. Reads and writes share one bounds
// test, against the whole table and not the level's columns and rows.
bool InTable(int c, int i) {
    return c >= 0 && c < TBoard::TableSize && i >= 0 && i < TBoard::TableSize;
}
} // namespace

TLevelSize LevelSize(int level) {
    // Level 1 gives 5 pictures on 6 by 6 cells, level 3 gives 9 on 10 by 10.
    const int pictures = 2 * std::clamp(level, 1, 3) + 3;
    return {pictures, pictures + 1, pictures + 1};
}

std::int32_t TBoard::At(int c, int i) const {
    return InTable(c, i) ? FTable[c][i] : 0;
}

void TBoard::Set(int c, int i, std::int32_t value) {
    if (InTable(c, i))
        FTable[c][i] = value;
}

void TBoard::Clear() {
    for (auto& column : FTable)
        column.fill(0);
}

// Changes the geometry only; the cells keep their values until Clear.
void TBoard::SetLevel(int level) {
    const TLevelSize size = LevelSize(level);
    PictureCount = size.PictureCount;
    ColumnCount = size.ColumnCount;
    RowCount = size.RowCount;
    CellWidth = Cell;
    CellHeight = Cell;
}
