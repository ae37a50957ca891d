// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Where a window's frame goes: centred in an area, and kept on the screen's available area.
// A frame that fits the available area keeps its place when it lies inside it and is moved
// just far enough in otherwise; one that does not fit keeps its top and left edges on it, so
// its title bar and close box can always be reached.
QPoint CentredIn(const QRect& area, QSize outer);
QPoint FittedFramePosition(QPoint wanted, QSize outer, const QRect& available);

// Puts a top-level window's frame, window manager's decoration included, where `where` says
// for the frame's outer size. The frame is the window manager's and its size is known only
// once the window is on the screen, some time after it is shown: Place() puts the window at
// once with what is known, and again when the frame first shows up. Without a window manager
// there is no frame, and the checks stop after a short while. GUI thread only.
class TFramePlacement : public QObject {
    Q_OBJECT
public:
    TFramePlacement(QWidget* window, std::function<QPoint(QSize outer)> where);

    void Place();

private:
    void PlaceNow();
    void PlaceOnceFramed();

    QWidget* FWindow;
    std::function<QPoint(QSize)> FWhere;
    int FChecksLeft = 0;
};
