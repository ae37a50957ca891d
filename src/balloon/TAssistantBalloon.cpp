// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TAssistantBalloon.h"

#include "balloon/TBalloonContent.h"

#include "platform/GuiThread.h"
#include "platform/WindowStacking.h"
#include "platform/WindowSystem.h"
#include "playback/WaitWithMessages.h"
#include "stage/TAssistantStage.h"
#include "widgets/TAnnouncer.h"
#include "widgets/TModalScope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimerEvent>
#include <QWindow>

#include <stdexcept>

namespace {

// Qt treats an empty mask as no mask at all, which would show the whole window; a pixel
// outside the window leaves nothing of it to see or to click.
const QRegion NoShape(-1, -1, 1, 1);

// The colour the window has before the options are first applied.
const QColor DesignColor(0xFF, 0xFF, 0xCC);

Qt::WindowFlags BalloonFlags() {
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | SelfPlacedWindowFlags();
}

// The pixels of region that have a neighbour outside it: a one-pixel line along its edge.
QRegion EdgeOf(const QRegion& region) {
    const QRegion inner = region & region.translated(1, 0) & region.translated(-1, 0) &
                          region.translated(0, 1) & region.translated(0, -1);
    return region - inner;
}

std::vector<TScreenArea> Screens() {
    std::vector<TScreenArea> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    auto add = [&screens](const QScreen* s) {
        screens.push_back(
            {TRect::FromQRect(s->geometry()), TRect::FromQRect(s->availableGeometry())});
    };
    if (primary)
        add(primary);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            add(screen);
    }
    return screens;
}

// The stage's rectangle on the screen, also when it sits docked inside another window.
TRect ScreenRectOf(const QWidget* stage) {
    if (stage->isWindow())
        return TRect::FromQRect(stage->geometry());
    return TRect::FromQRect(QRect(stage->mapToGlobal(QPoint(0, 0)), stage->size()));
}

} // namespace

TAssistantBalloon::TAssistantBalloon(QWidget* owner)
    : QWidget(owner, BalloonFlags()), FWindowColor(DesignColor) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window is painted whole by paintEvent in the colour of the moment.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Transparent outside the outline even for a compositor that ignores X shapes, as the stage.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("balloon"));
    ClientPanel = new QWidget(this);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    ClientPanel->setGeometry(1, 1, 136, 98);
    ClientPanel->hide();
    CreateContentControls();
    // The balloon answers under the application's modal windows, as the stage does.
    SetUsableUnderModal(this);
    for (TOptionsObject* options : std::initializer_list<TOptionsObject*>{
             &FBalloonOptions, &FMsgDlg, &FTipsDlg, &FGuideDlg, &FHintDlg})
        options->SetOnChange([this](TOptionsObject* sender) { OptionsChanged(sender); });
    OptionsChanged(&FBalloonOptions);
}

TAssistantBalloon::~TAssistantBalloon() {
    FDestroying = true;
    FStage = nullptr;
    for (TOptionsObject* options : std::initializer_list<TOptionsObject*>{
             &FBalloonOptions, &FMsgDlg, &FTipsDlg, &FGuideDlg, &FHintDlg})
        options->SetOnChange(nullptr);
}

void TAssistantBalloon::EnsureHandle() {
    if (windowHandle() && testAttribute(Qt::WA_WState_Created))
        return;
    create();
    // Mouse presses and keys reach the window before any of its controls.
    windowHandle()->installEventFilter(this);
}

void TAssistantBalloon::SetStage(TAssistantStage* stage) {
    if (stage == FStage)
        return;
    FStage = stage;
    if (Shown())
        UpdatePlacement();
}

void TAssistantBalloon::SetModalResult(TModalResult value) {
    FModalResult = value;
    if (value != mrNone && FModalLoop) {
        FModalLoopEnded = true;
        FModalLoop->exit();
    }
}

