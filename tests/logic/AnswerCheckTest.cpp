// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/AnswerCheck.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string_view>

void PrintTo(TVerdict verdict, std::ostream* out) {
    const char* const names[] = {"NotChecked", "Right", "Wrong", "NotANumber"};
    *out << names[static_cast<int>(verdict)];
}

namespace {

constexpr TVerdict R = TVerdict::Right;
constexpr TVerdict W = TVerdict::Wrong;
constexpr TVerdict NaN = TVerdict::NotANumber;
constexpr TVerdict Unchecked = TVerdict::NotChecked;

enum class TSecondIndex { RowFromTop, Y };

// A board drawn as it shows, top row first: '.' an empty cell, a digit the picture standing
// there; the left column and the bottom row are the number column and row. The board is
// square, with one picture per picture row, as every level is; the second index is either
// exercise's.
TBoard Drawn(std::initializer_list<std::string_view> drawing, TSecondIndex index) {
    TBoard board;
    const int size = static_cast<int>(drawing.size());
    board.PictureCount = size - 1;
    board.ColumnCount = size;
    board.RowCount = size;
    int r = 0;
    for (std::string_view line : drawing) {
        int c = 0;
        for (const char cell : line) {
            if (cell == ' ')
                continue;
            if (cell != '.')
                board.Set(c, index == TSecondIndex::Y ? size - 1 - r : r, cell - '0');
            ++c;
        }
        ++r;
    }
    return board;
}

// Picture 1 at (1, 2), picture 2 at (2, 2), picture 3 at (3, 1).
const std::initializer_list<std::string_view> ThreePictures = {
    ". . . .",
    ". 1 2 .",
    ". . . 3",
    ". . . .",
};

struct TCase {
    const char* Name;
    std::vector<TAnswerRow> Answers;
    std::vector<TVerdict> Verdicts;
    int WrongRows;
};

void ExpectChecks(std::vector<TVerdict> (*check)(const TBoard&, std::span<const TAnswerRow>),
                  const TBoard& board, const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TVerdict> verdicts = check(board, c.Answers);
        EXPECT_EQ(verdicts, c.Verdicts);
        EXPECT_EQ(WrongRows(verdicts), c.WrongRows);
    }
}

TEST(CoordinatesCheck, JudgesEachRowByTheCellOfItsPicture) {
    const TBoard board = Drawn(ThreePictures, TSecondIndex::RowFromTop);
    const std::vector<TCase> cases = {
        {"all right", {{"1", "2"}, {"2", "2"}, {"3", "1"}}, {R, R, R}, 0},
        {"right X, wrong Y", {{"1", "3"}, {"2", "2"}, {"3", "1"}}, {W, R, R}, 1},
        {"left at zero", {{"0", "0"}, {"0", "0"}, {"0", "0"}}, {W, W, W}, 3},
        {"swapped, right only where X = Y", {{"2", "1"}, {"2", "2"}, {"1", "3"}}, {W, R, W}, 2},
        {"the platform's number forms", {{" 1", "+2"}, {"$2", "0x2"}, {"x3", "001"}}, {R, R, R}, 0},
        {"the Y of a wrong X is not read", {{"2", "abc"}, {"2", "2"}, {"3", ""}}, {W, R, NaN}, 2},
        {"letters in a Y that is read stop the check",
         {{"1", "abc"}, {"2", "2"}, {"3", "1"}},
         {NaN, Unchecked, Unchecked},
         3},
        {"letters in an X stop the check",
         {{"1", "2"}, {"два", "2"}, {"3", "1"}},
         {R, NaN, Unchecked},
         2},
        {"an empty text is no number",
         {{"", "2"}, {"2", "2"}, {"3", "1"}},
         {NaN, Unchecked, Unchecked},
         3},
        {"a fraction and a trailing blank are no numbers",
         {{"1", "2 "}, {"2.0", "2"}, {"3", "1"}},
         {NaN, Unchecked, Unchecked},
         3},
        {"a row the grid lacks reads as empty", {{"1", "2"}, {"2", "2"}}, {R, R, NaN}, 1},
    };
    ExpectChecks(CheckCoordinates, board, cases);
}

// With its picture nowhere on the board a row is wrong before any of its texts is read.
TEST(CoordinatesCheck, ARowWhosePictureIsNotOnTheBoardIsWrongUnread) {
    const TBoard board =
        Drawn({". . . .", ". . . .", ". . . 3", ". . . ."}, TSecondIndex::RowFromTop);
    ExpectChecks(CheckCoordinates, board,
                 {{"texts unread", {{"abc", ""}, {"", "x"}, {"3", "1"}}, {W, W, R}, 2}});
}

TEST(PlacementCheck, JudgesEachRowByWhatStandsInTheCellItNames) {
    const TBoard board = Drawn(ThreePictures, TSecondIndex::Y);
    const std::vector<TCase> cases = {
        {"all placed", {{"1", "2"}, {"2", "2"}, {"3", "1"}}, {R, R, R}, 0},
        {"a picture in another cell", {{"1", "3"}, {"2", "2"}, {"3", "1"}}, {W, R, R}, 1},
        {"the number row and column hold no picture",
         {{"0", "0"}, {"1", "0"}, {"0", "1"}},
         {W, W, W},
         3},
        {"cells outside the table", {{"300", "2"}, {"-1", "-1"}, {"$7FFFFFFF", "1"}}, {W, W, W}, 3},
        // The scan ends without a verdict of that row; it and the rows after count as wrong.
        {"letters in a Y", {{"1", "2"}, {"2", "abc"}, {"3", "1"}}, {R, NaN, Unchecked}, 2},
        {"letters in an X", {{"1", "2"}, {"2", "2"}, {"c", "1"}}, {R, R, NaN}, 1},
    };
    ExpectChecks(CheckPlacement, board, cases);
}

TEST(PlacementCheck, APictureMissingOrErasedIsWrong) {
    TBoard board = Drawn({". . . .", ". 1 . .", ". . . 3", ". . . ."}, TSecondIndex::Y);
    board.Set(3, 1, -1);
    ExpectChecks(CheckPlacement, board,
                 {{"2 missing, 3 erased", {{"1", "2"}, {"2", "2"}, {"3", "1"}}, {R, W, W}, 2}});
}

// The child is sent to the first text that is no number, even one the check never read.
TEST(FirstNotANumber, IsTheFirstSuchTextRowByRowXBeforeY) {
    const struct {
        std::vector<TAnswerRow> Answers;
        std::optional<TAnswerCell> Cell;
    } cases[] = {
        {{{"1", "2"}, {"$3", "-4"}}, std::nullopt},
        {{{"1", "abc"}, {"", "2"}}, TAnswerCell{1, 0}},
        {{{"1", "2"}, {"", "x"}}, TAnswerCell{0, 1}},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto cell = FirstNotANumber(c.Answers);
        ASSERT_EQ(cell.has_value(), c.Cell.has_value());
        if (cell)
            EXPECT_EQ(*cell, *c.Cell) << cell->Column << ", " << cell->Row;
    }
}

} // namespace
