// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QDateTime>
#include <vector>

// A record of a check made on the given day of January 2027 at noon, three hours east of UTC.
inline TCheckRecord Check(int day, int exercise, int level, int errors, int sticker = 0,
                          std::optional<QPoint> cell = std::nullopt, int attempt = 1) {
    const QDateTime when(QDate(2027, 1, day), QTime(12, 0), Qt::OffsetFromUTC, 3 * 3600);
    return {when, exercise, level, 5 + 2 * (level - 1), errors, 40, attempt, sticker, cell};
}

// First checks at one level, faultless (0) or with that many errors, in order.
inline std::vector<TCheckRecord> Boards(int level, std::initializer_list<int> errors) {
    std::vector<TCheckRecord> records;
    for (const int e : errors)
        records.push_back(Check(2, 1, level, e, e == 0 ? 1 : 0));
    return records;
}
