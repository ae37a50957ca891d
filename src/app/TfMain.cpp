// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfMain.h"

#include "actor/BitmapToRegion.h"
#include "app/DataFile.h"
#include "app/ErrorReport.h"
#include "app/ExerciseSeat.h"
#include "app/Fonts.h"
#include "app/TBitBtn.h"
#include "app/TFormAccessible.h"
#include "app/TFrogMenu.h"
#include "app/TImage.h"
#include "app/TMenuStickers.h"
#include "app/TProgressView.h"
#include "app/TSpokenCaptions.h"
#include "app/TfConfig.h"
#include "app/TfOne.h"
#include "app/TfTwo.h"
#include "app/WindowsBitmap.h"
#include "assistant/TAssistant.h"
#include "assistant/TScreenReaderWatch.h"
#include "platform/WindowsVersion.h"
#include "progress/LevelNudge.h"
#include "progress/MenuGrid.h"
#include "progress/TProgress.h"
#include "stage/TAssistantStage.h"
#include "widgets/TArrowNavigation.h"
#include "widgets/TModalScope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <stdexcept>
#include <utility>

namespace {
constexpr QRgb Fuchsia = 0xFF00FF;
constexpr int MenuOpacity = 215;
// The width the frog's balloons take beside it: the widest the exercises bring, the outcome
// with its OK (181 pixels), and some room.
constexpr int BalloonRoom = 200;

// Made hidden and without its caption: ShowControls gives both.
TBitBtn* MakeMenuButton(QWidget* parent, const char* name, int top) {
    auto* button = new TBitBtn(QString(), parent);
    button->hide();
    button->setObjectName(name);
    button->setGeometry(96, top, 209, 33);
    button->SetCaptionFont(FontPx("Arial", 16, true), QColor(0x00, 0x00, 0x80));
    return button;
}

// The menu's outline: the whole window but the fuchsia pixels of its picture, which is shown
// from the top-left corner as it is (the window around a smaller picture is opaque). The
// buttons, drawn in no fuchsia, always stay, so the menu can be used whatever the picture.
QRegion MenuShape(const QImage& picture, const QRect& window, const QList<QWidget*>& buttons) {
    const QRect pictureArea = QRect(QPoint(0, 0), picture.size()).intersected(window);
    const QRegion opaque = BitmapToRegion(picture.convertToFormat(QImage::Format_RGB32), Fuchsia);
    QRegion shape = QRegion(window) - (QRegion(pictureArea) - opaque);
    for (const QWidget* button : buttons)
        shape += button->geometry();
    return shape;
}

} // namespace

// The user's own data folder of the game, whatever the application's name: progress is the
// child's, kept across the program's versions.
TMainParts ProgramMainParts() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {QCoreApplication::applicationDirPath(), StandardErrorReport(), GetVersion(),
            data.isEmpty() ? QString() : data + QStringLiteral("/kvadrel")};
}

