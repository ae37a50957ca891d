// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TWindowDrag.h"

#include <QMouseEvent>
#include <QWindow>

TWindowDrag::TWindowDrag(QWidget* window, TStrategy strategy)
    : FWindow(window), FStrategy(strategy) {}

void TWindowDrag::Press(const QMouseEvent& event) {
    End();
    FPressPoint.reset();
    // The menu moves with any button but the right one, which is the menu's; the stage with
    // the left one only.
    const bool holds = FStrategy == TStrategy::WindowManager
                           ? event.button() != Qt::RightButton && event.button() != Qt::NoButton
                           : event.button() == Qt::LeftButton;
    if (!holds || !FWindow)
        return;
    FButton = event.button();
    FPressPoint = event.position().toPoint();
    FOffset = event.globalPosition().toPoint() - FWindow->frameGeometry().topLeft();
    if (FStrategy != TStrategy::WindowManager)
        return;
    // The window manager moves the window while the button is held; Qt then reports the
    // release at once. Without a window manager we follow the mouse ourselves.
    if (FWindow->windowHandle() && FWindow->windowHandle()->startSystemMove()) {
        FPressPoint.reset();
        return;
    }
    Start(event.globalPosition().toPoint());
}

bool TWindowDrag::Move(const QMouseEvent& event, bool mayStart) {
    if (FDragging) {
        // The release went missing: the button is up, and so the drag is over.
        if (!event.buttons().testFlag(FButton)) {
            End();
            FPressPoint.reset();
            return true;
        }
        Follow(event.globalPosition().toPoint());
        return true;
    }
    const bool leftOnly = event.buttons() == Qt::LeftButton && event.modifiers() == Qt::NoModifier;
    if (FStrategy != TStrategy::OwnMove || !mayStart || !leftOnly || !FPressPoint)
        return false;
    Start(event.globalPosition().toPoint());
    return true;
}

bool TWindowDrag::Release(const QMouseEvent& event) {
    if (event.button() != FButton)
        return false;
    const bool wasDragging = FDragging;
    End();
    FPressPoint.reset();
    return wasDragging;
}

void TWindowDrag::Start(const QPoint& globalPos) {
    FDragging = true;
    if (FWindow) {
        FTrackingBefore = FWindow->hasMouseTracking();
        FWindow->setMouseTracking(true);
    }
    try {
        if (OnDragStart)
            OnDragStart();
    } catch (...) {
        FDragging = false;
        if (FWindow)
            FWindow->setMouseTracking(FTrackingBefore);
        throw;
    }
    // The handler may have ended the drag already.
    if (FDragging)
        Follow(globalPos);
}

void TWindowDrag::Follow(const QPoint& globalPos) {
    if (FWindow)
        FWindow->move(globalPos - FOffset);
}

void TWindowDrag::End() {
    if (!FDragging)
        return;
    FDragging = false;
    if (FWindow)
        FWindow->setMouseTracking(FTrackingBefore);
    if (OnDragStop)
        OnDragStop();
}
