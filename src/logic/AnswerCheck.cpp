// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/AnswerCheck.h"

#include "logic/StrToInt.h"

#include <algorithm>

namespace {
TAnswerRow RowOf(std::span<const TAnswerRow> answers, int row) {
    return row < static_cast<int>(answers.size()) ? answers[row] : TAnswerRow{};
}

struct TBoardCell {
    int Column;
    int Row;
};

// Picture k's cell on a board whose second index is the row from the top, searched column by
// column over the whole addressed range, the number row and column included.
std::optional<TBoardCell> CellOf(const TBoard& board, int k) {
    for (int c = 0; c <= board.ColumnCount; ++c)
        for (int r = 0; r <= board.RowCount; ++r)
            if (board.At(c, r) == k)
                return TBoardCell{c, r};
    return std::nullopt;
}

TVerdict CheckCoordinatesRow(const TBoard& board, int picture, const TAnswerRow& answer) {
    const auto cell = CellOf(board, picture);
    if (!cell)
        return TVerdict::Wrong;
    const auto x = TryStrToInt(answer.X);
    if (!x)
        return TVerdict::NotANumber;
    if (*x != cell->Column)
        return TVerdict::Wrong;
    const auto y = TryStrToInt(answer.Y);
    if (!y)
        return TVerdict::NotANumber;
    return *y == board.RowCount - 1 - cell->Row ? TVerdict::Right : TVerdict::Wrong;
}

TVerdict CheckPlacementRow(const TBoard& board, int picture, const TAnswerRow& answer) {
    // Y is read first; once it fails, X is not read at all.
    const auto y = TryStrToInt(answer.Y);
    const auto x = y ? TryStrToInt(answer.X) : std::nullopt;
    if (!x || !y)
        return TVerdict::NotANumber;
    return board.At(*x, *y) == picture ? TVerdict::Right : TVerdict::Wrong;
}

// Rows are checked in order until one holds a text that is no number; the rest stay unchecked.
template <typename RowCheck>
std::vector<TVerdict> CheckRows(const TBoard& board, std::span<const TAnswerRow> answers,
                                RowCheck check) {
    std::vector<TVerdict> verdicts(std::max(board.PictureCount, 0), TVerdict::NotChecked);
    for (int row = 0; row < board.PictureCount; ++row) {
        verdicts[row] = check(board, row + 1, RowOf(answers, row));
        if (verdicts[row] == TVerdict::NotANumber)
            break;
    }
    return verdicts;
}
} // namespace

std::vector<TVerdict> CheckCoordinates(const TBoard& board, std::span<const TAnswerRow> answers) {
    return CheckRows(board, answers, CheckCoordinatesRow);
}

std::vector<TVerdict> CheckPlacement(const TBoard& board, std::span<const TAnswerRow> answers) {
    return CheckRows(board, answers, CheckPlacementRow);
}

int WrongRows(std::span<const TVerdict> verdicts) {
    return static_cast<int>(std::count_if(verdicts.begin(), verdicts.end(),
                                          [](TVerdict v) { return v != TVerdict::Right; }));
}

bool StoppedAtNotANumber(std::span<const TVerdict> verdicts) {
    return std::find(verdicts.begin(), verdicts.end(), TVerdict::NotANumber) != verdicts.end();
}

std::optional<TAnswerCell> FirstNotANumber(std::span<const TAnswerRow> answers) {
    for (int row = 0; row < static_cast<int>(answers.size()); ++row) {
        if (!TryStrToInt(answers[row].X))
            return TAnswerCell{0, row};
        if (!TryStrToInt(answers[row].Y))
            return TAnswerCell{1, row};
    }
    return std::nullopt;
}
