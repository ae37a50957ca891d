// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QMouseEvent;

// Moves a top-level window with the mouse: the one way the windows of the game are
// dragged. The window passes its mouse events in; the drag runs on them.
//
// Two strategies. WindowManager: a press hands the move to the window manager, which follows
// the mouse best, but then the press can no longer be told from a click (the main menu has no
// click); without a window manager the window follows the mouse itself from the press on.
// OwnMove: the window follows the mouse itself on its move events, from the first move with the
// left button held alone (the stage, whose clicks must stay clicks).
//
// A drag ends when the button is up, also when its release never arrived (a wait that drops
// input ate it): the next move without the button, or the next press, ends it first. While a
// drag lasts the window hears of moves without a button too. OnDragStop follows every
// OnDragStart. GUI thread only.
class TWindowDrag {
public:
    enum class TStrategy { WindowManager, OwnMove };

    TWindowDrag(QWidget* window, TStrategy strategy);

    // From the window's press handler. Ends a drag whose release was lost; a press of a button
    // that drags is remembered as the point the window is held by.
    void Press(const QMouseEvent& event);
    // From the window's move handler; mayStart tells whether a drag may begin now (the window's
    // own rules). Answers true when the drag took the move.
    bool Move(const QMouseEvent& event, bool mayStart = true);
    // From the window's release handler. Answers true when the release ended a drag, so that it
    // is no click.
    bool Release(const QMouseEvent& event);
    // Ends a drag now.
    void End();

    bool Dragging() const { return FDragging; }
    // Where the dragging button went down, in the window's coordinates, until it is released.
    std::optional<QPoint> PressPoint() const { return FPressPoint; }

    std::function<void()> OnDragStart;
    std::function<void()> OnDragStop;

private:
    void Start(const QPoint& globalPos);
    void Follow(const QPoint& globalPos);

    QPointer<QWidget> FWindow;
    TStrategy FStrategy;
    bool FDragging = false;
    bool FTrackingBefore = false;
    std::optional<QPoint> FPressPoint;
    // The button that holds the window.
    Qt::MouseButton FButton = Qt::LeftButton;
    // From the window's frame to the press, so that the window keeps its hold on the mouse.
    QPoint FOffset;
};
