// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/CheckMark.h"
#include "widgets/TAccessibleCellSource.h"

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QLineEdit;

// The answer grid of the exercises: a small report-style table with a caption header, text
// cells with a background colour each, one focused cell, an inline editor for the columns that
// allow editing, and a search down a column. It is drawn as a plain, calm table: no scroll bars,
// no selection highlight, only a frame around the focused cell. Lives on the GUI thread.
//
// Geometry, in the widget's own pixels: a one-pixel border; the header takes the top 18 pixels,
// border included, so row r starts at 18 + 33 r and stands level with anything laid out in
// 33-pixel steps from there; each column is ColumnWidth() pixels wide plus a one-pixel grid line
// on its right.
//
// For assistive technology each cell is named by its column's caption, its row (from 1), its
// text and its row's mark: "X, строка 2: 5, неверно".
class TGridView : public QWidget, public TAccessibleCellSource {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 18;
    static constexpr int RowHeight = 32;
    static constexpr int EditorHeight = 16;

    explicit TGridView(QWidget* parent = nullptr);

    void AddColumn(const QString& caption, int width);
    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    bool ColumnEditable(int column) const;
    void SetColumnEditable(int column, bool editable);

    // The text new rows start with.
    QString DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const QString& value) { FDefaultValue = value; }

    int RowCount() const { return static_cast<int>(FRows.size()); }
    // New rows hold the default value on white; the focus stays inside the rows that are left.
    void SetRowCount(int count);

    // Cells outside the grid read as empty and ignore writes.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    QColor CellColor(int column, int row) const;
    void SetCellColor(int column, int row, const QColor& colour);
    // A tick or a cross at the right end of a row, drawn in ink: the verdict of a check that
    // does not rest on the cells' colours alone. New rows have none.
    TCheckMark RowMark(int row) const;
    void SetRowMark(int row, TCheckMark mark, const QColor& ink = Qt::black);

    // The focused cell; -1 when the grid has no rows. Moving the focus commits an open editor.
    int FocusedColumn() const { return FFocusedColumn; }
    int FocusedRow() const { return FFocusedRow; }
    // Answers false, and leaves the focus where it was, for a cell outside the grid.
    bool SetFocusedCell(int column, int row);

    // Searches the column for a text that begins with text, letters compared without regard
    // to case, from the row after the focused one round to the focused one itself. On success
    // the found row becomes the focused row.
    bool FindText(int column, const QString& text);

    // The inline editor over the focused cell, for an editable column; it opens with its whole
    // text selected.
    bool IsEditing() const;
    void ShowEditor();
    // Closes an open editor, keeping its text in its cell.
    void CommitEditor();
    // The editor, or null before it was first opened.
    QLineEdit* Editor() const { return FEditor; }

    // Where a cell lies in the widget, for drawing and for tests that click it.
    QRect CellRect(int column, int row) const;

    // The child changed the text of a cell through the editor; it comes when the editor is
    // committed with a text other than the one the cell held.
    std::function<void(int column, int row)> OnCellEdited;
    // A click on a cell, after the focus has moved there.
    std::function<void(int column, int row)> OnCellClick;
    // Every key pressed in the grid or its editor, before the grid handles it; setting key to 0
    // keeps the grid from handling it. An open editor is committed and closed before Enter
    // comes here, so the handler sees the text the child typed.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

    int AccessibleCellCount() const override;
    QString AccessibleCellName(int index) const override;
    QRect AccessibleCellRect(int index) const override;
    int AccessibleFocusedCell() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TColumn {
        QString Caption;
        int Width;
        bool Editable;
    };
    struct TCellData {
        QString Text;
        QColor Colour;
    };
    struct TRowMarkData {
        TCheckMark Mark = TCheckMark::None;
        QColor Ink;
    };

    bool IsCell(int column, int row) const;
    int ColumnLeft(int column) const;
    bool CellAt(const QPoint& point, int& column, int& row) const;
    void PaintHeader(QPainter& painter) const;
    void PaintCell(QPainter& painter, int column, int row) const;
    void PaintRowMark(QPainter& painter, int row) const;
    QRect RowMarkRect(int row) const;
    void PaintFocus(QPainter& painter) const;
    // Answers true when the key was dealt with.
    bool FireKeyDown(QKeyEvent* event);
    bool MoveFocusByKey(int key);
    QLineEdit* MakeEditor();
    void OpenEditor(const QString* replacement);
    void CloseEditor(bool commit);
    bool EditorKeyPress(QKeyEvent* event);
    void EnsureFocusedRowVisible();

    QVector<TColumn> FColumns;
    QVector<QVector<TCellData>> FRows;
    QVector<TRowMarkData> FRowMarks;
    QString FDefaultValue;
    int FFocusedColumn = -1;
    int FFocusedRow = -1;
    int FTopRow = 0;
    QLineEdit* FEditor = nullptr;
    int FEditColumn = -1;
    int FEditRow = -1;
};
