// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfTwo.h"

#include "app/Fonts.h"
#include "app/PictureNames.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "app/TExerciseHost.h"
#include "app/TImageList.h"
#include "widgets/CheckMark.h"
#include "widgets/TAnnouncer.h"
#include "widgets/TGridView.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

TBoard TfTwo::Board;
int TfTwo::CurrentPicture = 0;

namespace {
constexpr int Cell = TBoard::Cell;
// A check's mark stands in the top right corner of its picture's cell.
constexpr int BoardMarkSize = 14;
// The frame of a pulse: bright, and unlike both verdicts' colours.
const QColor PulseColour(0xFF, 0x8C, 0x00);
} // namespace

TfTwo::TfTwo(TExerciseHost& host, QWidget* owner, TRandomSource& random)
    : TExerciseForm(host, owner, random, Board, tr("Расставь картинки")) {
    setObjectName("fTwo");
    btnReset = new TBitBtn(tr("&Сброс"), this);
    btnReset->setObjectName("btnReset");
    btnReset->setGeometry(152, 240, 65, ButtonHeight);
    btnReset->SetCaptionFont(FontPx("Courier New", 19, true), QColor(0x00, 0x00, 0x80));

    // The child answers with the mouse; the grid only shows the pairs.
    GridInput->SetColumnEditable(0, false);
    GridInput->SetColumnEditable(1, false);
    Image->installEventFilter(this);
    ImageR->installEventFilter(this);
    Image->OnPaintOver = [this](QPainter& painter) { PaintBoardMarks(painter); };
    connect(btnReset, &QPushButton::clicked, this, &TfTwo::btnResetClick);
    connect(btnRestart, &QPushButton::clicked, this, &TfTwo::btnRestartClick);
    connect(btnCheckErrors, &QPushButton::clicked, this, &TfTwo::btnCheckErrorsClick);
    // The mouse takes no focus, so a click never moves the keys' cursor nor shows it.
    ImageR->setFocusPolicy(Qt::TabFocus);
    // The chosen picture is framed whether or not the strip has the keys; the whole strip is
    // framed while it has them.
    ImageR->SetFramedWhileFocused(true);
    Image->setFocusPolicy(Qt::TabFocus);
    SetTabOrder({ImageR, Image, GridInput, btnReset, btnRestart, btnCheckErrors});
    ImageR->CellChosen = [this](int, int row) {
        return !CurrentPictureBitmap.isNull() && row == CurrentPicture;
    };
    SetFocusOnOpen(ImageR);
    FPulseTimer.setInterval(PulseStepMs);
    connect(&FPulseTimer, &QTimer::timeout, this, [this] {
        if (--FPulseSteps <= 0)
            FPulseTimer.stop();
        Image->update();
    });
    FormCreate();
}

QString TfTwo::TaskText() {
    return tr("Поставь каждую картинку в её клетку.");
}

QString TfTwo::NextStepText() {
    return tr("Переставь картинки с крестиком.");
}

QString TfTwo::PraiseText() {
    return tr("Молодец! Все картинки расставлены правильно.");
}

void TfTwo::FormCreate() {
    CurrentPictureBitmap = QImage();
}

bool TfTwo::IsPictureOnBoard(int k) {
    for (int c = 0; c <= Board.ColumnCount; ++c)
        for (int y = 0; y <= Board.RowCount; ++y)
            if (Board.At(c, y) == k)
                return true;
    return false;
}

void TfTwo::FormShow() {
    btnResetClick();
    GridInput->SetRowCount(Board.PictureCount);
    btnRestartClick();
    // The window starts with the picture chosen last, in this window or an earlier one: the
    // strip's keys start there and a click on the board puts it, so what the strip frames is
    // what the mouse puts.
    ChoosePicture(std::clamp(CurrentPicture, 0, Board.PictureCount - 1));
}

int TfTwo::PictureAt(int x, int y) const {
    const int picture = Board.At(x, y);
    return picture > 0 ? picture : 0;
}

int TfTwo::VerdictAt(int x, int y) const {
    for (const TBoardMark& mark : FBoardMarks)
        if (mark.Cell == QPoint(x, y))
            return mark.Right ? 1 : -1;
    return 0;
}

// With the board empty no verdict of a check holds any more.
void TfTwo::btnResetClick() {
    Board.Clear();
    PrepareBoard();
    ClearVerdicts();
}

