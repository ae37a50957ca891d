// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/AnswerCheck.h"

#include <QElapsedTimer>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QFrame;
class QLabel;
class TBitBtn;
class TFramePlacement;
class TExerciseHost;
struct TBoard;
class TGridView;
class TCellImage;
class TRandomSource;

// What both exercise windows share: the board image, the legend strip, the answer grid, the
// "X" and "Y" labels, the bevel and the two buttons, the preparation of the board and the
// layout that follows the board's size. Each exercise kind passes in its own module-level
// board, which outlives the window. The host (the menu) gives the level and the pictures and
// hears the outcomes; the random source deals the boards. The window centres itself on the
// screen when shown and, when closed, goes away once its close handling is over and tells the
// host. GUI thread only.
class TExerciseForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonHeight = 41;
    static constexpr int CheckButtonMargin = 10;
    static constexpr int BevelMargin = 9;

    TCellImage* Image;
    TCellImage* ImageR;
    QFrame* Bevel1;
    QLabel* lblX;
    QLabel* lblY;
    TBitBtn* btnRestart;
    TBitBtn* btnCheckErrors;
    // "?" («Задание») tells the task again. A click takes no focus, so the child's place stays
    // put; Tab reaches it after «Проверка».
    TBitBtn* btnTask;
    TGridView* GridInput;

    // The row colours of a check.
    static const QColor Neutral;
    static const QColor Right;
    static const QColor Wrong;

protected:
    TExerciseForm(TExerciseHost& host, QWidget* owner, TRandomSource& random, TBoard& board,
                  const QString& caption);
    ~TExerciseForm() override;

    TExerciseHost& Host;
    TRandomSource& Random;

    // Draws the empty board and the strip for the current level and lays out the window.
    void PrepareBoard();
    // The step between the board and the strip in which an exercise may put pictures.
    virtual void PlacePictures() {}
    // The picture (1 to N) in the cell with coordinates (x, y), or 0 when there is none.
    virtual int PictureAt(int x, int y) const = 0;
    // What the last check said of the picture in the cell with coordinates (x, y): 1 right,
    // -1 wrong, 0 nothing.
    virtual int VerdictAt(int, int) const { return 0; }
    virtual void FormShow() = 0;
    // What to do, in one short line, told through the host when the window opens and on "?".
    virtual QString Task() const = 0;
    // What to do after a check with errors, told once the child has read their count.
    virtual QString NextStep() const = 0;
    // The child has answered (typed, or put a picture): the line told last has done its job.
    void AnswerGiven();
    // Tells the child what to put right first, as an error answered with OK.
    void TellError(const QString& text);
    // Which exercise this is: 1 "Поставь координаты", 2 "Расставь картинки".
    virtual int Exercise() const = 0;
    // The texts of every answer row, as the check reads them.
    std::vector<TAnswerRow> Answers() const;
    // Tells the host how a check came out.
    void Announce(int wrongRows, const QString& praise);
    // A checked row: green with a tick at its end, or red with a cross, so that the verdict
    // also reads without telling the colours apart.
    void ShowVerdict(int row, bool right);
    // The row back to neutral: white, without a mark.
    void ClearVerdict(int row);
    // The controls in tab order, going round in a ring.
    void SetTabOrder(std::initializer_list<QWidget*> order);
    // Where the child starts when the window opens: the place to answer, never a button that
    // a first stray Space or Enter would press.
    void SetFocusOnOpen(QWidget* control) { FFirstControl = control; }

    void showEvent(QShowEvent* event) override;

    void closeEvent(QCloseEvent* event) override;

private:
    void LayOut();
    void NameCells();
    void TellTask(const QString& line);
    QPoint PlaceOnScreen(QSize outer) const;

    TBoard& FBoard;
    QWidget* FFirstControl = nullptr;
    // A line told through the host may still be up.
    bool FTaskTold = false;
    // Since the board was dealt, and how many of its checks were announced.
    QElapsedTimer FDealt;
    int FChecks = 0;
    TFramePlacement* FPlacement;
};
