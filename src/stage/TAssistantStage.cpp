// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/TAssistantStage.h"

#include "platform/GuiThread.h"
#include "platform/WindowSystem.h"
#include "playback/TAssistantDirector.h"
#include "stage/THintBulb.h"
#include "widgets/TModalScope.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Qt treats an empty mask as no mask at all, which would show the whole window; a pixel
// outside the window leaves nothing of it to see or to click.
const QRegion NoShape(-1, -1, 1, 1);

// The application's main window stands in for the first of its shown top-level windows that
// is no tool window such as the stage or a balloon.
QWidget* MainWindow(const QWidget* stage) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != stage && widget->isVisible() && !widget->windowFlags().testFlag(Qt::Tool))
            return widget;
    }
    return nullptr;
}

} // namespace

TAssistantStage::TAssistantStage(TAssistantDirector* director)
    : QWidget(nullptr, TopLevelFlags()), FDirector(director) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The frame is painted whole over the window; erasing first would make it flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // An ARGB visual as well as the shape, where the X server offers one: a compositor that
    // ignores X shapes (Weston's XWayland) then shows the frog and not the square around it.
    // Qt clips the window's painting to its mask, so the rest stays transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // The child can still click and drag the frog while a message box waits for an answer.
    SetUsableUnderModal(this);
    FBulb = new THintBulb(this);
    FBulb->SetStageRegionHook([this] { UpdateStageRegion(); });
    FBulb->SetShown(false);
    FBulb->installEventFilter(this);
    FDrag.OnDragStart = [this] { Notify(OnDragStart); };
    FDrag.OnDragStop = [this] { Notify(OnDragStop); };
    FAppActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TAssistantStage::AppStateChanged);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && window != windowHandle())
            FLastActive = window;
    });
}

TAssistantStage::~TAssistantStage() = default;

Qt::WindowFlags TAssistantStage::TopLevelFlags() {
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
           Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint | SelfPlacedWindowFlags();
}

void TAssistantStage::EnsureHandle() {
    if (!windowHandle() || !testAttribute(Qt::WA_WState_Created))
        create();
    FHandleCreated = true;
    // A hidden widget hears of its size only when shown, after its first shape was made.
    PlaceBulb();
}

void TAssistantStage::PlaceBulb() {
    FBulbLeft = width() - FBulb->width();
    FBulb->move(FBulbLeft, 0);
}

void TAssistantStage::SetShown(bool value) {
    if (FShown == value)
        return;
    if (IsGuiThread()) {
        ShowOnGuiThread(value);
        return;
    }
    // Only the show state may be set here; the window itself changes on its own thread.
    FShown = value;
    QPointer<TAssistantStage> self(this);
    PostToGuiThread([self, value] {
        if (!self)
            return;
        if (value) {
            self->EnsureHandle();
            self->UpdateStageRegion();
            self->show();
        } else {
            self->hide();
        }
    });
}

void TAssistantStage::ShowOnGuiThread(bool value) {
    EnsureHandle();
    FShown = value;
    if (!value) {
        hide();
        return;
    }
    UpdateStageRegion();
    show();
    KeepOnTop();
}

void TAssistantStage::KeepOnTop() {
    if (!Shown())
        return;
    if (!ParentWindow())
        SetStaysOnTop(true);
    raise();
}

void TAssistantStage::SetStaysOnTop(bool on) {
    Qt::WindowFlags flags = windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // setWindowFlags would hide the window and make it anew; this changes it in place.
    overrideWindowFlags(flags);
    if (windowHandle())
        windowHandle()->setFlags(flags);
    update();
}