void TAssistantBalloon::ShowBalloon(bool value) {
    if (FShown.exchange(value) == value)
        return;
    if (IsGuiThread())
        return ShowOnGuiThread(value);
    // Another thread only asks; the window changes on its own thread, if still wanted then.
    QPointer<TAssistantBalloon> self(this);
    PostToGuiThread([self, value] {
        if (!self || self->Shown() != value)
            return;
        if (value) {
            self->ShowOnGuiThread(true);
            return;
        }
        self->FHidingAsync = true;
        self->hide();
        self->FHidingAsync = false;
    });
}

void TAssistantBalloon::ShowOnGuiThread(bool value) {
    if (!value) {
        hide();
        return;
    }
    UpdatePlacement();
    if (FSuspended)
        FSuspended = false;
    else
        StartAppear();
    const bool activate = !FNoActivate || FInModalLoop;
    ApplyActivation(activate);
    show();
    StackAboveStage();
    if (activate)
        activateWindow();
    else
        // Nothing in it takes the focus, through which a screen reader would read it.
        TAnnouncer::Say(this, accessibleName() + ". " + accessibleDescription());
}

void TAssistantBalloon::ApplyActivation(bool activate) {
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !activate);
    if (flags == windowFlags())
        return;
    // setWindowFlags would hide the window and make it anew; this changes it in place.
    overrideWindowFlags(flags);
    if (windowHandle())
        windowHandle()->setFlags(flags);
}

void TAssistantBalloon::StackAboveStage() {
    if (!isVisible())
        return;
    QWidget* below = FStage && FStage->isVisible() ? FStage->window() : nullptr;
    StackDirectlyAbove(this, below);
}

void TAssistantBalloon::ShowNoActivate() {
    FNoActivate = true;
    if (FSuspended)
        ClientPanel->show();
    else
        ShowBalloon(true);
}

void TAssistantBalloon::ShowActivate() {
    FNoActivate = false;
    if (FSuspended)
        ClientPanel->show();
    else
        ShowBalloon(true);
}

void TAssistantBalloon::SetSuspended(bool value) {
    if (value == FSuspended)
        return;
    if (value) {
        FSuspended = true;
        ShowBalloon(false);
        return;
    }
    // Content is there to show again only if the balloon had some when it was suspended.
    if (!ClientPanel->isHidden())
        ShowBalloon(true);
    FSuspended = false;
}

void TAssistantBalloon::StartAppear() {
    SetWindowColor(FBalloonOptions.BorderColor());
    SetShape(QRegion());
    FAppearTimer = startTimer(0);
}

void TAssistantBalloon::StopAppear() {
    if (FAppearTimer == 0)
        return;
    killTimer(FAppearTimer);
    FAppearTimer = 0;
}

void TAssistantBalloon::timerEvent(QTimerEvent* event) {
    if (FAppearTimer == 0 || event->timerId() != FAppearTimer)
        return QWidget::timerEvent(event);
    StopAppear();
    RunAppearEffect();
}

void TAssistantBalloon::RunAppearEffect() {
    QPointer<TAssistantBalloon> self(this);
    FAppearing = true;
    const int pw = ClientPanel->width();
    const int ph = ClientPanel->height();
    for (int i = 1; i <= 4; ++i) {
        const int dx = i * pw / 10;
        const int dy = i * ph / 10;
        const QRect r(pw / 2 - dx + FGeometry.Body.Left, ph / 2 - dy + FGeometry.Body.Top, 2 * dx,
                      2 * dy);
        SetShape(QRegion(r) - QRegion(r.adjusted(1, 1, -1, -1)));
        repaint();
        // The thread's own handle is never signalled: a pause that keeps the windows alive
        // and drops the user's input.
        WaitWithMessages(QThread::currentThread(), 90 - 20 * i);
        // Hidden or gone meanwhile: the effect has nothing left to show.
        if (!self)
            return;
        if (!Shown()) {
            FAppearing = false;
            return;
        }
    }
    FAppearing = false;
    SetWindowColor(FBalloonOptions.Color());
    SetShape(CreateOutline());
    ClientPanel->show();
    repaint();
    if (FFocusControl)
        FFocusControl->setFocus();
    if (OnBalloonShow)
        OnBalloonShow(this);
}

