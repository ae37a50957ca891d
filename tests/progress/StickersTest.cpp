// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/Stickers.h"

#include "ProgressFixtures.h"
#include "progress/TProgress.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Always the first of the choices: the tests say which choices there were.
int First(int) {
    return 0;
}

TEST(StickersTest, OnlyAFaultlessCheckOfABoardWithoutOneEarnsASticker) {
    struct Case {
        const char* what;
        std::vector<TCheckRecord> before;
        int errors;
        int attempt;
        bool earned;
    };
    // The attempt number tells which earlier records belong to this board. After one rewarded
    // record, attempt 2 is the same board and earns nothing, while attempt 1 starts a new board
    // and earns. In the last case attempt 5 has only one record behind it, so the search back must
    // stop at the start of the records.
    const Case cases[] = {
        {"a first faultless check", {}, 0, 1, true},
        {"a check with errors", {}, 2, 1, false},
        {"faultless after errors on the board", {Check(2, 1, 1, 2)}, 0, 2, true},
        {"the same board checked again", {Check(2, 1, 1, 0, 4)}, 0, 2, false},
        {"again after a change", {Check(2, 1, 1, 0, 4), Check(2, 1, 1, 1, 0, {}, 2)}, 0, 3, false},
        {"a new board after a rewarded one", {Check(2, 1, 1, 0, 4)}, 0, 1, true},
        {"more checks than records (emptied meanwhile)", {Check(2, 1, 1, 2)}, 0, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stickers::Earned(c.before, c.errors, c.attempt), c.earned) << c.what;
}

TEST(StickersTest, ThePictureIsOneUsedLeastAndTheCellOneNotTakenOfTheBestGroup) {
    const Stickers::TCellGroups cells = {{QPoint(1, 1), QPoint(2, 1)}, {QPoint(3, 3)}};
    std::vector<TCheckRecord> records;
    QSet<int> pictures;
    std::vector<QPoint> placed;
    // Two rounds more than there are pictures, so the choice also has to work once every picture
    // has been used.
    for (int k = 0; k < Stickers::Count + 2; ++k) {
        const Stickers::TChoice choice = Stickers::Choose(records, cells, First);
        pictures.insert(choice.Sticker);
        if (choice.Cell)
            placed.push_back(*choice.Cell);
        // The choice goes back into the records, which are all that tells the next round what is
        // used and taken.
        records.push_back(Check(2, 1, 1, 0, choice.Sticker, choice.Cell));
    }
    EXPECT_EQ(pictures.size(), Stickers::Count) << "every picture before any comes twice";
    // First takes the first free cell of a group, so the order of the placed cells shows the order
    // of the groups; later rounds add nothing here.
    EXPECT_EQ(placed, (std::vector<QPoint>{QPoint(1, 1), QPoint(2, 1), QPoint(3, 3)}))
        << "the second group only once the first is full, then no cell";
    // With no groups of cells a picture is still chosen, and only the cell stays empty.
    EXPECT_TRUE(Stickers::Choose(records, {}, First).Sticker >= 1) << "counted on an unknown grid";
    EXPECT_FALSE(Stickers::Choose(records, {}, First).Cell);
}

TEST(StickersTest, TheRandomSourceOnlyEverChoosesAmongWhatIsFree) {
    const Stickers::TCellGroups cells = {{QPoint(1, 1), QPoint(2, 1), QPoint(5, 5)}};
    const std::vector<TCheckRecord> records = {Check(2, 1, 1, 0, 1, QPoint(2, 1)),
                                               Check(2, 1, 1, 0, 2, QPoint(1, 1))};
    std::vector<int> bounds;
    // The source is given a bound and answers from 0 to bound - 1; this one takes the last choice
    // and notes each bound.
    const Stickers::TChoice choice = Stickers::Choose(records, cells, [&](int bound) {
        bounds.push_back(bound);
        return bound - 1;
    });
    // The picture is drawn before the cell. Pictures 1 and 2 are used once, which leaves Count - 2
    // unused ones, and two of the three cells are taken, which leaves 1.
    EXPECT_EQ(bounds, (std::vector<int>{Stickers::Count - 2, 1}));
    EXPECT_EQ(choice.Sticker, Stickers::Count);
    EXPECT_EQ(choice.Cell, QPoint(5, 5));
}

TEST(StickersTest, TheWordsNameTheCellAsTheAxesDo) {
    EXPECT_EQ(Stickers::Where(QPoint(17, 9)), QStringLiteral("Твоя наклейка — в клетке (17; 9)."));
}

// The whole road: checks recorded with what they earned, kept, and emptied.
TEST(StickersTest, ProgressRecordsChecksWithTheirStickersAndKeepsThem) {
    QTemporaryDir temp;
    QStringList warnings;
    // All three TProgress objects below write to this one list, so the last check covers every one
    // of them.
    const auto warn = [&](const QString& line) { warnings << line; };
    const QDateTime noon(QDate(2027, 1, 2), QTime(12, 0));
    {
        TProgress progress(temp.path(), warn, First);
        progress.Load();
        progress.SetCells({{QPoint(4, 4), QPoint(5, 5)}});
        int changes = 0;
        progress.OnChange = [&] { ++changes; };
        EXPECT_EQ(progress.Record({1, 5, 0, 30, 1}, 1, noon).Cell, QPoint(4, 4));
        EXPECT_EQ(progress.Record({1, 5, 0, 35, 2}, 1, noon).Sticker, 0) << "the same board";
        EXPECT_EQ(progress.Record({2, 7, 1, 20, 1}, 2, noon).Sticker, 0);
        // The board's first check had an error and earned nothing, so its second, faultless one
        // does. Cell (4, 4) is taken by now, which leaves (5, 5).
        const TCheckRecord& last = progress.Record({2, 7, 0, 50, 2}, 2, noon);
        EXPECT_EQ(last.Cell, QPoint(5, 5));
        EXPECT_EQ(last.Level, 2);
        EXPECT_EQ(last.Seconds, 50);
        // Every recorded check reports a change, the two without a sticker too.
        EXPECT_EQ(changes, 4);
    }
    TProgress again(temp.path(), warn, First);
    again.Load();
    ASSERT_EQ(again.Records().size(), 4u);
    EXPECT_EQ(again.Records()[3].Cell, QPoint(5, 5));
    again.Clear();
    EXPECT_TRUE(again.Records().empty());
    // A third object reads the folder afresh, which shows that clearing reached the disk and not
    // just the memory of the one before.
    TProgress emptied(temp.path(), warn, First);
    emptied.Load();
    EXPECT_TRUE(emptied.Records().empty());
    EXPECT_TRUE(warnings.isEmpty());
}

} // namespace
