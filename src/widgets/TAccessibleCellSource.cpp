// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TAccessibleCellSource.h"

#include "widgets/TCellsAccessibleInterface.h"

#include <QWidget>

// Links widgets of cells to Qt's accessibility: constructing the first one installs the interface
// factory, and the notifiers then report changes with the cell's index as the event's child, which
// TCellsAccessibleInterface::child() turns into a cell.
TAccessibleCellSource::TAccessibleCellSource() {
    // Once for the program: Qt asks the factories in the order they were installed.
    static const bool installed = [] {
        QAccessible::installFactory(&TCellsAccessibleInterface::Factory);
        return true;
    }();
    (void)installed;
}

void TAccessibleCellSource::NotifyAccessibleFocus(QWidget* widget, int index) {
    if (!QAccessible::isActive() || !widget->hasFocus() || index < 0)
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void TAccessibleCellSource::NotifyAccessibleNameChanged(QWidget* widget, int index) {
    // Unlike a focus change, a new name is reported even while the widget lacks the focus.
    if (!QAccessible::isActive() || index < 0)
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}
