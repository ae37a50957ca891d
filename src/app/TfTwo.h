// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Random.h"
#include "app/TExerciseForm.h"
#include "logic/TBoard.h"

#include <QImage>
#include <QMap>
#include <QPoint>

class QKeyEvent;
class QMouseEvent;

// The exercise "Расставь картинки": the program writes a coordinate pair for each picture into
// the answer grid and the child puts the pictures into their cells with the mouse, choosing a
// picture in the legend strip, putting it with a left click and erasing a cell with a right
// click. On the keyboard the arrows or the digits choose in the strip, the arrows move a cell
// cursor on the board, Space or Enter puts the chosen picture there and Delete or Backspace
// erases the cell. "Проверка" colours each row and announces the outcome, "Сброс" empties the
// board, "Заново" also deals new pairs. A new window is made on every opening; the board table and
// the chosen picture live on between windows. GUI thread only.
class TfTwo : public TExerciseForm {
    Q_OBJECT
public:
    explicit TfTwo(TExerciseHost& host, QWidget* owner = nullptr,
                   TRandomSource& random = ProgramRandom());

    // This exercise's board: the second index is the Y coordinate.
    static TBoard Board;
    // The 0-based index of the picture chosen last in any window of this exercise.
    static int CurrentPicture;

    TBitBtn* btnReset;

    static QString PraiseText();
    static QString TaskText();
    static QString NextStepText();
    // True when picture k stands somewhere on the board.
    static bool IsPictureOnBoard(int k);

protected:
    void FormShow() override;
    QString Task() const override { return TaskText(); }
    QString NextStep() const override { return NextStepText(); }
    int Exercise() const override { return 2; }
    int PictureAt(int x, int y) const override;
    int VerdictAt(int x, int y) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void btnResetClick();
    void btnRestartClick();
    void btnCheckErrorsClick();
    void ImageRMouseDown(Qt::MouseButton button, int x, int y);
    void ImageMouseDown(Qt::MouseButton button, int x, int y);
    bool ImageRKeyDown(const QKeyEvent& key);
    bool ImageKeyDown(const QKeyEvent& key);
    bool ChooseByDigit(const QKeyEvent& key);
    // Puts the chosen picture into, or erases, the cell with coordinates (c, y), which must be
    // a picture cell.
    void PutPicture(int c, int y);
    void ErasePicture(int c, int y);
    QPoint BoardCell(int c, int y) const;
    void DealCoordinates();
    void ChoosePicture(int index);
    // Every row back to neutral and every mark off the board.
    void ClearVerdicts();
    // A picture that moved on or off the board is no longer what was checked.
    void PictureMoved(int k);
    void MarkOnBoard(int i, bool right);
    void PaintBoardMarks(QPainter& painter) const;

    // The chosen picture on white, drawn into a cell as it is; empty only until the window
    // opens.
    QImage CurrentPictureBitmap;

    // The marks a check left on the board, by picture: the cell (X, Y) it stands in and
    // whether that is its row's cell.
    struct TBoardMark {
        QPoint Cell;
        bool Right;
    };
    QMap<int, TBoardMark> FBoardMarks;
};
