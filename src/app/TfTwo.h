// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Random.h"
#include "app/TExerciseForm.h"
#include "logic/TBoard.h"

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QTimer>
#include <optional>

class QKeyEvent;
class QMouseEvent;

// The exercise "Расставь картинки": the program writes a coordinate pair for each picture into
// the answer grid and the child puts the pictures into their cells with the mouse, choosing a
// picture in the legend strip, putting it with a left click and erasing a cell with a right
// click. On the keyboard the arrows or the digits choose in the strip, the arrows move a cell
// cursor on the board, Space or Enter puts the chosen picture there and Delete or Backspace
// erases the cell. A picture can also be dragged from the strip onto a cell (chosen and put, as
// by the two clicks) or from one cell to another; dragged off the board it is taken off. A
// click that puts nothing because the chosen picture stands elsewhere makes that picture
// pulse where it stands. "Проверка" colours each row and announces the outcome, "Сброс" empties the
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
    // Whether a pulse is showing where the chosen picture stands.
    bool Pulsing() const { return FPulseSteps > 0; }
    static constexpr int PulseStepMs = 120;
    static constexpr int PulseSteps = 5;

protected:
    void FormShow() override;
    QString Task() const override { return TaskText(); }
    QString NextStep() const override { return NextStepText(); }
    int Exercise() const override { return 2; }
    int PictureAt(int x, int y) const override;
    int VerdictAt(int x, int y) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A left press on a picture, in the strip or on the board, that may become a drag.
    struct TPictureDrag {
        QWidget* Source = nullptr;
        int Picture = 0;
        // Where it stands, when it comes from the board.
        QPoint From;
        QPoint PressedAt;
        bool Moving = false;
    };

    void FormCreate();
    void btnResetClick();
    void btnRestartClick();
    void btnCheckErrorsClick();
    void ImageRMouseDown(Qt::MouseButton button, int x, int y);
    void ImageMouseDown(Qt::MouseButton button, int x, int y);
    bool MouseEvent(QObject* watched, QEvent* event);
    bool DragMove(const QMouseEvent& mouse);
    bool DragRelease(const QMouseEvent& mouse);
    void Drop(const TPictureDrag& drag, QPoint boardPixel);
    // The coordinates (c, y) of the picture cell at a pixel of the board, if it is one.
    std::optional<QPoint> PictureCellAt(QPoint boardPixel) const;
    // The coordinates of the cell where picture k stands, if it stands on the board.
    static std::optional<QPoint> WhereOnBoard(int k);
    QImage PictureBitmap(int index) const;
    void Pulse(QPoint cell);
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

    std::optional<TPictureDrag> FDrag;

    // The cell that pulses and how many of the pulse's steps are left (shown on odd ones).
    QPoint FPulseCell;
    int FPulseSteps = 0;
    QTimer FPulseTimer;
};
