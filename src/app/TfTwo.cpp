#include "app/TfTwo.h"

#include "app/Fonts.h"
#include "app/StrToInt.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "app/TExerciseHost.h"
#include "app/TImageList.h"
#include "widgets/TGridView.h"

#include <QMouseEvent>
#include <QPainter>

TBoard TfTwo::Board;
int TfTwo::CurrentPicture = 0;

namespace {
constexpr int Cell = TBoard::Cell;
} // namespace

TfTwo::TfTwo(TExerciseHost& host, QWidget* owner, TRandomSource& random)
    : TExerciseForm(host, owner, random, Board, QStringLiteral("Расставь картинки")) {
    setObjectName("fTwo");
    btnReset = new TBitBtn(QStringLiteral("&Сброс"), this);
    btnReset->setObjectName("btnReset");
    btnReset->setGeometry(152, 240, 65, ButtonHeight);
    btnReset->SetCaptionFont(FontPx("Courier New", 19, true), QColor(0x00, 0x00, 0x80));

    // The child answers with the mouse; the grid only shows the pairs.
    GridInput->SetColumnEditable(0, false);
    GridInput->SetColumnEditable(1, false);
    Image->installEventFilter(this);
    ImageR->installEventFilter(this);
    connect(btnReset, &QPushButton::clicked, this, &TfTwo::btnResetClick);
    connect(btnRestart, &QPushButton::clicked, this, &TfTwo::btnRestartClick);
    connect(btnCheckErrors, &QPushButton::clicked, this, &TfTwo::btnCheckErrorsClick);
    SetTabOrder({GridInput, btnReset, btnRestart, btnCheckErrors});
    ImageR->CellChosen = [this](int, int row) {
        return !CurrentPictureBitmap.isNull() && row == CurrentPicture;
    };
    FormCreate();
}

QString TfTwo::PraiseText() {
    return QStringLiteral("Молодец! Все картинки расставлены правильно.");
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
}

int TfTwo::PictureAt(int x, int y) const {
    const int picture = Board.At(x, y);
    return picture > 0 ? picture : 0;
}

void TfTwo::btnResetClick() {
    Board.Clear();
    PrepareBoard();
}

void TfTwo::btnRestartClick() {
    btnResetClick();
    for (int row = 0; row < Board.PictureCount; ++row) {
        GridInput->SetCell(0, row, QStringLiteral("0"));
        GridInput->SetCell(1, row, QStringLiteral("0"));
        ColourRow(row, Neutral);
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
    if (event->type() != QEvent::MouseButtonPress || (watched != Image && watched != ImageR))
        return TExerciseForm::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (watched == ImageR)
        ImageRMouseDown(mouse->button(), at.x(), at.y());
    else
        ImageMouseDown(mouse->button(), at.x(), at.y());
    return true;
}

void TfTwo::ImageRMouseDown(Qt::MouseButton, int, int y) {
    const int p = y / Cell;
    if (y < 0 || p >= Board.PictureCount)
        return;
    ChoosePicture(p);
}

void TfTwo::ChoosePicture(int index) {
    CurrentPicture = index;
    QImage bitmap(Cell - 1, Cell - 1, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    Host.ExercisePictures().Draw(painter, 0, 0, index);
    CurrentPictureBitmap = bitmap;
}

void TfTwo::ImageMouseDown(Qt::MouseButton button, int x, int y) {
    if (x < 0 || y < 0)
        return;
    const int c = x / Cell;
    const int coordinateY = Board.RowCount - 1 - y / Cell;
    if (c < 1 || c > Board.ColumnCount - 1 || coordinateY < 1 || coordinateY > Board.RowCount - 1)
        return;
    const QPoint interior(Cell * c + 1, Cell * (Board.RowCount - 1 - coordinateY) + 1);
    if (button == Qt::LeftButton) {
        if (CurrentPictureBitmap.isNull() || IsPictureOnBoard(CurrentPicture + 1))
            return;
        QPainter(&Image->Picture()).drawImage(interior, CurrentPictureBitmap);
        Board.Set(c, coordinateY, CurrentPicture + 1);
    } else {
        QPainter(&Image->Picture()).fillRect(QRect(interior, QSize(Cell - 1, Cell - 1)), Qt::white);
        Board.Set(c, coordinateY, -1);
    }
    Image->update();
}

void TfTwo::btnCheckErrorsClick() {
    int correct = 0;
    for (int i = 1; i <= Board.PictureCount; ++i) {
        const int row = i - 1;
        const auto y = TryStrToInt(GridInput->Cell(1, row));
        const auto x = y ? TryStrToInt(GridInput->Cell(0, row)) : std::nullopt;
        // A text that is no number ends the scan; the rows not reached count as wrong.
        if (!x || !y)
            break;
        if (Board.At(*x, *y) == i) {
            ColourRow(row, Right);
            ++correct;
        } else {
            ColourRow(row, Wrong);
        }
    }
    Announce(Board.PictureCount - correct, PraiseText());
}
