// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The grid size of one difficulty level: N pictures on a square board of N + 1 columns and
// rows, the extra column and row carrying the Y and X numbers.
struct TLevelSize {
    int PictureCount;
    int ColumnCount;
    int RowCount;
};

// The board of one exercise kind: its geometry values and its 256 x 256 table of what stands
// in each cell (0 empty, k picture k, -1 erased, which reads like empty). Each kind keeps one
// board for the whole run, shared by all its windows, so a window that closes leaves the board
// to be overwritten by the next preparation. Touched only on the GUI thread.
struct TBoard {
    static constexpr int TableSize = 256;
    static constexpr int Cell = 33;

    int PictureCount = 0;
    int ColumnCount = 0;
    int RowCount = 0;
    int CellWidth = 0;
    int CellHeight = 0;

    // The entry of column c and second index i; what i means is the exercise's own choice.
    // Indices outside the table read 0 and write nothing, so a bad answer can never reach
    // outside the table.
    std::int32_t At(int c, int i) const;
    void Set(int c, int i, std::int32_t value);
    void Clear();
    // Takes N and the column and row counts of the level, and the cell size.
    void SetLevel(int level);

private:
    std::array<std::array<std::int32_t, TableSize>, TableSize> FTable{};
};

// The level table; levels outside 1 to 3 are taken as the nearest level.
TLevelSize LevelSize(int level);
