// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/TBoard.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

// What a check says of one answer row.
enum class TVerdict {
    // The check ended before it came to this row.
    NotChecked,
    Right,
    Wrong,
    // A text the check had to read is no whole number; the check ends with this row.
    NotANumber,
};

// The texts of one answer-grid row: X in the first column, Y in the second.
struct TAnswerRow {
    QString X;
    QString Y;
};

// A cell of the answer grid.
struct TAnswerCell {
    int Column;
    int Row;
    bool operator==(const TAnswerCell&) const = default;
};

// The check of "Поставь координаты", on its board whose second index is the row from the top:
// row i is right when it gives the X and Y of the cell that holds picture i + 1. The Y text is
// read only when the X is right, so letters in the Y of a wrong X stop nothing. One verdict per
// picture of the board; a row missing from answers reads as empty texts.
std::vector<TVerdict> CheckCoordinates(const TBoard& board, std::span<const TAnswerRow> answers);

// The check of "Расставь картинки", on its board whose second index is Y: row i is right when
// picture i + 1 stands in the cell the row names. One verdict per picture of the board, as above.
std::vector<TVerdict> CheckPlacement(const TBoard& board, std::span<const TAnswerRow> answers);

// The rows a check does not find right, those it never reached included: the outcome told to
// the child.
int WrongRows(std::span<const TVerdict> verdicts);
bool StoppedAtNotANumber(std::span<const TVerdict> verdicts);

// The first text, row by row and X before Y, that is no whole number: where the child is sent
// to mend, even when the check never read it.
std::optional<TAnswerCell> FirstNotANumber(std::span<const TAnswerRow> answers);
