// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TCellsAccessibleInterface.h"

#include "widgets/TAccessibleCellSource.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// One cell: it has no object of its own and asks its widget for everything, so it answers
// what the widget shows now.
class TCellItem : public QAccessibleInterface {
public:
    TCellItem(QWidget* widget, TAccessibleCellSource& cells, int index)
        : FWidget(widget), FCells(cells), FIndex(index) {}

    bool isValid() const override {
        // An assistive tool may hold a cell after the widget is gone or has fewer cells; the other
        // answers check this before asking for the cell.
        return !FWidget.isNull() && FIndex < FCells.AccessibleCellCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return FWidget ? FWidget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(FWidget.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return {};
        return FCells.AccessibleCellName(FIndex);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local = FCells.AccessibleCellRect(FIndex);
        // The source answers in widget pixels, while accessibility wants screen coordinates; only
        // the corner moves and the size stays.
        return QRect(FWidget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        return FWidget ? FCells.AccessibleCellRole() : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !FWidget->isVisible();
        state.focusable = FWidget->focusPolicy() != Qt::NoFocus;
        // At most one cell matches, and only while the widget itself has the focus; with the focus
        // in a child widget no cell claims it.
        state.focused = FWidget->hasFocus() && FCells.AccessibleFocusedCell() == FIndex;
        state.selectable = true;
        state.selected = FCells.AccessibleCellSelected(FIndex);
        return state;
    }

private:
    QPointer<QWidget> FWidget;
    TAccessibleCellSource& FCells;
    int FIndex;
};

} // namespace

TCellsAccessibleInterface::TCellsAccessibleInterface(QWidget* widget, TAccessibleCellSource& cells)
    : QAccessibleWidget(widget), FCells(cells) {}

// Asked each time: the widget may be given its cells after the interface was made.
QAccessible::Role TCellsAccessibleInterface::role() const {
    return FCells.AccessibleCellRole() == QAccessible::ListItem ? QAccessible::List
                                                                : QAccessible::Table;
}

TCellsAccessibleInterface::~TCellsAccessibleInterface() {
    // The cells have no QObject whose end would drop them from Qt's cache, so they are removed
    // here by id.
    for (const QAccessible::Id id : std::as_const(FCellIds))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* TCellsAccessibleInterface::Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // A cross-cast: the source is a separate base class of the widget, not a QObject, so
    // qobject_cast could not find it.
    auto* cells = dynamic_cast<TAccessibleCellSource*>(object);
    // Null lets Qt go on to the other factories.
    if (widget == nullptr || cells == nullptr)
        return nullptr;
    return new TCellsAccessibleInterface(widget, *cells);
}

int TCellsAccessibleInterface::CellCount() const {
    return FCells.AccessibleCellCount();
}

int TCellsAccessibleInterface::childCount() const {
    // Must agree with child() and indexOfChild(): the cells come first, then the child widgets.
    // With 12 cells and one editor this gives 13.
    return CellCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface* TCellsAccessibleInterface::child(int index) const {
    const int cells = CellCount();
    if (index < 0)
        return nullptr;
    // Past the cells the index is shifted back for the base class: with 12 cells, index 12 is
    // child widget 0.
    if (index >= cells)
        return QAccessibleWidget::child(index - cells);
    // A cell already made is reused, so each index keeps one interface and indexOfChild() can
    // compare pointers.
    const auto found = FCellIds.constFind(index);
    if (found != FCellIds.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* item = new TCellItem(widget(), FCells, index);
    // Registering hands the item to Qt's cache, which owns it from then on; only the id is kept,
    // for the lookup and the destructor.
    FCellIds.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int TCellsAccessibleInterface::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr)
        return -1;
    // Only cells that child() has already made can match, so the search goes through the ids and
    // not through the full count.
    for (auto at = FCellIds.constBegin(); at != FCellIds.constEnd(); ++at)
        if (QAccessible::accessibleInterface(at.value()) == child)
            return at.key() < CellCount() ? at.key() : -1;
    const int own = QAccessibleWidget::indexOfChild(child);
    // The reverse of the shift in child(): with 12 cells, child widget 0 becomes 12.
    return own < 0 ? -1 : CellCount() + own;
}

QAccessibleInterface* TCellsAccessibleInterface::childAt(int x, int y) const {
    // Child widgets lie on top of the cells, so an editor open over a cell is found before it.
    if (QAccessibleInterface* own = QAccessibleWidget::childAt(x, y))
        return own;
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    // Where rectangles overlap, the lowest index wins; a point between cells gives null.
    for (int index = 0; index < CellCount(); ++index)
        if (FCells.AccessibleCellRect(index).contains(local))
            return child(index);
    return nullptr;
}

QAccessibleInterface* TCellsAccessibleInterface::focusChild() const {
    const int focused = FCells.AccessibleFocusedCell();
    // The range is checked because the source may answer -1 for no cell. Otherwise the base class
    // answers, which also covers the focus being in a child widget.
    if (widget()->hasFocus() && focused >= 0 && focused < CellCount())
        return child(focused);
    return QAccessibleWidget::focusChild();
}
