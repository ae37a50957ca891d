// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfOne.h"

#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "app/TExerciseHost.h"
#include "app/TImageList.h"
#include "widgets/TGridView.h"

#include <QPainter>

TBoard TfOne::Board;

TfOne::TfOne(TExerciseHost& host, QWidget* owner, TRandomSource& random)
    : TExerciseForm(host, owner, random, Board, tr("Поставь координаты")) {
    setObjectName("fOne");
    GridInput->SetColumnEditable(0, true);
    GridInput->SetColumnEditable(1, true);
    GridInput->OnCellClick = [this](int column, int row) { GridInputCellClick(column, row); };
    GridInput->OnCellEdited = [this](int column, int row) { GridInputCellEdited(column, row); };
    GridInput->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        GridInputKeyDown(key, shift);
    };
    connect(btnRestart, &QPushButton::clicked, this, &TfOne::btnRestartClick);
    connect(btnCheckErrors, &QPushButton::clicked, this, &TfOne::btnCheckErrorsClick);
    SetTabOrder({btnRestart, btnCheckErrors, GridInput});
    SetFocusOnOpen(GridInput);
}

// The grid outlives this part of the window: an editor still open commits itself when the
// window's children go, and must find no handler of ours then.
TfOne::~TfOne() {
    GridInput->OnCellClick = nullptr;
    GridInput->OnCellEdited = nullptr;
    GridInput->OnKeyDown = nullptr;
}

QString TfOne::TaskText() {
    return tr("Найди, где стоит каждая картинка: сначала X, потом Y.");
}

QString TfOne::NextStepText() {
    return tr("Исправь строчки с крестиком.");
}

QString TfOne::NotANumberText() {
    return tr("Заполни все поля целыми числами - координатами.");
}

QString TfOne::PraiseText() {
    return tr("Молодец! Все поля заполнены правильно.");
}

void TfOne::FormShow() {
    PrepareBoard();
    GridInput->SetRowCount(Board.PictureCount);
    btnRestartClick();
}

int TfOne::PictureAt(int x, int y) const {
    const int picture = Board.At(x, Board.RowCount - 1 - y);
    return picture > 0 ? picture : 0;
}

void TfOne::PlacePictures() {
    Random.Randomize();
    QPainter painter(&Image->Picture());
    for (int k = 1; k <= Board.PictureCount; ++k) {
        int c = 0;
        int r = 0;
        do {
            do
                c = Random.RandomInt(Board.ColumnCount);
            while (c == 0);
            r = Random.RandomInt(Board.RowCount - 1);
        } while (Board.At(c, r) != 0);
        // The picture sits on the cell's top-left grid corner.
        Host.ExercisePictures().Draw(painter, TBoard::Cell * c, TBoard::Cell * r, k - 1);
        Board.Set(c, r, k);
    }
}

void TfOne::btnRestartClick() {
    PrepareBoard();
    for (int row = 0; row < Board.PictureCount; ++row) {
        GridInput->SetCell(0, row, QStringLiteral("0"));
        GridInput->SetCell(1, row, QStringLiteral("0"));
        ClearVerdict(row);
    }
}

void TfOne::btnCheckErrorsClick() {
    // A shortcut presses the button without taking the focus from the editor, whose text is
    // the child's answer all the same.
    GridInput->CommitEditor();
    const std::vector<TVerdict> verdicts = CheckCoordinates(Board, Answers());
    // The row whose text stopped the check shows red like a wrong one; the rows after it keep
    // what they showed.
    for (int row = 0; row < static_cast<int>(verdicts.size()); ++row)
        if (verdicts[row] != TVerdict::NotChecked)
            ShowVerdict(row, verdicts[row] == TVerdict::Right);
    if (!StoppedAtNotANumber(verdicts)) {
        Announce(WrongRows(verdicts), PraiseText());
        return;
    }
    TellError(NotANumberText());
    // Only after the message: while it is up, its modal scope disables this window, which
    // takes the focus from the grid.
    FocusFirstNotANumber();
}

void TfOne::FocusFirstNotANumber() {
    const auto cell = FirstNotANumber(Answers());
    if (!cell)
        return;
    GridInput->SetFocusedCell(cell->Column, cell->Row);
    GridInput->setFocus(Qt::OtherFocusReason);
}

// The clicked cell turns white, so the child sees what was touched since the check; the mark
// goes once neither cell shows the verdict any more.
void TfOne::GridInputCellClick(int column, int row) {
    GridInput->SetCellColor(column, row, Neutral);
    if (GridInput->CellColor(1 - column, row) == Neutral)
        GridInput->SetRowMark(row, TCheckMark::None);
}

// A changed answer is no longer what was checked: its row goes back to neutral.
void TfOne::GridInputCellEdited(int, int row) {
    AnswerGiven();
    ClearVerdict(row);
}

void TfOne::GridInputKeyDown(int& key, Qt::KeyboardModifiers) {
    // A key that types something is the child answering; Qt numbers every other key from
    // Escape on.
    if (key > 0 && key < Qt::Key_Escape)
        AnswerGiven();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Past the last row the grid keeps the focus where it is.
    if (GridInput->FocusedColumn() < 1)
        GridInput->SetFocusedCell(1, GridInput->FocusedRow());
    else
        GridInput->SetFocusedCell(0, GridInput->FocusedRow() + 1);
}
