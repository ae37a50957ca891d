// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QPoint>
#include <functional>
#include <optional>
#include <vector>

// The stickers a child collects: one for each board found faultless, a picture of the set the
// art tool draws, put on a cell of the menu's grid that no sticker has taken yet.
namespace Stickers {

// How many pictures the set has; the art tool draws stickers/1.png to stickers/<Count>.png.
constexpr int Count = 14;

// A random whole number from 0 to below the bound.
using TRandom = std::function<int(int bound)>;

struct TChoice {
    int Sticker = 0;
    std::optional<QPoint> Cell;
};

// Whether the check earns a sticker: it found no error on a board that has not earned one yet.
// The board's earlier checks are the records since its first check.
bool Earned(const std::vector<TCheckRecord>& records, int errors, int attempt);

// The cells a sticker may take, in groups, the best first; none when the grid is unknown.
using TCellGroups = std::vector<std::vector<QPoint>>;

// The picture used least so far, and a cell of the first group that still has one no placed
// sticker has taken; no cell when the grid is full or unknown. Ties are broken at random.
TChoice Choose(const std::vector<TCheckRecord>& records, const TCellGroups& cells,
               const TRandom& random);

// The text after the praise that says where the sticker went.
QString Where(QPoint cell);

} // namespace Stickers