void TAssistantStage::UpdateStageRegion() {
    if (!FHandleCreated)
        return;
    TRegionUpdate update = ComputeRegion();
    const bool onGuiThread = IsGuiThread();
    bool post = false;
    const bool applyNow = FPending.WithLocked([&](TPendingUpdate& pending) {
        update.NewShape = !pending.ShapeKnown || !(update.Key == pending.LastKey);
        pending.ShapeKnown = true;
        pending.LastKey = update.Key;
        // A change still waiting is older than this one, but what it changed still has to
        // reach the window.
        if (pending.Region) {
            update.NewShape = update.NewShape || pending.Region->NewShape;
            update.Repaint |= pending.Region->Repaint;
            pending.Region.reset();
        }
        // The GUI thread applies at once: it comes here also when the bulb changed.
        if (onGuiThread)
            return true;
        if (!update.NewShape && update.Repaint.isEmpty())
            return false;
        pending.Region = std::move(update);
        post = !std::exchange(pending.Posted, true);
        return false;
    });
    if (applyNow)
        ApplyRegion(update);
    if (!post)
        return;
    QPointer<TAssistantStage> self(this);
    PostToGuiThread([self] {
        if (self)
            self->ApplyPendingRegion();
    });
}

bool TAssistantStage::TShapeKey::operator==(const TShapeKey& other) const {
    if (Bulb != other.Bulb || (Bulb && BulbLeft != other.BulbLeft))
        return false;
    if (Runs == other.Runs)
        return true;
    // Two animations can hold frames of the same shape, each with runs of its own.
    return Runs && other.Runs && *Runs == *other.Runs;
}

TAssistantStage::TRegionUpdate TAssistantStage::ComputeRegion() const {
    TAssistantEngine* engine = FDirector ? FDirector->Engine() : nullptr;
    if (!engine)
        return {};
    TAssistantEngine::TFrameChange frame = engine->TakeFrameChange();
    TRegionUpdate update;
    update.Repaint = frame.Changed;
    update.Frame = std::move(frame.Region);
    update.Key.Runs = std::move(frame.Runs);
    return update;
}

void TAssistantStage::ApplyPendingRegion() {
    const std::optional<TRegionUpdate> update = FPending.WithLocked([](TPendingUpdate& pending) {
        pending.Posted = false;
        return std::exchange(pending.Region, std::nullopt);
    });
    if (update)
        ApplyRegion(*update);
}

// The bulb is added here, on the GUI thread that shows and hides it: a frame's shape taken on
// another thread just before the bulb changed still gets the bulb as it is now.
void TAssistantStage::ApplyRegion(const TRegionUpdate& update) {
    TShapeKey key = update.Key;
    QRegion window;
    if (update.Frame) {
        window = *update.Frame;
        if (FBulb->Shown()) {
            key.Bulb = true;
            key.BulbLeft = FBulbLeft;
            window += FBulb->BulbRegion().translated(FBulbLeft, 0);
        }
    }
    if (!FGivenKey || !(key == *FGivenKey)) {
        FStageRegion = window;
        setMask(window.isEmpty() ? NoShape : window);
        ++FShapesGiven;
        FGivenKey = std::move(key);
    }
    if (!update.Repaint.isEmpty())
        QWidget::update(update.Repaint);
}

void TAssistantStage::SetParentWindow(QWidget* site) {
    if (site == ParentWindow())
        return;
    const bool visible = isVisible();
    if (site)
        setParent(site, Qt::Widget);
    else
        setParent(nullptr, TopLevelFlags());
    // Reparenting makes the window anew and hides it; the owner reshapes it afterwards.
    FHandleCreated = false;
    FPending.WithLocked([](TPendingUpdate& pending) { pending.ShapeKnown = false; });
    FGivenKey.reset();
    EnsureHandle();
    if (visible)
        show();
}

QVector<QRgb> TAssistantStage::GetPalette() const {
    if (!FDirector || !FDirector->Actor())
        return {};
    return FDirector->Actor()->Palette();
}

bool TAssistantStage::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !ParentWindow())
        GiveActivationAway();
    return QWidget::event(event);
}