void TfTwo::ClearVerdicts() {
    for (int row = 0; row < GridInput->RowCount(); ++row)
        ClearVerdict(row);
    FBoardMarks.clear();
    Image->update();
}

void TfTwo::PictureMoved(int k) {
    if (k < 1)
        return;
    ClearVerdict(k - 1);
    FBoardMarks.remove(k);
    Image->update();
}

void TfTwo::btnRestartClick() {
    btnResetClick();
    for (int row = 0; row < Board.PictureCount; ++row) {
        GridInput->SetCell(0, row, QStringLiteral("0"));
        GridInput->SetCell(1, row, QStringLiteral("0"));
        ClearVerdict(row);
    }
    PrepareBoard();
    DealCoordinates();
}

void TfTwo::DealCoordinates() {
    const int n = Board.PictureCount;
    Random.Randomize();
    GridInput->SetCell(0, 0, QString::number(Random.RandomInt(n) + 1));
    GridInput->SetCell(1, 0, QString::number(Random.RandomInt(n) + 1));
    Random.Randomize();
    for (int row = 1; row < n; ++row) {
        int x = 0;
        int y = 0;
        // A pair is refused when its X occurs anywhere in the X column and its Y anywhere in
        // the Y column, even in different rows, so no pair is dealt twice.
        do {
            do
                x = Random.RandomInt(Board.ColumnCount);
            while (x == 0);
            do
                y = Random.RandomInt(Board.RowCount);
            while (y == 0);
        } while (GridInput->FindText(0, QString::number(x)) &&
                 GridInput->FindText(1, QString::number(y)));
        GridInput->SetCell(0, row, QString::number(x));
        GridInput->SetCell(1, row, QString::number(y));
    }
}

bool TfTwo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Image && watched != ImageR)
        return TExerciseForm::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        return watched == ImageR ? ImageRKeyDown(key) : ImageKeyDown(key);
    }
    if (MouseEvent(watched, event))
        return true;
    return TExerciseForm::eventFilter(watched, event);
}

// A left press on a picture may start a drag. One on the strip chooses at once, as a click
// does; one on a picture on the board waits for the release, which is its click when the
// pointer has not gone anywhere.
bool TfTwo::MouseEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseMove)
        return DragMove(*mouse);
    if (type == QEvent::MouseButtonRelease)
        return DragRelease(*mouse);
    const QPoint at = mouse->position().toPoint();
    const bool left = mouse->button() == Qt::LeftButton;
    if (watched == ImageR) {
        ImageRMouseDown(mouse->button(), at.x(), at.y());
        if (left && at.y() >= 0 && at.y() / Cell < Board.PictureCount)
            FDrag = TPictureDrag{ImageR, at.y() / Cell + 1, {}, mouse->globalPosition().toPoint()};
        return true;
    }
    const std::optional<QPoint> cell = PictureCellAt(at);
    if (left && cell && Board.At(cell->x(), cell->y()) > 0) {
        FDrag = TPictureDrag{Image, Board.At(cell->x(), cell->y()), *cell,
                             mouse->globalPosition().toPoint()};
        return true;
    }
    ImageMouseDown(mouse->button(), at.x(), at.y());
    return true;
}

bool TfTwo::DragMove(const QMouseEvent& mouse) {
    if (!FDrag)
        return false;
    const QPoint travelled = mouse.globalPosition().toPoint() - FDrag->PressedAt;
    if (!FDrag->Moving && travelled.manhattanLength() >= QApplication::startDragDistance()) {
        FDrag->Moving = true;
        // The picture goes with the pointer, so the child sees what is carried.
        FDrag->Source->setCursor(
            QCursor(QPixmap::fromImage(PictureBitmap(FDrag->Picture - 1)), Cell / 2, Cell / 2));
    }
    return true;
}

bool TfTwo::DragRelease(const QMouseEvent& mouse) {
    if (!FDrag || mouse.button() != Qt::LeftButton)
        return false;
    const TPictureDrag drag = *std::exchange(FDrag, std::nullopt);
    drag.Source->unsetCursor();
    if (drag.Moving)
        Drop(drag, Image->mapFromGlobal(mouse.globalPosition().toPoint()));
    else if (drag.Source == Image)
        PutPicture(drag.From.x(), drag.From.y());
    return true;
}

