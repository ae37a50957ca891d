// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TArrowNavigation.h"

#include <QKeyEvent>

// Watches its controls through an event filter and turns plain arrow presses into focus moves
// along the list, in the order given to the constructor.
TArrowNavigation::TArrowNavigation(std::initializer_list<QWidget*> controls, QObject* parent)
    : QObject(parent) {
    for (QWidget* control : controls) {
        FControls.push_back(control);
        control->installEventFilter(this);
    }
}

bool TArrowNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    // Arrows may carry the keypad flag, so it is let through; with Shift, Ctrl or Alt the key
    // stays the control's.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QObject::eventFilter(watched, event);
    const auto at = FControls.indexOf(qobject_cast<QWidget*>(watched));
    // Past disabled or hidden controls, to the next one that can take the focus.
    for (auto next = at + step; at >= 0 && next >= 0 && next < FControls.size(); next += step) {
        QWidget* control = FControls[next];
        // The pointer is null once its control has been destroyed; the entry stays, so it is
        // skipped.
        if (control != nullptr && control->isVisible() && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // Taken even when no control was found, so the arrow does nothing at either end.
    return true;
}
