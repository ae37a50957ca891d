// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TCellImage.h"

#include "logic/TBoard.h"

#include <QPainter>

namespace {
// Lays a block of numbered cells over a picture, paints the frames of the chosen cells and the
// cursor, and answers assistive technology about them. IndexOf and CellOf translate between a
// cell's position and its index, counted row by row from the block's first cell. SetCells sets the
// block; outside it a cell has index -1, so a cursor there is not drawn.
constexpr int Cell = TBoard::Cell;
// Thick and dark, so the cursor shows by its shape over any picture and on any screen.
const QColor CursorColour(0x00, 0x00, 0x80);
constexpr int CursorWidth = 3;
constexpr int FocusFrameWidth = 2;
} // namespace

TCellImage::TCellImage(QWidget* parent) : TImage(parent) {}

void TCellImage::SetCells(QPoint first, int columns, int rows) {
    FFirst = first;
    FColumns = std::max(0, columns);
    FRows = std::max(0, rows);
}

void TCellImage::SetCursor(QPoint cell) {
    // The same cell again brings neither a repaint nor a second focus notice.
    if (cell == FCursor)
        return;
    FCursor = cell;
    update();
    NotifyAccessibleFocus(this, IndexOf(cell));
}

void TCellImage::CellChanged(QPoint cell) {
    NotifyAccessibleNameChanged(this, IndexOf(cell));
}

int TCellImage::IndexOf(QPoint cell) const {
    const QPoint at = cell - FFirst;
    if (at.x() < 0 || at.x() >= FColumns || at.y() < 0 || at.y() >= FRows)
        return -1;
    // With the first cell (1, 0) and 5 columns, cell (3, 2) is at (2, 2) in the block: 2 * 5 + 2 =
    // 12.
    return at.y() * FColumns + at.x();
}

QPoint TCellImage::CellOf(int index) const {
    // The inverse of IndexOf: 12 gives (2, 2) and so cell (3, 2). Callers check the index against
    // the cell count first, since zero columns would divide by zero.
    return FFirst + QPoint(index % FColumns, index / FColumns);
}

int TCellImage::AccessibleCellCount() const {
    return FColumns * FRows;
}

QString TCellImage::AccessibleCellName(int index) const {
    // Calling an empty std::function throws, so an unset CellName gives an empty name instead.
    if (index < 0 || index >= AccessibleCellCount() || !CellName)
        return {};
    const QPoint cell = CellOf(index);
    return CellName(cell.x(), cell.y());
}

QRect TCellImage::AccessibleCellRect(int index) const {
    if (index < 0 || index >= AccessibleCellCount())
        return {};
    return CellFrame(CellOf(index));
}

int TCellImage::AccessibleFocusedCell() const {
    return IndexOf(FCursor);
}

bool TCellImage::AccessibleCellSelected(int index) const {
    if (index < 0 || index >= AccessibleCellCount() || !CellChosen)
        return false;
    const QPoint cell = CellOf(index);
    return CellChosen(cell.x(), cell.y());
}

QAccessible::Role TCellImage::AccessibleCellRole() const {
    return FColumns == 1 ? QAccessible::ListItem : QAccessible::Cell;
}

void TCellImage::paintEvent(QPaintEvent* event) {
    TImage::paintEvent(event);
    QPainter painter(this);
    for (int index = 0; index < AccessibleCellCount(); ++index)
        if (AccessibleCellSelected(index))
            PaintFrame(painter, CellFrame(CellOf(index)), CursorWidth);
    if (!hasFocus())
        return;
    if (FFramedWhileFocused)
        PaintFrame(painter, rect().intersected(QRect(QPoint(0, 0), Picture().size())),
                   FocusFrameWidth);
    if (IndexOf(FCursor) < 0)
        return;
    // Inside the cell, over its grid lines and the picture's edge, so no neighbour is touched;
    // a white line inside keeps it apart from a dark picture.
    const QRect cell = CellFrame(FCursor);
    PaintFrame(painter, cell, CursorWidth);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a 1-pixel pen reaches one pixel past the rectangle's width, hence the extra 1.
    // In a 34-pixel cell frame the bars cover 0 to 2 and 31 to 33, and the white line falls on 3
    // and 30.
    painter.drawRect(cell.adjusted(CursorWidth, CursorWidth, -CursorWidth - 1, -CursorWidth - 1));
}

QRect TCellImage::CellFrame(QPoint cell) {
    // The extra pixel takes in the far grid line, which the next cell's frame shares.
    return {cell.x() * Cell, cell.y() * Cell, Cell + 1, Cell + 1};
}

void TCellImage::PaintFrame(QPainter& painter, const QRect& area, int width) {
    painter.fillRect(QRect(area.left(), area.top(), area.width(), width), CursorColour);
    // QRect::bottom() is the last row inside the area, so with bottom 33 and width 3 the bar
    // starts at 31.
    painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width),
                     CursorColour);
    painter.fillRect(QRect(area.left(), area.top(), width, area.height()), CursorColour);
    painter.fillRect(QRect(area.right() - width + 1, area.top(), width, area.height()),
                     CursorColour);
}

void TCellImage::focusInEvent(QFocusEvent* event) {
    TImage::focusInEvent(event);
    update();
    NotifyAccessibleFocus(this, IndexOf(FCursor));
}

void TCellImage::focusOutEvent(QFocusEvent* event) {
    TImage::focusOutEvent(event);
    update();
}
