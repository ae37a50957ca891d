// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/LevelNudge.h"

#include "ProgressFixtures.h"

#include <gtest/gtest.h>

namespace {

// Checks which runs of boards lead to a suggestion of another level, and how that suggestion is
// worded. Each case lists its records oldest first, hands them to LevelNudge::Suggested and
// compares the answer with the expected level, where 0 means no suggestion. Join puts one history
// after another, so that a case can change level midway or slip rechecks in between first checks.
std::vector<TCheckRecord> Join(std::vector<TCheckRecord> a, const std::vector<TCheckRecord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LevelNudgeTest, ThreeBoardsInARowAtOneLevelSuggestTheNextOne) {
    struct Case {
        const char* what;
        std::vector<TCheckRecord> records;
        int suggested;
    };
    // A streak speaks at three boards and again at six: four faultless boards at level 1 give 0,
    // six give 2 once more. How many errors a board has does not matter, so 2, 1 and 4 make a
    // streak.
    const Case cases[] = {
        {"nothing yet", {}, 0},
        {"two faultless", Boards(1, {0, 0}), 0},
        {"three faultless at easy", Boards(1, {0, 0, 0}), 2},
        {"three faultless at normal", Boards(2, {0, 0, 0}), 3},
        {"none is harder than hard", Boards(3, {0, 0, 0}), 0},
        {"a fourth says nothing again", Boards(1, {0, 0, 0, 0}), 0},
        {"the sixth says it again", Boards(1, {0, 0, 0, 0, 0, 0}), 2},
        {"an error breaks the streak", Boards(1, {0, 0, 1, 0, 0}), 0},
        {"another level breaks it", Join(Boards(1, {0, 0}), Boards(2, {0})), 0},
        {"three with errors at hard", Boards(3, {2, 1, 4}), 2},
        {"three with errors at normal", Boards(2, {1, 1, 1}), 1},
        {"none is easier than easy", Boards(1, {1, 1, 1}), 0},
        {"a faultless board breaks the errors", Boards(2, {1, 0, 1, 1}), 0},
        // A board counts by its first check; fixing it afterwards neither adds nor breaks.
        {"a recheck in between",
         Join(Boards(1, {0, 0}), {Check(2, 1, 1, 0, 0, {}, 2), Boards(1, {0})[0]}), 2},
        {"a board fixed after errors", Join(Boards(2, {1, 1, 1}), {Check(2, 1, 2, 0, 1, {}, 2)}),
         0},
        {"the errors of one board's rechecks",
         Join(Boards(2, {1}), {Check(2, 1, 2, 1, 0, {}, 2), Check(2, 1, 2, 1, 0, {}, 3)}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelNudge::Suggested(c.records), c.suggested) << c.what;
}

// The suggested level comes first and the current one second; comparing them picks the opening, so
// level 2 is praise from 1 and comfort from 3.
TEST(LevelNudgeTest, TheWordsNameTheLevelAsTheDifficultyDialogDoes) {
    EXPECT_EQ(LevelNudge::Text(2, 1), QStringLiteral("Здорово! Попробуй уровень «Нормально»."));
    EXPECT_EQ(LevelNudge::Text(3, 2), QStringLiteral("Здорово! Попробуй уровень «Сложно»."));
    EXPECT_EQ(LevelNudge::Text(1, 2), QStringLiteral("Если трудно, попробуй уровень «Легко»."));
    EXPECT_EQ(LevelNudge::Text(2, 3), QStringLiteral("Если трудно, попробуй уровень «Нормально»."));
}

} // namespace
