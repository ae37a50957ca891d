// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TFramePlacement.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
constexpr int FrameCheckMs = 50;
constexpr int FrameChecks = 60;

QMargins FrameMargins(const QWidget* window) {
    return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
}
} // namespace

QPoint CentredIn(const QRect& area, QSize outer) {
    return {area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2};
}

// Right and bottom first, then left and top, so that the top-left corner wins when the frame
// is larger than the area.
QPoint FittedFramePosition(QPoint wanted, QSize outer, const QRect& available) {
    if (available.isEmpty())
        return wanted;
    int x = std::min(wanted.x(), available.x() + available.width() - outer.width());
    int y = std::min(wanted.y(), available.y() + available.height() - outer.height());
    x = std::max(x, available.x());
    y = std::max(y, available.y());
    return {x, y};
}

TFramePlacement::TFramePlacement(QWidget* window, std::function<QPoint(QSize outer)> where)
    : QObject(window), FWindow(window), FWhere(std::move(where)) {}

void TFramePlacement::Place() {
    PlaceNow();
    FChecksLeft = FrameChecks;
    QTimer::singleShot(0, this, &TFramePlacement::PlaceOnceFramed);
}

void TFramePlacement::PlaceOnceFramed() {
    if (FChecksLeft <= 0)
        return;
    --FChecksLeft;
    if (!FrameMargins(FWindow).isNull()) {
        FChecksLeft = 0;
        PlaceNow();
        return;
    }
    QTimer::singleShot(FrameCheckMs, this, &TFramePlacement::PlaceOnceFramed);
}

// The frame is put through the window itself: while the window manager frames the window, the
// widget's own idea of its frame can lag behind the window's.
void TFramePlacement::PlaceNow() {
    const QMargins frame = FrameMargins(FWindow);
    const QSize outer = FWindow->size().grownBy(frame);
    const QPoint place = FWhere(outer);
    if (FWindow->windowHandle() != nullptr && !frame.isNull())
        FWindow->windowHandle()->setFramePosition(place);
    else
        FWindow->move(place);
}
