// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TExerciseForm.h"

#include "app/BoardDrawing.h"
#include "app/Fonts.h"
#include "app/PictureNames.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "app/TExerciseHost.h"
#include "app/TFormAccessible.h"
#include "app/TImageList.h"
#include "logic/TBoard.h"
#include "platform/WindowDecorations.h"
#include "progress/TCheckFacts.h"
#include "widgets/TFramePlacement.h"
#include "widgets/TGridView.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

const QColor TExerciseForm::Neutral(0xFF, 0xFF, 0xFF);
const QColor TExerciseForm::Right(0x00, 0x80, 0x00);
const QColor TExerciseForm::Wrong(0xFF, 0x00, 0x00);

namespace {
const QColor Navy(0x00, 0x00, 0x80);
constexpr int AnswerColumnWidth = 49;
constexpr int GridWidth = 102;

QLabel* MakeAxisLabel(QWidget* parent, const char* name, const QString& caption, QColor colour,
                      QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(FontPx("Verdana", 19, true, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The glyphs come with the game's pictures; a build without them shows plain captions.
TBitBtn* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& glyph,
                    QRect geometry) {
    auto* button = new TBitBtn(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->SetCaptionFont(FontPx("Courier New", 19, true), Navy);
    // A button without a glyph reads no file: Qt complains on standard error of an empty name.
    if (glyph.isEmpty())
        return button;
    const QImage image(glyph);
    if (!image.isNull())
        button->SetGlyph(image);
    return button;
}
} // namespace

TExerciseForm::TExerciseForm(TExerciseHost& host, QWidget* owner, TRandomSource& random,
                             TBoard& board, const QString& caption)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Host(host), Random(random), FBoard(board),
      FPlacement(new TFramePlacement(this, [this](QSize outer) { return PlaceOnScreen(outer); })) {
    TFormAccessible::Install();
    setWindowTitle(caption);

    Image = new TCellImage(this);
    Image->setObjectName("Image");
    Image->setGeometry(8, 16, 209, 209);
    ImageR = new TCellImage(this);
    ImageR->setObjectName("ImageR");
    ImageR->setGeometry(240, 34, 33, 177);
    Image->setAccessibleName(tr("Поле"));
    ImageR->setAccessibleName(tr("Картинки"));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 232, 377, 2);

    GridInput = new TGridView(this);
    GridInput->setObjectName("GridInput");
    GridInput->setGeometry(280, 16, GridWidth, 209);
    GridInput->setFont(FontPx("MS Sans Serif", 19, true));
    GridInput->SetDefaultValue(QStringLiteral("0"));
    GridInput->AddColumn(QStringLiteral("X"), 80);
    GridInput->AddColumn(QStringLiteral("Y"), 80);
    GridInput->setAccessibleName(tr("Ответы"));
    // While the frog's balloon holds the window disabled, the child reads the answers against
    // their verdict's colour: the digits keep their full ink, not the disabled grey.
    QPalette answers = GridInput->palette();
    answers.setColor(QPalette::Disabled, QPalette::Text,
                     answers.color(QPalette::Active, QPalette::Text));
    GridInput->setPalette(answers);

    // Alt and the underlined first letter press the two buttons from anywhere in the window,
    // the grid's editor included.
    btnRestart = MakeButton(this, "btnRestart", tr("&Заново"), QStringLiteral(":/glyphs/gear.png"),
                            QRect(8, 240, 137, ButtonHeight));
    btnCheckErrors =
        MakeButton(this, "btnCheckErrors", tr("&Проверка"), QStringLiteral(":/glyphs/check.png"),
                   QRect(247, 240, 137, ButtonHeight));

    // Above the strip, which starts lower than the board and the grid: the one corner free at
    // every level.
    btnTask = MakeButton(this, "btnTask", QStringLiteral("?"), QString(), QRect(0, 3, 33, 28));
    // A click takes no focus, so the child's place stays put; Tab reaches it, last in the ring.
    btnTask->setFocusPolicy(Qt::TabFocus);
    btnTask->setAccessibleName(tr("Задание"));
    btnTask->setAccessibleDescription(tr("Сказать задание ещё раз"));
    connect(btnTask, &QPushButton::clicked, this, [this] { TellTask(Task()); });

    // The labels stand over the board's corners; "Y" never moves.
    lblX = MakeAxisLabel(this, "lblX", QStringLiteral("X"), Right, QRect(216, 208, 15, 23));
    lblY = MakeAxisLabel(this, "lblY", QStringLiteral("Y"), Wrong, QRect(8, 0, 14, 23));
}

TExerciseForm::~TExerciseForm() {
    // The window closes as it goes, after the exercise's own part has gone; that closes the
    // grid's editor, whose notifications must not reach the exercise any more.
    GridInput->OnCellClick = nullptr;
    GridInput->OnCellEdited = nullptr;
    GridInput->OnKeyDown = nullptr;
}

void TExerciseForm::PrepareBoard() {
    FDealt.start();
    FChecks = 0;
    FBoard.SetLevel(Host.ExerciseLevel());
    FBoard.Clear();
    Image->resize(FBoard.ColumnCount * TBoard::Cell + 1, FBoard.RowCount * TBoard::Cell + 1);
    Image->SetPicture(DrawBoard(FBoard.ColumnCount, FBoard.RowCount));
    PlacePictures();
    const int pictures = FBoard.PictureCount;
    ImageR->resize(ImageR->width(), pictures * TBoard::Cell + 1);
    ImageR->SetPicture(DrawLegendStrip(pictures, Host.ExercisePictures()));
    NameCells();
    LayOut();
}

// A screen reader says a board cell by its coordinates and picture, a strip cell by its
// picture.
void TExerciseForm::NameCells() {
    const int n = FBoard.PictureCount;
    Image->SetCells(QPoint(1, 0), n, n);
    Image->CellName = [this](int column, int row) {
        const int x = column;
        const int y = FBoard.RowCount - 1 - row;
        const int picture = PictureAt(x, y);
        QString what = picture > 0 ? PictureName(picture) : tr("пусто");
        // The tick or cross a check put beside the picture is said after it.
        if (const int verdict = VerdictAt(x, y); verdict != 0)
            what += verdict > 0 ? tr(", верно") : tr(", неверно");
        return QStringLiteral("X %1, Y %2: %3").arg(x).arg(y).arg(what);
    };
    ImageR->SetCells(QPoint(0, 0), 1, n);
    ImageR->CellName = [](int, int row) { return PictureName(row + 1); };
    // The board's keys start at the cell with coordinates (1, 1) and stay where the child
    // left them when the board is drawn again.
    if (!Image->HasCell(Image->Cursor()))
        Image->SetCursor(QPoint(1, FBoard.RowCount - 2));
}

void TExerciseForm::LayOut() {
    GridInput->SetColumnWidth(0, AnswerColumnWidth);
    GridInput->SetColumnWidth(1, AnswerColumnWidth);
    ImageR->move(Image->x() + Image->width() + 10, ImageR->y());
    GridInput->move(ImageR->x() + ImageR->width() + 10, GridInput->y());
    lblX->move(Image->x() + Image->width(), Image->y() + Image->height() - 20);
    Bevel1->move(Bevel1->x(), Image->y() + Image->height() + 5);
    const int buttonsTop = Bevel1->y() + Bevel1->height() + 6;
    for (QWidget* button : findChildren<TBitBtn*>(Qt::FindDirectChildrenOnly))
        if (button != btnTask)
            button->move(button->x(), buttonsTop);
    btnTask->move(ImageR->x(), btnTask->y());
    GridInput->resize(GridWidth, Image->height());

    // The window manager adds the frame, so the client area is what we size; it keeps the
    // margins the layout means: 10 pixels right of the grid and below the buttons.
    const int clientWidth = GridInput->x() + GridInput->width() + 10;
    const int clientHeight = btnRestart->y() + btnRestart->height() + 10;
    setFixedSize(clientWidth, clientHeight);
    Bevel1->resize(clientWidth - BevelMargin - Bevel1->x(), Bevel1->height());
    btnCheckErrors->move(clientWidth - CheckButtonMargin - btnCheckErrors->width(), buttonsTop);
}

void TExerciseForm::ShowVerdict(int row, bool right) {
    const QColor& colour = right ? Right : Wrong;
    GridInput->SetCellColor(0, row, colour);
    GridInput->SetCellColor(1, row, colour);
    GridInput->SetRowMark(row, right ? TCheckMark::Tick : TCheckMark::Cross, colour);
}

void TExerciseForm::ClearVerdict(int row) {
    GridInput->SetCellColor(0, row, Neutral);
    GridInput->SetCellColor(1, row, Neutral);
    GridInput->SetRowMark(row, TCheckMark::None);
}

std::vector<TAnswerRow> TExerciseForm::Answers() const {
    std::vector<TAnswerRow> answers;
    for (int row = 0; row < GridInput->RowCount(); ++row)
        answers.push_back({GridInput->Cell(0, row), GridInput->Cell(1, row)});
    return answers;
}

void TExerciseForm::Announce(int wrongRows, const QString& praise) {
    const TCheckFacts check{Exercise(), FBoard.PictureCount, wrongRows,
                            int(FDealt.elapsed() / 1000), ++FChecks};
    Host.AnnounceOutcome(check, praise);
    // The count alone leaves a child stuck: once it is read, the frog says what to do.
    if (wrongRows > 0)
        TellTask(NextStep());
}

void TExerciseForm::TellTask(const QString& line) {
    FTaskTold = true;
    Host.TellTask(line);
}

void TExerciseForm::TellError(const QString& text) {
    Host.TellError(text);
}

void TExerciseForm::AnswerGiven() {
    if (std::exchange(FTaskTold, false))
        Host.CloseTask();
}

void TExerciseForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    if (FFirstControl != nullptr)
        FFirstControl->setFocus(Qt::TabFocusReason);
    AskForCloseBoxOnly(this);
    FPlacement->Place();
    // Once the window is up, so the line's balloon stands over it and the window's first
    // paint does not wait for the frog.
    QTimer::singleShot(0, this, [this] { TellTask(Task()); });
}

// Tab goes round the controls in a ring, so only each control's successor matters.
void TExerciseForm::SetTabOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous != nullptr)
            setTabOrder(previous, control);
        previous = control;
    }
    // «Задание» follows «Проверка»: both are about the board as a whole.
    setTabOrder(btnCheckErrors, btnTask);
}

// Centred on the screen, frame included, and on its available area however large the
// window is at the screen's scale.
QPoint TExerciseForm::PlaceOnScreen(QSize outer) const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return pos();
    const QRect available = screen->availableGeometry();
    const QPoint centred =
        FittedFramePosition(CentredIn(screen->geometry(), outer), outer, available);
    return Host.SeatExercise(outer, available, centred);
}

void TExerciseForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // Destroyed only once the close handling has returned, never while its code still runs.
    deleteLater();
    Host.ExerciseClosed();
}