void TAssistantBalloon::SetWindowColor(const QColor& color) {
    FWindowColor = color;
    update();
}

void TAssistantBalloon::SetShape(const QRegion& region) {
    setMask(region.isEmpty() ? NoShape : region);
    FFrame = EdgeOf(region);
}

TPlacementInput TAssistantBalloon::PlacementInput() const {
    TPlacementInput in;
    in.SetMetrics(FBalloonOptions.Metrics());
    in.StageVisible = FStage && FStage->isVisible();
    in.Stage = FStage ? ScreenRectOf(FStage) : FGeometry.Layout.Stage;
    const std::vector<TScreenArea> screens = Screens();
    in.WorkArea = GetWorkArea(screens, FStage ? std::optional<TRect>(in.Stage) : std::nullopt,
                              LacksMultiMonitor());
    if (!screens.empty())
        in.PrimaryScreen = {screens.front().Geometry.Width(), screens.front().Geometry.Height()};
    in.ClientPanel = ClientPanel->size();
    in.Thought = FThought;
    in.PreferSide = FContent && FContent->PrefersSide();
    in.RightToLeft = isRightToLeft();
    return in;
}

QRegion TAssistantBalloon::CreateOutline() const {
    if (FGeometry.Layout.Thought)
        return CreateThoughtRegion(FGeometry.Layout, FPlacement, FGeometry.Window);
    return CreateSpeechRegion(FGeometry.Layout, FPlacement, FGeometry.Window);
}

void TAssistantBalloon::UpdatePlacement() {
    EnsureHandle();
    FGeometry.Layout = PlacementInput();
    FGeometry.ArrowSize = FGeometry.Layout.ArrowSize();
    FPlacement = ChoosePlacement(FGeometry.Layout, FGeometry.Layout.PreferSide);
    FGeometry.Body = ::BodyRect(FGeometry.Layout, FPlacement);
    const int inset = FGeometry.Layout.RoundCorner / 4;
    ClientPanel->move(inset + FGeometry.Body.Left, inset + FGeometry.Body.Top);
    FGeometry.Window = CalcBalloonRect(FGeometry.Layout, FPlacement);
    setGeometry(FGeometry.Window.ToQRect());
    StackAboveStage();
    // While the appearing effect is due, the window keeps the effect's shape.
    if (!FSuspended && !(Shown() && FAppearTimer == 0 && !FAppearing))
        return;
    FGeometry.Outline = CreateOutline();
    SetShape(FGeometry.Outline);
    if (Shown())
        repaint();
}

void TAssistantBalloon::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous() || FHidingAsync)
        return;
    DoHide();
}

void TAssistantBalloon::closeEvent(QCloseEvent* event) {
    // The window manager's close goes through the balloon's own close handling: in the modal
    // loop a window hidden under the loop's feet would leave the other windows disabled.
    if (!event->spontaneous() || !FInModalLoop)
        return QWidget::closeEvent(event);
    event->ignore();
    Close();
}

void TAssistantBalloon::DoHide() {
    FShown = false;
    // An effect still waiting would show the content of a hidden balloon.
    StopAppear();
    if (FSuspended) {
        FFocusControl = focusWidget();
        return;
    }
    if (OnBalloonHide)
        OnBalloonHide(this);
    FGeometry.Body = {0, 0, FGeometry.Body.Width(), FGeometry.Body.Height()};
    FFocusControl = nullptr;
    ClientPanel->hide();
}

void TAssistantBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FWindowColor);
    if (ClientPanel->isHidden())
        return;
    for (const QRect& r : FFrame)
        painter.fillRect(r, FBalloonOptions.BorderColor());
}