TfMain::TfMain(TMainParts parts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FParts(std::move(parts)),
      FProgress(std::make_unique<TProgress>(FParts.ProgressFolder)) {
    TFormAccessible::Install();
    setObjectName("fMain");
    setWindowTitle(tr("Квадрель - Главное меню"));
    setFixedSize(399, 300);
    setFont(FontPx("Microsoft Sans Serif", 11));
    setAutoFillBackground(true);
    // An ARGB visual as well as the shape, where the X server offers one, so that a compositor
    // that ignores X shapes (Weston's XWayland) shows the outline and not the square around it.
    setAttribute(Qt::WA_TranslucentBackground);

    ImageBG = new TImage(this);
    ImageBG->setObjectName("ImageBG");
    ImageBG->setGeometry(0, 0, 399, 300);
    // The picture's mouse-downs are the window's: both start a drag.
    ImageBG->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImageBG->hide();
    // The stickers earned so far go on the picture as it is read.
    FProgress->Load();
    MenuStickers = new TMenuStickers(*ImageBG, *FProgress, this);
    ProgressView = new TProgressView(
        *FProgress, [this] { return Assistant; }, this);
    FProgress->OnChange = [this] {
        ProgressView->Refresh();
        if (FProgress->Records().empty())
            MenuStickers->Cleared();
    };

    btnOne = MakeMenuButton(this, "btnOne", 72);
    btnTwo = MakeMenuButton(this, "btnTwo", 112);
    btnConfig = MakeMenuButton(this, "btnConfig", 168);
    btnExit = MakeMenuButton(this, "btnExit", 208);
    setTabOrder(btnOne, btnTwo);
    setTabOrder(btnTwo, btnConfig);
    setTabOrder(btnConfig, btnExit);
    // The arrows walk the menu as Tab does, and stop at its first and last button.
    new TArrowNavigation({btnOne, btnTwo, btnConfig, btnExit}, this);
    connect(btnOne, &QPushButton::clicked, this, &TfMain::btnOneClick);
    connect(btnTwo, &QPushButton::clicked, this, &TfMain::btnTwoClick);
    connect(btnConfig, &QPushButton::clicked, this, &TfMain::btnConfigClick);
    connect(btnExit, &QPushButton::clicked, this, &TfMain::btnExitClick);
    // A child who cannot read yet hears the button under the pointer (with reading aloud on).
    FCaptions = new TSpokenCaptions(
        [this](const QString& caption) {
            if (Assistant != nullptr)
                Assistant->Voice().SayWord(caption);
        },
        this);
    for (QWidget* button : {btnOne, btnTwo, btnConfig, btnExit})
        FCaptions->Watch(button);

    // Centred on the screen for its first showing.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    // As with any form, an error while it is being created goes to the standard error report
    // and ends the creation steps; the window itself still opens.
    try {
        FormCreate();
    } catch (const std::exception& error) {
        FParts.ReportError(QString::fromUtf8(error.what()));
    }
}

TfMain::~TfMain() {
    delete fOne;
    delete fTwo;
}

void TfMain::FormCreate() {
    Level = 1;
    LoadBackground();
    FBackgroundLoaded = true;
}

void TfMain::paintEvent(QPaintEvent* event) {
    // A translucent window has no background of its own: the button face is painted here, and
    // only within the shape, like all the window's painting.
    QPainter(this).fillRect(event->rect(), palette().window());
    QWidget::paintEvent(event);
    // Queued, so that it runs once this first picture of the menu has gone to the screen.
    if (!std::exchange(FFinishPosted, true))
        QMetaObject::invokeMethod(this, &TfMain::FinishCreation, Qt::QueuedConnection);
}

// A control shown or given a text wakes Qt's accessibility bridge, which connects to the
// session bus; shown as the window maps rather than before, they do not hold the menu up (a
// plain window wakes the bridge at its map too). The first painted menu has them all the same.
void TfMain::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!visible)
        return;
    ShowControls();
    MenuStickers->MenuShown();
}

void TfMain::ShowControls() {
    if (std::exchange(FControlsShown, true))
        return;
    for (QWidget* control :
         std::initializer_list<QWidget*>{ImageBG, btnOne, btnTwo, btnConfig, btnExit})
        control->show();
    // Where the window would have put it had its buttons been there as it was shown.
    if (focusWidget() == nullptr)
        btnOne->setFocus(Qt::ActiveWindowFocusReason);
    ShowTexts();
}

void TfMain::ShowTexts() {
    setWindowTitle(tr("Квадрель - Главное меню"));
    btnOne->setText(tr("Поставь координаты"));
    btnTwo->setText(tr("Расставь картинки"));
    btnConfig->setText(tr("Сложность"));
    btnExit->setText(tr("Выход"));
    ImageBG->setAccessibleName(tr("Квадрель: координатная сетка"));
    MenuStickers->SetTitle(ApplicationTitle());
    if (Assistant == nullptr)
        return;
    Assistant->Stage()->setAccessibleName(tr("Лягушка Dirura"));
    Assistant->Stage()->setAccessibleDescription(
        tr("Говорит, как прошла проверка; правая кнопка мыши открывает её меню"));
}

// The menu outlives a change of language in the frog's menu: it shows the new one when it
// comes back.
void TfMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && FControlsShown)
        ShowTexts();
}

void TfMain::FinishCreation() {
    ShowControls();
    if (std::exchange(FCreationFinished, true))
        return;
    LoadPictures();
    CreateAssistant();
    PlaceAssistant();
    // As with any form, the steps after one that failed do not run.
    if (!FBackgroundLoaded)
        return;
    try {
        LoadAssistant();
    } catch (const std::exception& error) {
        FParts.ReportError(QString::fromUtf8(error.what()));
    }
}