// From the strip: chosen at the press, put here as a click would. From the board: moved to
// the cell (whatever stood there goes, as when a picture is put), or taken off the board.
void TfTwo::Drop(const TPictureDrag& drag, QPoint boardPixel) {
    const std::optional<QPoint> cell = PictureCellAt(boardPixel);
    if (drag.Source == ImageR) {
        if (cell)
            PutPicture(cell->x(), cell->y());
        return;
    }
    if (cell == drag.From)
        return;
    ErasePicture(drag.From.x(), drag.From.y());
    if (!cell)
        return;
    ChoosePicture(drag.Picture - 1);
    PutPicture(cell->x(), cell->y());
}

std::optional<QPoint> TfTwo::PictureCellAt(QPoint boardPixel) const {
    if (boardPixel.x() < 0 || boardPixel.y() < 0)
        return std::nullopt;
    const int c = boardPixel.x() / Cell;
    const int y = Board.RowCount - 1 - boardPixel.y() / Cell;
    if (c < 1 || c > Board.ColumnCount - 1 || y < 1 || y > Board.RowCount - 1)
        return std::nullopt;
    return QPoint(c, y);
}

std::optional<QPoint> TfTwo::WhereOnBoard(int k) {
    for (int c = 1; c < Board.ColumnCount; ++c)
        for (int y = 1; y < Board.RowCount; ++y)
            if (Board.At(c, y) == k)
                return QPoint(c, y);
    return std::nullopt;
}

void TfTwo::ImageRMouseDown(Qt::MouseButton, int, int y) {
    const int p = y / Cell;
    if (y < 0 || p >= Board.PictureCount)
        return;
    ChoosePicture(p);
}

void TfTwo::ChoosePicture(int index) {
    // The window's own first choice is not the child's: the task is said then.
    if (!CurrentPictureBitmap.isNull())
        TAnnouncer::Say(this, tr("Выбрано: ") + PictureName(index + 1));
    CurrentPicture = index;
    CurrentPictureBitmap = PictureBitmap(index);
    ImageR->SetCursor(QPoint(0, index));
    ImageR->update();
}

QImage TfTwo::PictureBitmap(int index) const {
    QImage bitmap(Cell - 1, Cell - 1, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    Host.ExercisePictures().Draw(painter, 0, 0, index);
    return bitmap;
}

void TfTwo::Pulse(QPoint cell) {
    FPulseCell = cell;
    FPulseSteps = PulseSteps;
    FPulseTimer.start();
    Image->update();
}

// Digits 1 to N choose that picture, on the strip and on the board alike.
bool TfTwo::ChooseByDigit(const QKeyEvent& key) {
    const int digit = key.key() - Qt::Key_0;
    if (digit < 1 || digit > 9 || (key.modifiers() & ~Qt::KeypadModifier))
        return false;
    if (digit <= Board.PictureCount)
        ChoosePicture(digit - 1);
    return true;
}

bool TfTwo::ImageRKeyDown(const QKeyEvent& key) {
    if (ChooseByDigit(key))
        return true;
    // The picture chosen last, even in an earlier window, is where the arrows start; the first
    // arrow in a window chooses it as it stands.
    const int last = Board.PictureCount - 1;
    const int current = std::clamp(CurrentPicture, 0, last);
    const int step = CurrentPictureBitmap.isNull() ? 0 : 1;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        ChoosePicture(std::max(current - step, 0));
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        ChoosePicture(std::min(current + step, last));
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With a picture in hand the child goes on to the board.
        if (CurrentPictureBitmap.isNull())
            ChoosePicture(current);
        Image->setFocus(Qt::TabFocusReason);
        return true;
    default:
        return false;
    }
}

bool TfTwo::ImageKeyDown(const QKeyEvent& key) {
    if (ChooseByDigit(key))
        return true;
    // The cursor in coordinates, kept to the picture cells.
    const QPoint cursor = Image->Cursor();
    int c = cursor.x();
    int y = Board.RowCount - 1 - cursor.y();
    switch (key.key()) {
    case Qt::Key_Left:
        --c;
        break;
    case Qt::Key_Right:
        ++c;
        break;
    case Qt::Key_Up:
        ++y;
        break;
    case Qt::Key_Down:
        --y;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PutPicture(c, y);
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        ErasePicture(c, y);
        return true;
    default:
        return false;
    }
    const int n = Board.PictureCount;
    Image->SetCursor(BoardCell(std::clamp(c, 1, n), std::clamp(y, 1, n)));
    return true;
}

