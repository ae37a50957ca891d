// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TGuarded.h"
#include "platform/TNotifyEvent.h"
#include "playback/TAssistantEngine.h"
#include "widgets/TWindowDrag.h"

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class TAssistantDirector;
class THintBulb;

// The borderless top-level window the character is drawn in. Its shape is exactly the opaque
// pixels of the frame on show, plus the hint bulb in the top right corner while the bulb is
// shown; it never takes the focus from the application's windows, can be dragged about the
// screen with the left button, and stays on top of other windows while the application is
// active (and, with AlwaysOnTop, also while it is not).
//
// Threads: the stage is a widget of the GUI thread, and every operation runs there except
// SetShown and UpdateStageRegion, which may be called from any thread (the engine thread
// reshapes the stage after every frame): off the GUI thread they post their change to it, and
// at most one reshaping waits there at a time. Another thread takes only the frame's shape, from
// the engine; the bulb's part is added on the GUI thread. Shown may be read from any thread. The
// owner makes sure that no thread calls in any more before the stage is destroyed.
class TAssistantStage : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = TNotifyEventOf<TAssistantStage>;
    using TPopupEvent = std::function<void(TAssistantStage* Sender, const QPoint& globalPos)>;

    // The stage starts hidden, draggable and always on top; the director is not owned.
    explicit TAssistantStage(TAssistantDirector* director);
    ~TAssistantStage() override;

    TAssistantDirector* Director() const { return FDirector; }
    THintBulb* Bulb() const { return FBulb; }

    // Shows or hides the stage from any thread. Showing reshapes the stage first and puts it
    // at the top of the stay-on-top band without activating it.
    void SetShown(bool value);
    bool Shown() const { return FShown.load(); }

    bool AppActive() const { return FAppActive; }
    bool AlwaysOnTop() const { return FAlwaysOnTop; }
    void SetAlwaysOnTop(bool value) { FAlwaysOnTop = value; }
    bool Draggable() const { return FDraggable; }
    void SetDraggable(bool value) { FDraggable = value; }
    bool Dragging() const { return FDrag.Dragging(); }

    // Puts a shown stage on top again: a top-level stage at the top of the stay-on-top band,
    // a docked one at the top of its siblings.
    void KeepOnTop();
    // Gives the stage the shape of the engine's frame on show plus the bulb's when shown;
    // with no frame on show the stage has no shape at all. Skipped until the window exists.
    void UpdateStageRegion();
    // The region last given to the window, in the stage's coordinates (GUI thread).
    const QRegion& StageRegion() const { return FStageRegion; }
    // How many shapes the window was given, each a message to the window system (GUI thread).
    int ShapesGiven() const { return FShapesGiven; }

    // Docks the stage into site as a child window, or makes it a top-level window again with
    // nullptr. The window is made anew; the owner then calls KeepOnTop and UpdateStageRegion.
    void SetParentWindow(QWidget* site);
    QWidget* ParentWindow() const { return parentWidget(); }

    // The character's colours.
    QVector<QRgb> GetPalette() const;

    // The menu a right click on the stage opens (not owned; nullptr for none). It takes the
    // stage's layout direction, now and whenever that changes.
    void SetPopupMenu(QMenu* menu);
    QMenu* PopupMenu() const { return FPopupMenu; }

    // OnDragStart before a drag moves the stage, OnDragging for every move during it and
    // OnDragStop after it, also when the release was lost. OnClick and OnDblClick for the left
    // button, OnPopup for the context menu (a right click, before the popup menu opens),
    // OnShow, OnHide and OnResize as the window goes through them.
    TNotifyEvent OnDragStart;
    TNotifyEvent OnDragging;
    TNotifyEvent OnDragStop;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TPopupEvent OnPopup;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What the window's shape is made of: the runs of the frame on show (none without a frame)
    // and the bulb's place while it is shown.
    struct TShapeKey {
        std::shared_ptr<const TAssistantEngine::TRunRects> Runs;
        bool Bulb = false;
        int BulbLeft = 0;
        bool operator==(const TShapeKey& other) const;
    };
    // A change of the frame on show, as the engine thread hands it over: the frame's shape (none
    // without a frame) and its runs; the bulb's part of the key is filled in on the GUI thread.
    struct TRegionUpdate {
        std::optional<QRegion> Frame;
        TShapeKey Key;
        // The frame's shape differs from the one taken last.
        bool NewShape = false;
        // Where the frame's pixels changed.
        QRect Repaint;
    };

    static Qt::WindowFlags TopLevelFlags();
    void EnsureHandle();
    void PlaceBulb();
    void ShowOnGuiThread(bool value);
    TRegionUpdate ComputeRegion() const;
    void ApplyPendingRegion();
    void ApplyRegion(const TRegionUpdate& update);
    void SetStaysOnTop(bool on);
    void AppStateChanged(Qt::ApplicationState state);
    void GiveActivationAway();
    bool WakesTheApplication() const;
    bool EatWakingClick(QEvent* event);
    void Notify(const TNotifyEvent& event);

    TAssistantDirector* FDirector;
    THintBulb* FBulb = nullptr;
    std::atomic<bool> FShown = false;
    bool FAppActive = false;
    bool FAlwaysOnTop = true;
    bool FDraggable = true;
    // The window exists; read by the engine thread, which must not touch the widget.
    std::atomic<bool> FHandleCreated = false;
    // The bulb's place in the stage.
    int FBulbLeft = 0;
    QRegion FStageRegion;
    int FShapesGiven = 0;
    // What the window's shape was last made of; none until it was given one, and after the
    // window was made anew (GUI thread).
    std::optional<TShapeKey> FGivenKey;
    // The newest change computed on another thread, waiting for the GUI thread, and whether a
    // call to apply it is posted; that one call takes whatever is newest when it runs, so the
    // engine never floods the event queue. LastKey is what the newest frame's shape taken on any
    // thread is made of, so that another thread posts only what differs; until a shape was
    // taken (and after the window was made anew) it is not known.
    struct TPendingUpdate {
        std::optional<TRegionUpdate> Region;
        bool Posted = false;
        TShapeKey LastKey;
        bool ShapeKnown = false;
    };
    TGuarded<TPendingUpdate> FPending;
    // The window that had the activation before the stage, to give it back.
    QPointer<QWindow> FLastActive;
    TWindowDrag FDrag{this, TWindowDrag::TStrategy::OwnMove};
    QPointer<QMenu> FPopupMenu;
    // A press of any button that woke the inactive application, on the stage or the bulb: the
    // rest of that click (its release, its context menu) is discarded too.
    bool FEatingClick = false;
    bool FEatingMenu = false;
};