void TfMain::CreateAssistant() {
    Assistant = new TAssistant(this);
    Assistant->setObjectName("Assistant");
    ShowTexts();
    // While a screen reader speaks the balloons, the frog's own voice keeps quiet.
    auto* screenReader = new TScreenReaderWatch(Assistant);
    screenReader->OnChange = [this](bool running) { Assistant->Voice().SetScreenReader(running); };
    screenReader->Start();
    QFile form(QStringLiteral(":/forms/fMain.kvform"));
    if (!form.open(QIODevice::ReadOnly))
        throw std::logic_error("The main window's form text is not among the resources");
    Assistant->LoadFromText(QString::fromUtf8(form.readAll()));
    // A click on the frog gets a little reaction of its own.
    Assistant->OnClick = [this](QObject*) {
        if (const uint8_t category = FPoke.Poke(TFrogPoke::TClock::now()))
            Assistant->Play(category);
    };
    // A task that came while the frog hopped to the exercise is told where it has arrived,
    // once the move has wound up.
    Assistant->OnMoveStop = [this](QObject*) {
        QTimer::singleShot(0, this, [this] {
            if (!FTaskAfterHop.isEmpty() && !Assistant->IsMoving())
                Assistant->TellHint(std::exchange(FTaskAfterHop, QString()));
        });
    };
    // The child's remembered choices go over the form's settings.
    FrogMenu = new TFrogMenu(*Assistant, this);
    connect(FrogMenu->ProgressItem, &QAction::triggered, ProgressView, &TProgressView::Open);
    Assistant->SetPopupMenu(FrogMenu);
}

void TfMain::LoadAssistant() {
    // A library that cannot be opened raises its error here, and the menu opens without the
    // frog; the outcome is still said, in a balloon of its own.
    Assistant->SetActorLibrary(DataFilePath(QStringLiteral("rana.aal"), FParts.ProgramFolder));
    Assistant->SetVisible(true);
}

void TfMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    PlaceAssistant();
}

// The frog sits near the bottom right corner of the monitor that holds most of the menu,
// measured from the screen origin: only that monitor's size counts.
void TfMain::PlaceAssistant() {
    if (!Assistant)
        return;
    if (const std::optional<QPoint> home = AssistantHome())
        Assistant->PlaceAt(home->x(), home->y());
}

std::optional<QPoint> TfMain::AssistantHome() const {
    const QRect menu = frameGeometry();
    QScreen* best = screen();
    qint64 bestArea = -1;
    for (QScreen* candidate : QGuiApplication::screens()) {
        const QRect common = candidate->geometry().intersected(menu);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = candidate;
            bestArea = area;
        }
    }
    if (!best)
        return std::nullopt;
    return QPoint(best->geometry().width() - 150, best->geometry().height() - 150);
}

// The frog hops beside the exercise window, where its balloons fall on free screen; the
// window moves over where the screen has no free side for them.
QPoint TfMain::SeatExercise(QSize outer, const QRect& available, QPoint centred) {
    if (Assistant == nullptr || !Assistant->IsShown())
        return centred;
    const TExerciseSeat seat =
        ::SeatExercise(available, centred, outer, Assistant->Stage()->size(), BalloonRoom);
    if (seat.Stage != Assistant->Stage()->pos() && seat.Stage != Assistant->MoveTarget())
        Assistant->MoveTo(seat.Stage.x(), seat.Stage.y());
    return seat.Frame;
}

void TfMain::ArriveNow() {
    if (Assistant == nullptr || !Assistant->IsMoving())
        return;
    const QPoint goal = Assistant->MoveTarget();
    Assistant->FinishMove();
    Assistant->PlaceAt(goal.x(), goal.y());
}

void TfMain::LoadBackground() {
    const QString path = DataFilePath(QStringLiteral("bg.dat"), FParts.ProgramFolder);
    QFile file(path);
    QString why;
    if (!OpenDataFile(file, why))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(path), why)
                                     .toStdString());
    // The file is a Windows bitmap whatever its extension says. One cut short is refused like
    // any other broken bitmap, rather than shown with rows made up.
    const QByteArray head = file.peek(MenuGrid::PictureMarkOffset + MenuGrid::PictureMark.size());
    const QImage background = ReadWindowsBitmap(file).Image;
    if (background.isNull())
        throw std::runtime_error("Bitmap image is not valid");

    if (WindowsMajorVersion(FParts.WindowsVersion) >= 5)
        setWindowOpacity(MenuOpacity / 255.0);

    MenuStickers->SetBackground(
        background, MenuGrid::IsOurPicture(std::span(reinterpret_cast<const uint8_t*>(head.data()),
                                                     size_t(head.size()))));
    const QRegion shape = MenuShape(background);
    setMask(shape);
    // The window's own painting keeps to its mask; the picture, a child, is told to as well,
    // so that its see-through pixels are not painted into the translucent window.
    ImageBG->setMask(shape);
    update();
}

QRegion TfMain::MenuShape(const QImage& picture) const {
    return ::MenuShape(picture, rect(), {btnOne, btnTwo, btnConfig, btnExit});
}

