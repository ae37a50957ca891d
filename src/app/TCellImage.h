// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TImage.h"
#include "widgets/TAccessibleCellSource.h"

#include <QPoint>

class QPainter;
#include <functional>

// A picture of 33-pixel cells, as the exercise board and the legend strip are: an image whose
// cells have names for assistive technology, with a cell cursor drawn over the picture while
// it has the keyboard focus. Cells are counted from the picture's top-left cell, column to the
// right and row downwards. GUI thread only.
class TCellImage : public TImage, public TAccessibleCellSource {
    Q_OBJECT
public:
    explicit TCellImage(QWidget* parent = nullptr);

    // The cells that are named: columns x rows cells from the cell first on.
    void SetCells(QPoint first, int columns, int rows);
    // The name of a cell by its column and row.
    std::function<QString(int column, int row)> CellName;
    // Whether a cell is chosen; a chosen cell is framed as the cursor is, with or without the
    // focus.
    std::function<bool(int column, int row)> CellChosen;

    // Whether a cell is one of the named ones.
    bool HasCell(QPoint cell) const { return IndexOf(cell) >= 0; }
    // The cell the keys act on; drawn as a thick frame while the image has the focus.
    QPoint Cursor() const { return FCursor; }
    void SetCursor(QPoint cell);
    // Whether the whole image wears a thick frame while it has the focus, for an image whose
    // cursor alone would not tell it from the same image without the focus.
    void SetFramedWhileFocused(bool framed) { FFramedWhileFocused = framed; }
    // Tells a screen reader that what a cell holds has changed.
    void CellChanged(QPoint cell);

    int AccessibleCellCount() const override;
    QString AccessibleCellName(int index) const override;
    QRect AccessibleCellRect(int index) const override;
    int AccessibleFocusedCell() const override;
    bool AccessibleCellSelected(int index) const override;
    QAccessible::Role AccessibleCellRole() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int IndexOf(QPoint cell) const;
    // A cell with its grid lines all round.
    static QRect CellFrame(QPoint cell);
    // A frame of the given width just inside the area.
    static void PaintFrame(QPainter& painter, const QRect& area, int width);
    QPoint CellOf(int index) const;

    QPoint FFirst;
    int FColumns = 0;
    int FRows = 0;
    QPoint FCursor;
    bool FFramedWhileFocused = false;
};