// The image cell (column, row from the top) of the cell with coordinates (c, y).
QPoint TfTwo::BoardCell(int c, int y) const {
    return {c, Board.RowCount - 1 - y};
}

void TfTwo::PaintBoardMarks(QPainter& painter) const {
    if (FPulseSteps % 2 == 1) {
        // A thick frame inside the cell's own lines, over the picture's edge.
        const QPoint cell = BoardCell(FPulseCell.x(), FPulseCell.y());
        const QRect inside(cell * Cell + QPoint(1, 1), QSize(Cell - 1, Cell - 1));
        constexpr int Thick = 3;
        painter.fillRect(inside.left(), inside.top(), inside.width(), Thick, PulseColour);
        painter.fillRect(inside.left(), inside.bottom() - Thick + 1, inside.width(), Thick,
                         PulseColour);
        painter.fillRect(inside.left(), inside.top(), Thick, inside.height(), PulseColour);
        painter.fillRect(inside.right() - Thick + 1, inside.top(), Thick, inside.height(),
                         PulseColour);
    }
    for (const TBoardMark& mark : FBoardMarks) {
        const int top = Cell * (Board.RowCount - 1 - mark.Cell.y()) + 1;
        const QRect box(Cell * mark.Cell.x() + Cell - BoardMarkSize, top, BoardMarkSize,
                        BoardMarkSize);
        PaintCheckMark(painter, box, mark.Right ? TCheckMark::Tick : TCheckMark::Cross,
                       mark.Right ? Right : Wrong);
    }
}

void TfTwo::ImageMouseDown(Qt::MouseButton button, int x, int y) {
    const std::optional<QPoint> cell = PictureCellAt({x, y});
    if (!cell)
        return;
    if (button == Qt::LeftButton)
        PutPicture(cell->x(), cell->y());
    else
        ErasePicture(cell->x(), cell->y());
}

void TfTwo::PutPicture(int c, int y) {
    if (CurrentPictureBitmap.isNull())
        return;
    // A picture stands in one cell only. Nothing happening would look broken to a child: the
    // picture shows where it is.
    if (const std::optional<QPoint> where = WhereOnBoard(CurrentPicture + 1)) {
        Pulse(*where);
        return;
    }
    const QPoint cell = BoardCell(c, y);
    const int before = Board.At(c, y);
    QPainter(&Image->Picture()).drawImage(cell * Cell + QPoint(1, 1), CurrentPictureBitmap);
    Board.Set(c, y, CurrentPicture + 1);
    AnswerGiven();
    PictureMoved(CurrentPicture + 1);
    PictureMoved(before);
    Image->update();
    Image->CellChanged(cell);
    TAnnouncer::Say(this, Image->CellName(cell.x(), cell.y()));
}

void TfTwo::ErasePicture(int c, int y) {
    const QPoint cell = BoardCell(c, y);
    QPainter(&Image->Picture())
        .fillRect(QRect(cell * Cell + QPoint(1, 1), QSize(Cell - 1, Cell - 1)), Qt::white);
    PictureMoved(Board.At(c, y));
    Board.Set(c, y, -1);
    Image->update();
    Image->CellChanged(cell);
    TAnnouncer::Say(this, Image->CellName(cell.x(), cell.y()));
}

// Picture i on the board gets the verdict of its row beside it; a picture not on the board
// has only its row's.
void TfTwo::MarkOnBoard(int i, bool right) {
    for (int c = 1; c < Board.ColumnCount; ++c)
        for (int y = 1; y < Board.RowCount; ++y)
            if (Board.At(c, y) == i) {
                FBoardMarks.insert(i, {QPoint(c, y), right});
                Image->CellChanged(BoardCell(c, y));
                return;
            }
}

void TfTwo::btnCheckErrorsClick() {
    FBoardMarks.clear();
    const std::vector<TVerdict> verdicts = CheckPlacement(Board, Answers());
    // A text that is no number ends the check without a verdict of its row; that row and the
    // rows not reached count as wrong all the same.
    for (int row = 0; row < static_cast<int>(verdicts.size()); ++row) {
        if (verdicts[row] != TVerdict::Right && verdicts[row] != TVerdict::Wrong)
            break;
        ShowVerdict(row, verdicts[row] == TVerdict::Right);
        MarkOnBoard(row + 1, verdicts[row] == TVerdict::Right);
    }
    Image->update();
    Announce(WrongRows(verdicts), PraiseText());
}