void TfMain::LoadPictures() {
    for (int k = 1; k <= 9; ++k)
        ImageList.Add(QImage(QStringLiteral(":/pictures/%1.png").arg(k)));
}

void TfMain::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event);
}

void TfMain::FormMouseDown(QMouseEvent* event) {
    FDrag.Press(*event);
}

void TfMain::mouseMoveEvent(QMouseEvent* event) {
    FDrag.Move(*event);
}

void TfMain::mouseReleaseEvent(QMouseEvent* event) {
    FDrag.Release(*event);
}

void TfMain::btnOneClick() {
    fOne = new TfOne(*this, this);
    ShowExercise(fOne);
}

void TfMain::btnTwoClick() {
    fTwo = new TfTwo(*this, this);
    ShowExercise(fTwo);
}

void TfMain::ShowExercise(QWidget* exercise) {
    for (const char* name : {"btnRestart", "btnReset", "btnCheckErrors", "btnTask"})
        if (auto* button = exercise->findChild<QAbstractButton*>(name))
            FCaptions->Watch(button);
    exercise->show();
    hide();
}

void TfMain::ExerciseClosed() {
    FNudgeAfterTask.clear();
    FTaskAfterHop.clear();
    // The task of a window that has gone says nothing to the menu; the frog goes home.
    if (Assistant != nullptr) {
        Assistant->CloseHint();
        if (const std::optional<QPoint> home = AssistantHome())
            Assistant->MoveTo(home->x(), home->y());
    }
    show();
}

void TfMain::SetConfig(TfConfig* config) {
    FConfig = config;
    connect(config, &TfConfig::LevelChosen, this, [this](int level) { Level = level; });
    for (QRadioButton* level : config->findChildren<QRadioButton*>())
        FCaptions->Watch(level);
}

void TfMain::btnConfigClick() {
    if (FConfig != nullptr)
        ExecModal(*FConfig);
}

void TfMain::btnExitClick() {
    close();
}

int TfMain::OutcomeCategory(int errors) {
    return errors == 0 ? 6 : 7;
}

QString TfMain::OutcomeText(int errors, const QString& praise, std::optional<QPoint> sticker) {
    if (errors != 0)
        return tr("Количество ошибок: %1. ").arg(errors);
    if (!sticker)
        return praise;
    return praise + QLatin1Char(' ') + Stickers::Where(*sticker);
}

void TfMain::AnnounceOutcome(const TCheckFacts& check, const QString& praise) {
    // Recorded first: the praise says where the sticker it earned went.
    const TCheckRecord record = FProgress->Record(check, Level, QDateTime::currentDateTime());
    // Queued before the words appear, so that the frog reacts while it speaks. Without a frog
    // the balloon still speaks, centred on the screen.
    FinishCreation();
    ArriveNow();
    Assistant->Play(static_cast<uint8_t>(OutcomeCategory(check.Errors)));
    Assistant->MessageDlg(OutcomeText(check.Errors, praise, record.Cell), mtInformation, {mbOK}, 0);
    Nudge(check.Errors);
}

// In a hint, which takes no focus: the child plays on, and chooses the level or not. After
// errors the exercise tells its next step first, and the easier level follows it there.
void TfMain::Nudge(int errors) {
    FNudgeAfterTask.clear();
    const int suggested = LevelNudge::Suggested(FProgress->Records());
    if (suggested == 0)
        return;
    const QString text = LevelNudge::Text(suggested, Level);
    if (errors != 0)
        FNudgeAfterTask = text;
    else if (Assistant->IsShown())
        Assistant->TellHint(text);
}

// The frog's own message balloon rather than a box of the system's: it speaks, and it has no
// title bar whose minimise button would hide the exercise with it.
void TfMain::TellError(const QString& text) {
    FinishCreation();
    ArriveNow();
    Assistant->MessageDlg(tr("Ошибка"), text, mtError, {mbOK}, 0);
}

void TfMain::CloseTask() {
    FTaskAfterHop.clear();
    if (Assistant != nullptr)
        Assistant->CloseHint();
}

void TfMain::TellTask(const QString& task) {
    // Only the frog tells the task: without it a balloon in the middle of the screen would
    // cover the board the child is about to use.
    FinishCreation();
    const QString nudge = std::exchange(FNudgeAfterTask, QString());
    if (!Assistant->IsShown())
        return;
    const QString line = nudge.isEmpty() ? task : task + QLatin1Char(' ') + nudge;
    if (Assistant->IsMoving()) {
        FTaskAfterHop = line;
        return;
    }
    FTaskAfterHop.clear();
    Assistant->TellHint(line);
}