bool TAssistantBalloon::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        MousePress();
        return !isVisible();
    }
    if (event->type() == QEvent::KeyPress) {
        bool handled = false;
        KeyPress(static_cast<QKeyEvent*>(event)->key(), handled);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

void TAssistantBalloon::MousePress() {
    if (!FNoActivate || FInModalLoop)
        return;
    // A balloon shown without activation goes with a click, unless a control of it has the
    // focus (something to type into). The controls of an earlier kind stay the focus widget
    // once hidden, and do not count.
    const QWidget* focused = focusWidget();
    if (focused == nullptr || !focused->isVisible() || !focused->isEnabled())
        Close();
}

void TAssistantBalloon::KeyPress(int key, bool& handled) {
    if (key != Qt::Key_Escape || (FContent && FContent->HandlesEscape()))
        return;
    handled = true;
    Close();
}

void TAssistantBalloon::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        BiDiModeChanged();
}

void TAssistantBalloon::SetReadsRightToLeft(bool value) {
    if (value == FReadsRightToLeft)
        return;
    FReadsRightToLeft = value;
    BiDiModeChanged();
}

void TAssistantBalloon::BiDiModeChanged() {
    ApplyReading(Title);
    ApplyReading(Msg);
    ClientPanel->hide();
    ArrangeContent(false);
    if (Shown())
        update();
    ClientPanel->setVisible(Shown() || FSuspended);
}

bool TAssistantBalloon::CloseQuery() {
    return !OnCloseQuery || OnCloseQuery(this);
}

void TAssistantBalloon::DoClose(TCloseAction& action) {
    if (OnClose)
        OnClose(this, action);
}

void TAssistantBalloon::Close() {
    if (FInModalLoop) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caHide || action == caMinimize)
        hide();
    else if (action == caFree)
        deleteLater();
}

void TAssistantBalloon::CloseModal() {
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            FModalResult = mrNone;
        else if (action == caFree)
            FReleaseAfterLoop = true;
    } catch (const std::exception& error) {
        FModalResult = mrNone;
        if (OnException)
            OnException(error);
        else
            qWarning() << "Balloon close handling failed:" << error.what();
    }
}

TModalResult TAssistantBalloon::RunModalLoop() {
    while (true) {
        if (FModalResult == mrNone) {
            QEventLoop loop;
            FModalLoop = &loop;
            FModalLoopEnded = false;
            loop.exec(QEventLoop::DialogExec);
            FModalLoop = nullptr;
            // Ended by anything but a result: the application is quitting.
            if (!FModalLoopEnded)
                return FModalResult = mrCancel;
        }
        CloseModal();
        if (FModalResult != mrNone)
            return FModalResult;
    }
}

TModalResult TAssistantBalloon::ShowModal() {
    if (FSuspended) {
        ClientPanel->show();
        return FModalResult;
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QPointer<QWidget> activeWindow = QApplication::activeWindow();
    QPointer<QWidget> focused = QApplication::focusWidget();
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    FNoActivate = false;
    FInModalLoop = true;
    // Cleared before the balloon appears: a result set while it appears ends the loop at once.
    FModalResult = mrNone;
    ShowBalloon(true);
    QPointer<TAssistantBalloon> self(this);
    // The appearing effect runs to its end before the loop takes input.
    while (self && FAppearTimer != 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    TModalResult result = mrCancel;
    if (self) {
        TModalScope scope(this);
        // Also when it was on screen already, shown without activation.
        ApplyActivation(true);
        activateWindow();
        result = RunModalLoop();
        // The user went to a window shown meanwhile: that one keeps the activation. Another
        // application, or a window system that has not yet activated the balloon, does not
        // keep the child's exercise from getting its focus back.
        QWidget* now = QApplication::activeWindow();
        if (now && now != this)
            activeWindow = nullptr;
    }
    QGuiApplication::restoreOverrideCursor();
    if (self) {
        ShowBalloon(false);
        FInModalLoop = false;
    }
    if (activeWindow) {
        activeWindow->activateWindow();
        if (focused)
            focused->setFocus();
    }
    if (self && FReleaseAfterLoop)
        deleteLater();
    return result;
}