void TAssistantStage::GiveActivationAway() {
    // The window system should never activate us; if it did, the window that lost the
    // activation gets it back, or else some shown window of the application does.
    QWindow* target = FLastActive;
    if (!target || !target->isVisible()) {
        QWidget* main = QApplication::activeWindow();
        if (!main || main == this || !main->isVisible())
            main = MainWindow(this);
        target = main && main->isVisible() ? main->windowHandle() : nullptr;
    }
    if (target)
        target->requestActivate();
}

void TAssistantStage::AppStateChanged(Qt::ApplicationState state) {
    FAppActive = state == Qt::ApplicationActive;
    if (ParentWindow() || !Shown())
        return;
    SetStaysOnTop(FAppActive || FAlwaysOnTop);
}

void TAssistantStage::paintEvent(QPaintEvent*) {
    if (!FDirector || !FDirector->Engine())
        return;
    QPainter painter(this);
    FDirector->Engine()->PaintFrame(painter, 0, 0);
}

void TAssistantStage::resizeEvent(QResizeEvent* event) {
    PlaceBulb();
    if (Shown())
        UpdateStageRegion();
    QWidget::resizeEvent(event);
    Notify(OnResize);
}

void TAssistantStage::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!FDrag.Dragging())
        return;
    Notify(OnDragging);
}

void TAssistantStage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Notify(OnShow);
}

void TAssistantStage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        Notify(OnHide);
}

// A press of any button while the application is inactive only brings it to the front; a
// docked stage, or one whose main window is minimized, takes its clicks as usual.
bool TAssistantStage::WakesTheApplication() const {
    const QWidget* main = MainWindow(this);
    return !ParentWindow() && !FAppActive && !(main && main->isMinimized());
}

// Presses, releases and context menus of a click that wakes the application, on the stage or
// on the bulb, go no further.
bool TAssistantStage::EatWakingClick(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        FEatingClick = WakesTheApplication();
        FEatingMenu = FEatingClick;
        if (FEatingClick)
            GiveActivationAway();
        return FEatingClick;
    case QEvent::MouseButtonRelease:
        if (!FEatingClick)
            return false;
        FEatingClick = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        return true;
    case QEvent::MouseMove:
        return FEatingClick;
    case QEvent::ContextMenu:
        return std::exchange(FEatingMenu, false) &&
               static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    default:
        return false;
    }
}

bool TAssistantStage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FBulb && EatWakingClick(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TAssistantStage::mousePressEvent(QMouseEvent* event) {
    if (EatWakingClick(event))
        return;
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    FDrag.Press(*event);
}

void TAssistantStage::mouseMoveEvent(QMouseEvent* event) {
    if (EatWakingClick(event))
        return;
    if (FDrag.Move(*event, FDraggable))
        return;
    QWidget::mouseMoveEvent(event);
}

void TAssistantStage::mouseReleaseEvent(QMouseEvent* event) {
    if (EatWakingClick(event))
        return;
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const bool pressed = FDrag.PressPoint().has_value();
    if (FDrag.Release(*event))
        return;
    if (pressed && rect().contains(event->position().toPoint()))
        Notify(OnClick);
}

void TAssistantStage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (EatWakingClick(event))
        return;
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    FDrag.Press(*event);
    Notify(OnDblClick);
}

void TAssistantStage::contextMenuEvent(QContextMenuEvent* event) {
    if (EatWakingClick(event))
        return;
    if (OnPopup)
        OnPopup(this, event->globalPos());
    if (FPopupMenu)
        FPopupMenu->popup(event->globalPos());
}

void TAssistantStage::SetPopupMenu(QMenu* menu) {
    FPopupMenu = menu;
    if (menu)
        menu->setLayoutDirection(layoutDirection());
}

void TAssistantStage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && FPopupMenu)
        FPopupMenu->setLayoutDirection(layoutDirection());
}

void TAssistantStage::Notify(const TNotifyEvent& event) {
    if (event)
        event(this);
}
