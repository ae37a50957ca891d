// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Random.h"
#include "app/TExerciseForm.h"
#include "logic/TBoard.h"

// The exercise "Поставь координаты": the program puts the pictures of the level into random
// cells and the child types the X and Y of each into the answer grid; "Проверка" colours each
// row green or red and announces the outcome, "Заново" deals a new board. A new window is made
// on every opening; the board table lives on between windows. GUI thread only.
class TfOne : public TExerciseForm {
    Q_OBJECT
public:
    explicit TfOne(TExerciseHost& host, QWidget* owner = nullptr,
                   TRandomSource& random = ProgramRandom());
    ~TfOne() override;

    // This exercise's board: the second index is the row counted from the top.
    static TBoard Board;

    static QString PraiseText();
    static QString TaskText();
    static QString NextStepText();
    static QString NotANumberText();

protected:
    void FormShow() override;
    QString Task() const override { return TaskText(); }
    QString NextStep() const override { return NextStepText(); }
    int Exercise() const override { return 1; }
    int PictureAt(int x, int y) const override;
    void PlacePictures() override;

private:
    void btnRestartClick();
    void btnCheckErrorsClick();
    void GridInputCellClick(int column, int row);
    void GridInputCellEdited(int column, int row);
    void GridInputKeyDown(int& key, Qt::KeyboardModifiers shift);
    // The focus to the first answer cell whose text is not a whole number.
    void FocusFirstNotANumber();
};
