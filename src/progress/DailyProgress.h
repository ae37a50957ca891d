// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QDate>
#include <array>
#include <vector>

// What the grown-ups' chart shows of one day: per exercise (index 0 "Поставь координаты",
// 1 "Расставь картинки") the boards found faultless, which are the stickers earned, and the
// wrong rows of every check.
struct TDayProgress {
    QDate Day;
    std::array<int, 2> Faultless{};
    std::array<int, 2> Errors{};

    bool operator==(const TDayProgress&) const = default;
};

// The chart's figures: every day of the last days up to today, oldest first, by the local date
// of each check, the days without checks included; and the stickers collected in all.
struct TProgressSummary {
    std::vector<TDayProgress> Days;
    int Stickers = 0;
};

TProgressSummary SummariseProgress(const std::vector<TCheckRecord>& records, QDate today, int days);
