// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

class QWidget;

// What a widget made of cells (the answer grid, a board, a strip of pictures) tells assistive
// technology: how many cells it has, what each is called, where it lies, which one the keys act
// on and which are chosen. The widget implements this; Qt reaches it through
// TCellsAccessibleInterface, whose children are the cells. GUI thread only.
class TAccessibleCellSource {
public:
    TAccessibleCellSource();

    virtual int AccessibleCellCount() const = 0;
    virtual QString AccessibleCellName(int index) const = 0;
    // In the widget's own pixels.
    virtual QRect AccessibleCellRect(int index) const = 0;
    // The cell the keys act on, or -1.
    virtual int AccessibleFocusedCell() const = 0;
    virtual bool AccessibleCellSelected(int) const { return false; }
    // The cells' role; a widget of cells is a table, one of list items a list.
    virtual QAccessible::Role AccessibleCellRole() const { return QAccessible::Cell; }

protected:
    ~TAccessibleCellSource() = default;

    // Tells a screen reader that the keys now act on another cell, while the widget has the
    // focus, so that the reader says the new cell.
    static void NotifyAccessibleFocus(QWidget* widget, int index);
    // Tells a screen reader that a cell's name has changed.
    static void NotifyAccessibleNameChanged(QWidget* widget, int index);
};
