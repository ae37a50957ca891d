// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/Stickers.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <algorithm>
#include <array>

namespace Stickers {

bool Earned(const std::vector<TCheckRecord>& records, int errors, int attempt) {
    if (errors != 0)
        return false;
    // The board's earlier checks are the last attempt - 1 records, all of one window.
    const auto earlier = std::min<size_t>(records.size(), size_t(std::max(attempt - 1, 0)));
    // With attempt 3 the last two records are looked at; with attempt 1 the range is empty and the
    // answer is true.
    return std::none_of(records.end() - earlier, records.end(),
                        [](const TCheckRecord& r) { return r.Sticker != 0; });
}

TChoice Choose(const std::vector<TCheckRecord>& records, const TCellGroups& cells,
               const TRandom& random) {
    // Indexed by picture number, so element 0 stays unused and the search for the minimum starts
    // at 1.
    std::array<int, Count + 1> uses{};
    QSet<QPoint> taken;
    for (const TCheckRecord& r : records) {
        // The bounds protect the array: RecordLine::Parse lets sticker numbers up to 255 through.
        if (r.Sticker >= 1 && r.Sticker <= Count)
            ++uses[r.Sticker];
        if (r.Cell)
            taken.insert(*r.Cell);
    }
    const int fewest = *std::min_element(uses.begin() + 1, uses.end());
    std::vector<int> pictures;
    for (int k = 1; k <= Count; ++k)
        if (uses[k] == fewest)
            pictures.push_back(k);
    // The list is never empty, since at least one picture has the lowest count, so random gets a
    // bound of at least 1.
    TChoice choice{pictures[random(int(pictures.size()))], std::nullopt};

    for (const std::vector<QPoint>& group : cells) {
        std::vector<QPoint> free;
        for (const QPoint cell : group)
            if (!taken.contains(cell))
                free.push_back(cell);
        // Random is called only for a group with a free cell, and the break keeps later groups in
        // reserve. If no group has one, the choice keeps its picture and no cell.
        if (!free.empty()) {
            choice.Cell = free[random(int(free.size()))];
            break;
        }
    }
    return choice;
}

QString Where(QPoint cell) {
    return QCoreApplication::translate("Stickers", "Твоя наклейка — в клетке (%1; %2).")
        .arg(cell.x())
        .arg(cell.y());
}

} // namespace Stickers
