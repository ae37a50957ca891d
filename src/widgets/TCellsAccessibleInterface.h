// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class TAccessibleCellSource;

// Qt's QAccessibleInterface for a widget made of cells, a TAccessibleCellSource: a table or a list
// whose children are first the cells, named by the widget, then the widget's own child
// widgets (the grid's editor). Made by Qt's accessibility cache, through the factory that the
// first widget of cells installs, and freed by it with the widget. GUI thread only.
class TCellsAccessibleInterface : public QAccessibleWidget {
public:
    TCellsAccessibleInterface(QWidget* widget, TAccessibleCellSource& cells);
    ~TCellsAccessibleInterface() override;

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Answers the interface for a widget of cells, and null for any other object.
    static QAccessibleInterface* Factory(const QString& key, QObject* object);

private:
    int CellCount() const;

    TAccessibleCellSource& FCells;
    // The cells' interfaces, made when first asked for and registered with Qt's cache.
    mutable QHash<int, QAccessible::Id> FCellIds;
};
