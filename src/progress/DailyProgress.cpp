// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/DailyProgress.h"

// Sorts check records into one slot per day in a single pass, the slots being made first so that a
// day's offset from the first one is its index. With days = 7, slot 0 is six days ago and slot 6
// is today.
TProgressSummary SummariseProgress(const std::vector<TCheckRecord>& records, QDate today,
                                   int days) {
    TProgressSummary summary;
    const QDate first = today.addDays(1 - days);
    for (int k = 0; k < days; ++k)
        summary.Days.push_back({first.addDays(k), {}, {}});
    for (const TCheckRecord& r : records) {
        // Counted before the date test, so stickers from outside the window are in the total too.
        if (r.Sticker != 0)
            ++summary.Stickers;
        const qint64 day = first.daysTo(r.When.toLocalTime().date());
        if (day < 0 || day >= days)
            continue;
        TDayProgress& slot = summary.Days[size_t(day)];
        const size_t exercise = r.Exercise == 2 ? 1 : 0;
        if (r.Errors == 0 && r.Sticker != 0)
            ++slot.Faultless[exercise];
        slot.Errors[exercise] += r.Errors;
    }
    return summary;
}
