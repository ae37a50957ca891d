// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/DailyProgress.h"

#include "ProgressFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyProgressTest, CountsFaultlessBoardsAndErrorsPerDayAndExercise) {
    const std::vector<TCheckRecord> records = {
        Check(1, 1, 1, 0, 1, QPoint(1, 1)), // before the chart's days
        Check(3, 1, 1, 2),
        Check(3, 1, 1, 0, 2, QPoint(1, 2), 2),
        Check(3, 2, 2, 0, 3),
        Check(3, 2, 2, 0, 0, {}, 2), // the same board again: no new faultless board
        Check(5, 2, 3, 4),
        Check(5, 2, 3, 1, 0, {}, 2),
    };
    const TProgressSummary summary = SummariseProgress(records, QDate(2027, 1, 5), 4);
    const std::vector<TDayProgress> days = {
        {QDate(2027, 1, 2), {0, 0}, {0, 0}},
        {QDate(2027, 1, 3), {1, 1}, {2, 0}},
        {QDate(2027, 1, 4), {0, 0}, {0, 0}},
        {QDate(2027, 1, 5), {0, 0}, {0, 5}},
    };
    EXPECT_EQ(summary.Days, days);
    EXPECT_EQ(summary.Stickers, 3) << "every sticker counts, the older ones too";
}

// A check's day is its day where the child plays, whatever zone the record was written in.
TEST(DailyProgressTest, ADayIsTheLocalDateOfTheCheck) {
    TCheckRecord late = Check(3, 1, 1, 1);
    late.When = QDateTime(QDate(2027, 1, 3), QTime(23, 30), Qt::LocalTime);
    late.When = late.When.toOffsetFromUtc(late.When.offsetFromUtc() + 5 * 3600);
    const TProgressSummary summary = SummariseProgress({late}, QDate(2027, 1, 4), 2);
    EXPECT_EQ(summary.Days[0].Errors[0], 1);
}

} // namespace
