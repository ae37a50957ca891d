// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TGridView.h"

#include "widgets/ReadableInk.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// The pitch from one row to the next: 32 pixels of cell and one for the grid line below it.
// Painting and hit testing both go by it, so a click finds the row that is drawn there.
constexpr int RowStep = TGridView::RowHeight + 1;
constexpr int TextMargin = 4;
constexpr int FocusFrameWidth = 2;
// The row mark's disc and its distance from the row's right end.
constexpr int RowMarkSize = 20;
constexpr int RowMarkMargin = 4;
const QColor FocusFrameColour(0x00, 0x00, 0x80);

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Only keys that make text open the editor; Enter and control characters never do.
bool IsTypedText(const QKeyEvent* event) {
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}
} // namespace

TGridView::TGridView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then leaves the background unerased, so paintEvent has to cover the whole widget itself;
    // it starts with a full white fill for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Made on first use: a grid without children can be put anywhere in its window's tab order,
// which a grid that holds its editor from the start cannot.
QLineEdit* TGridView::MakeEditor() {
    if (FEditor != nullptr)
        return FEditor;
    // The grid is the editor's parent and so deletes it; the one editor is hidden and reused, not
    // made anew for each cell.
    FEditor = new QLineEdit(this);
    FEditor->setObjectName("GridEditor");
    FEditor->setFrame(false);
    FEditor->hide();
    // The filter shows the grid the editor's keys and its loss of focus before the line edit gets
    // them. Without it Enter, Escape, Tab and a click elsewhere would not close the editor.
    FEditor->installEventFilter(this);
    return FEditor;
}

void TGridView::AddColumn(const QString& caption, int width) {
    FColumns.push_back({caption, width, false});
    // Rows already there get a cell for the new column too: each row must hold ColumnCount()
    // cells, because IsCell() checks the column against FColumns and not against the row itself.
    for (auto& row : FRows)
        row.push_back({FDefaultValue, Qt::white});
    update();
}

int TGridView::ColumnWidth(int column) const {
    if (column < 0 || column >= ColumnCount())
        return 0;
    return FColumns[column].Width;
}

void TGridView::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= ColumnCount())
        return;
    FColumns[column].Width = width;
    update();
}

bool TGridView::ColumnEditable(int column) const {
    return column >= 0 && column < ColumnCount() && FColumns[column].Editable;
}

void TGridView::SetColumnEditable(int column, bool editable) {
    if (column < 0 || column >= ColumnCount())
        return;
    FColumns[column].Editable = editable;
    // What was typed so far is dropped, since the column no longer takes edits.
    if (!editable && FEditColumn == column)
        CloseEditor(false);
}

void TGridView::SetRowCount(int count) {
    count = std::max(0, count);
    // The editor's row is about to go. Left open, the editor would later commit into a row that
    // FRows no longer has.
    if (IsEditing() && FEditRow >= count)
        CloseEditor(false);
    const QVector<TCellData> fresh(ColumnCount(), TCellData{FDefaultValue, Qt::white});
    // Only added rows are filled from this; the rows that stay keep their texts and colours.
    FRows.resize(count, fresh);
    FRowMarks.resize(count);
    if (count == 0) {
        FFocusedColumn = -1;
        FFocusedRow = -1;
    } else if (FFocusedRow < 0) {
        FFocusedColumn = 0;
        FFocusedRow = 0;
    } else {
        // The focused column stays. With the focus on row 7 and five rows left, the focus goes to
        // row 4.
        FFocusedRow = std::min(FFocusedRow, count - 1);
    }
    // Starting again from the top and scrolling only as far as the focus needs keeps a top row
    // from the longer table from pointing past the last row.
    FTopRow = 0;
    EnsureFocusedRowVisible();
    update();
}

bool TGridView::IsCell(int column, int row) const {
    return column >= 0 && column < ColumnCount() && row >= 0 && row < RowCount();
}

QString TGridView::Cell(int column, int row) const {
    if (!IsCell(column, row))
        return {};
    return FRows[row][column].Text;
}

void TGridView::SetCell(int column, int row, const QString& text) {
    if (!IsCell(column, row))
        return;
    FRows[row][column].Text = text;
    // An open editor takes the new text as well, or its next commit would put the older text back.
    // OnCellEdited stays silent here: it reports edits made through the editor.
    if (IsEditing() && column == FEditColumn && row == FEditRow)
        FEditor->setText(text);
    update(CellRect(column, row));
    // Cells are numbered row by row for assistive technology: with three columns, column 1 of row
    // 2 is 2 * 3 + 1 = 7. AccessibleCellName() and AccessibleCellRect() take the number apart the
    // same way.
    NotifyAccessibleNameChanged(this, row * ColumnCount() + column);
}

QColor TGridView::CellColor(int column, int row) const {
    if (!IsCell(column, row))
        return {};
    return FRows[row][column].Colour;
}

void TGridView::SetCellColor(int column, int row, const QColor& colour) {
    if (!IsCell(column, row))
        return;
    FRows[row][column].Colour = colour;
    update(CellRect(column, row));
}

TCheckMark TGridView::RowMark(int row) const {
    if (row < 0 || row >= RowCount())
        return TCheckMark::None;
    return FRowMarks[row].Mark;
}

void TGridView::SetRowMark(int row, TCheckMark mark, const QColor& ink) {
    if (row < 0 || row >= RowCount())
        return;
    FRowMarks[row] = {mark, ink};
    update(RowMarkRect(row));
    // The mark is part of the name of each cell in the row, not just of the last one, where it is
    // drawn.
    for (int column = 0; column < ColumnCount(); ++column)
        NotifyAccessibleNameChanged(this, row * ColumnCount() + column);
}

// In the last column, clear of its left-aligned text and of the grid lines.
QRect TGridView::RowMarkRect(int row) const {
    const QRect cell = CellRect(ColumnCount() - 1, row);
    if (cell.isNull())
        return {};
    // QRect::right() is the last pixel inside, hence the + 1. In a cell from x = 1 and 100 wide it
    // is 100, so the mark starts at 77, ends at 96 and leaves four pixels free. It sits six pixels
    // below the cell's top.
    return QRect(cell.right() + 1 - RowMarkMargin - RowMarkSize,
                 cell.top() + (RowHeight - RowMarkSize) / 2, RowMarkSize, RowMarkSize);
}

bool TGridView::SetFocusedCell(int column, int row) {
    if (!IsCell(column, row))
        return false;
    // The commit comes before the focus moves, so OnCellEdited still finds the old cell focused.
    if (IsEditing())
        CloseEditor(true);
    FFocusedColumn = column;
    FFocusedRow = row;
    EnsureFocusedRowVisible();
    update();
    NotifyAccessibleFocus(this, AccessibleFocusedCell());
    return true;
}

bool TGridView::FindText(int column, const QString& text) {
    const int count = RowCount();
    if (column < 0 || column >= ColumnCount() || count == 0)
        return false;
    // With five rows and the focus on row 3 the order is 4, 0, 1, 2, 3. Without a focus, -1 + 1
    // starts the search at row 0. Stored texts are compared, not what an open editor holds.
    const int start = FFocusedRow + 1;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        if (!FRows[row][column].Text.startsWith(text, Qt::CaseInsensitive))
            continue;
        // The focus stays in its own column, whichever column was searched; the searched column
        // serves only when nothing had the focus.
        SetFocusedCell(FFocusedColumn < 0 ? column : FFocusedColumn, row);
        return true;
    }
    return false;
}

int TGridView::ColumnLeft(int column) const {
    // Starts past the one-pixel border, and each column adds its grid line: widths of 50 and 80
    // put the columns at 1 and 52, and the right end at 133.
    int left = 1;
    for (int c = 0; c < column; ++c)
        left += FColumns[c].Width + 1;
    return left;
}

QRect TGridView::CellRect(int column, int row) const {
    if (!IsCell(column, row))
        return {};
    // The rectangle is not clipped to the widget: a row scrolled off the top gets a top above the
    // header's lower edge, for example 18 - 33 = -15 for the row just before FTopRow.
    return QRect(ColumnLeft(column), HeaderHeight + RowStep * (row - FTopRow),
                 FColumns[column].Width, RowHeight);
}

bool TGridView::CellAt(const QPoint& point, int& column, int& row) const {
    // Has to come before the division, which rounds towards zero: at y = 10, (10 - 18) / 33 is 0,
    // and a click on the header would count as one on the top row.
    if (point.y() < HeaderHeight)
        return false;
    // Both outputs may be written even when the answer is false, so callers may use them only
    // after true. A grid line belongs to the cell on its left or above it.
    row = FTopRow + (point.y() - HeaderHeight) / RowStep;
    for (column = 0; column < ColumnCount(); ++column) {
        const int left = ColumnLeft(column);
        if (point.x() >= left && point.x() < left + FColumns[column].Width + 1)
            return IsCell(column, row);
    }
    return false;
}

void TGridView::EnsureFocusedRowVisible() {
    // Counts whole rows only, less one pixel for the bottom border: a height of 150 gives 131 / 33
    // = 3. At least one is assumed, so that in a very low widget the focused row becomes the top
    // row.
    const int visible = std::max(1, (height() - HeaderHeight - 1) / RowStep);
    if (FFocusedRow < 0)
        return;
    if (FFocusedRow < FTopRow)
        FTopRow = FFocusedRow;
    else if (FFocusedRow >= FTopRow + visible)
        FTopRow = FFocusedRow - visible + 1;
}

// --- Painting ---

void TGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PaintHeader(painter);
    for (int row = FTopRow; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column)
            PaintCell(painter, column, row);
        PaintRowMark(painter, row);
    }
    // Drawn after all the cells, so that no cell's fill covers the frame; the outer border follows
    // last for the same reason.
    PaintFocus(painter);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so without the -
    // 1 the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TGridView::PaintHeader(QPainter& painter) const {
    const QColor face = palette().color(QPalette::Button);
    const QColor shadow = palette().color(QPalette::Dark);
    painter.fillRect(QRect(1, 1, width() - 2, HeaderHeight - 2), face);
    painter.setPen(shadow);
    painter.drawLine(1, HeaderHeight - 1, width() - 2, HeaderHeight - 1);

    // The captions are small beside the cells' big digits, so the numbers stay what the eye
    // goes to.
    QFont captionFont = font();
    // Held between 1 and 13, as setPixelSize() refuses zero and less: a 24-pixel font gives
    // 13-pixel captions, a 10-pixel one keeps 10.
    captionFont.setPixelSize(std::min(13, std::max(1, font().pixelSize())));
    painter.setFont(captionFont);
    for (int column = 0; column < ColumnCount(); ++column) {
        const int left = ColumnLeft(column);
        const QRect caption(left, 1, FColumns[column].Width, HeaderHeight - 2);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(caption, Qt::AlignCenter, FColumns[column].Caption);
        painter.setPen(shadow);
        const int line = left + FColumns[column].Width;
        painter.drawLine(line, 1, line, HeaderHeight - 2);
    }
}

void TGridView::PaintCell(QPainter& painter, int column, int row) const {
    const QRect cell = CellRect(column, row);
    if (cell.top() >= height())
        return;
    painter.fillRect(cell, FRows[row][column].Colour);

    // A row's mark keeps its place clear of the text.
    const bool marked = column == ColumnCount() - 1 && FRowMarks[row].Mark != TCheckMark::None;
    // A mark takes 24 pixels from the right instead of 4: a cell 100 wide has 72 pixels for its
    // text with a mark and 92 without.
    const int rightMargin = marked ? RowMarkMargin + RowMarkSize : TextMargin;
    const QRect textArea = cell.adjusted(TextMargin, 0, -rightMargin, 0);
    const QString shown =
        QFontMetrics(font()).elidedText(FRows[row][column].Text, Qt::ElideRight, textArea.width());
    // The painter still carries the small caption font that PaintHeader() set.
    painter.setFont(font());
    // A verdict's colour can be too dark for the usual ink (black on green is 4.1 : 1).
    painter.setPen(ReadableInk(palette().color(QPalette::Text), FRows[row][column].Colour));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, shown);

    painter.setPen(palette().color(QPalette::Button));
    // These lines use the one pixel that ColumnLeft() and RowStep leave beside and below each
    // cell, so they cover neither its colour nor its neighbour's.
    painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
    painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
}

void TGridView::PaintRowMark(QPainter& painter, int row) const {
    const TRowMarkData& mark = FRowMarks[row];
    PaintCheckMark(painter, RowMarkRect(row), mark.Mark, mark.Ink);
}

void TGridView::PaintFocus(QPainter& painter) const {
    // While the editor is open it has the keyboard focus and hasFocus() is false for the grid;
    // IsEditing() keeps the frame drawn then.
    if (!IsCell(FFocusedColumn, FFocusedRow) || !(hasFocus() || IsEditing()))
        return;
    const QRect cell = CellRect(FFocusedColumn, FFocusedRow);
    QPen pen(FocusFrameColour, FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is two pixels wide and centred on the outline, so moving the outline in by one keeps
    // the whole stroke inside the cell.
    painter.drawRect(cell.adjusted(1, 1, -1, -1));
}

// --- Input ---

void TGridView::mousePressEvent(QMouseEvent* event) {
    // Taking the focus from an open editor makes it commit through eventFilter(), even when the
    // click hits no cell.
    setFocus(Qt::MouseFocusReason);
    int column = 0;
    int row = 0;
    if (!CellAt(event->position().toPoint(), column, row))
        return;
    // A click on the cell that already has the focus opens its editor, as in a table.
    const bool wasFocused = column == FFocusedColumn && row == FFocusedRow;
    // wasFocused must be read before this call, after which the clicked cell is the focused one.
    SetFocusedCell(column, row);
    if (OnCellClick)
        OnCellClick(column, row);
    if (wasFocused && event->button() == Qt::LeftButton)
        OpenEditor(nullptr);
}

bool TGridView::FireKeyDown(QKeyEvent* event) {
    if (!OnKeyDown)
        return false;
    // The handler gets a copy. Only setting it to 0 has an effect; a change to another key is
    // ignored, since the callers go on with the event's own key.
    int key = event->key();
    OnKeyDown(key, event->modifiers());
    return key == 0;
}

bool TGridView::MoveFocusByKey(int key) {
    switch (key) {
    case Qt::Key_Up:
        // At the edge SetFocusedCell() refuses the step and the focus stays, without wrapping
        // round. The key still counts as dealt with, so it does not travel on to the parent
        // widget.
        SetFocusedCell(FFocusedColumn, FFocusedRow - 1);
        return true;
    case Qt::Key_Down:
        SetFocusedCell(FFocusedColumn, FFocusedRow + 1);
        return true;
    case Qt::Key_Left:
        SetFocusedCell(FFocusedColumn - 1, FFocusedRow);
        return true;
    case Qt::Key_Right:
        SetFocusedCell(FFocusedColumn + 1, FFocusedRow);
        return true;
    default:
        return false;
    }
}

void TGridView::keyPressEvent(QKeyEvent* event) {
    if (FireKeyDown(event) || MoveFocusByKey(event->key()))
        return;
    const int key = event->key();
    // Enter is never text; it is the handler's to use.
    if (IsEnter(key))
        return;
    if (key == Qt::Key_F2) {
        OpenEditor(nullptr);
        return;
    }
    if (IsTypedText(event) && ColumnEditable(FFocusedColumn)) {
        const QString typed = event->text();
        OpenEditor(&typed);
        return;
    }
    // The base class ignores keys it has no use for, which lets the parent widget have them.
    QWidget::keyPressEvent(event);
}

void TGridView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus frame depends on hasFocus(), so gaining or losing the focus needs a repaint.
    update();
    NotifyAccessibleFocus(this, AccessibleFocusedCell());
}

void TGridView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

bool TGridView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // Texts too long for their cell are cut with an ellipsis; the whole text shows as a hint.
    auto* help = static_cast<QHelpEvent*>(event);
    int column = 0;
    int row = 0;
    if (CellAt(help->pos(), column, row)) {
        const QString text = Cell(column, row);
        const int room = CellRect(column, row).width() - 2 * TextMargin;
        if (QFontMetrics(font()).horizontalAdvance(text) > room) {
            QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
    }
    // Reached over the header, over empty space and over texts that fit: a hint left from another
    // cell is taken down.
    QToolTip::hideText();
    event->ignore();
    return true;
}

// --- Inline editor ---

bool TGridView::IsEditing() const {
    // FEditColumn alone tells whether the editor is open. FEditor does not, as it stays in place,
    // hidden, after the first use.
    return FEditColumn >= 0;
}

void TGridView::ShowEditor() {
    OpenEditor(nullptr);
}

void TGridView::CommitEditor() {
    CloseEditor(true);
}

void TGridView::OpenEditor(const QString* replacement) {
    // An editor already open is left alone, so F2 or ShowEditor() cannot reset a text half typed.
    if (IsEditing() || !ColumnEditable(FFocusedColumn) || !IsCell(FFocusedColumn, FFocusedRow))
        return;
    MakeEditor();
    FEditColumn = FFocusedColumn;
    FEditRow = FFocusedRow;
    // In a cell 100 wide the editor starts two pixels in and is 100 - 4 - 2 = 94 wide, which ends
    // it clear of the focus frame. It is 16 high in a row of 32, so it stands eight pixels down.
    const QRect cell = CellRect(FEditColumn, FEditRow);
    // The line edit keeps two pixels of its own before the text, so its text starts where the
    // cell's text stands and nothing jumps when the editor opens.
    FEditor->setGeometry(cell.left() + TextMargin - 2, cell.top() + (RowHeight - EditorHeight) / 2,
                         cell.width() - 2 * (TextMargin - 2) - FocusFrameWidth, EditorHeight);
    FEditor->setFont(font());
    FEditor->setText(Cell(FEditColumn, FEditRow));
    // With everything selected, insert() below replaces the old text with the typed character.
    // Opened without a replacement, the editor keeps the selection, and the first key typed
    // overwrites it.
    FEditor->selectAll();
    if (replacement != nullptr)
        FEditor->insert(*replacement);
    // Named after its cell, so a screen reader says where the child types, as it says the cell.
    FEditor->setAccessibleName(
        tr("%1, строка %2").arg(FColumns.value(FEditColumn).Caption).arg(FEditRow + 1));
    FEditor->show();
    // With a Tab reason the line edit would select all its text again, and the second key typed
    // would wipe out the first.
    FEditor->setFocus(Qt::OtherFocusReason);
    update();
}

void TGridView::CloseEditor(bool commit) {
    if (!IsEditing())
        return;
    const int column = FEditColumn;
    const int row = FEditRow;
    // Cleared first: hiding the focused editor moves the focus and brings us back here.
    FEditColumn = -1;
    FEditRow = -1;
    // Read before anything moves the focus. When the editor closes because the focus went
    // elsewhere, this is false and the grid does not pull the focus back.
    const bool hadFocus = FEditor->hasFocus();
    // Without a commit the cell is not looked at, and an unchanged text counts as no edit.
    const bool changed = commit && FRows[row][column].Text != FEditor->text();
    if (changed) {
        FRows[row][column].Text = FEditor->text();
        NotifyAccessibleNameChanged(this, row * ColumnCount() + column);
    }
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    FEditor->hide();
    update();
    // Comes last, when the editor is hidden and the cell holds its new text, so the handler may
    // set cells, move the focus or open the editor again.
    if (changed && OnCellEdited)
        OnCellEdited(column, row);
}

// Answering true keeps the key from the line edit. Enter is reported to OnKeyDown after the commit
// and is used up whatever the handler does with it; Escape and a plain Tab are dealt with without
// asking the handler.
bool TGridView::EditorKeyPress(QKeyEvent* event) {
    const int key = event->key();
    if (IsEnter(key)) {
        CloseEditor(true);
        FireKeyDown(event);
        return true;
    }
    if (key == Qt::Key_Escape) {
        CloseEditor(false);
        return true;
    }
    // Tab leaves the grid from its editor as from the grid itself: the editor came last into
    // the window's tab order, so left to itself it would go elsewhere.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        CloseEditor(true);
        // CloseEditor() has given the focus back to the grid, so the step is counted from the
        // grid's place in the tab order. Backtab, or Tab with Shift, goes backwards.
        focusNextPrevChild(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (FireKeyDown(event))
        return true;
    // Only Up and Down leave the editor; Left and Right fall through to the line edit and move its
    // cursor.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        CloseEditor(true);
        MoveFocusByKey(key);
        return true;
    }
    return false;
}

bool TGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEditor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return EditorKeyPress(static_cast<QKeyEvent*>(event));
    // The event still goes on afterwards, so the line edit finishes its own focus handling. When
    // CloseEditor() itself moves the focus, IsEditing() is already false and nothing is committed
    // twice.
    if (event->type() == QEvent::FocusOut && IsEditing())
        CloseEditor(true);
    return QWidget::eventFilter(watched, event);
}

// --- Assistive technology ---

int TGridView::AccessibleCellCount() const {
    return RowCount() * ColumnCount();
}

QString TGridView::AccessibleCellName(int index) const {
    // A grid without columns has no cells, and the division below would be by zero.
    if (ColumnCount() == 0)
        return {};
    const int column = index % ColumnCount();
    const int row = index / ColumnCount();
    // A check's tick or cross is said after the text, as it is seen after it.
    QString verdict;
    switch (RowMark(row)) {
    case TCheckMark::Tick:
        verdict = tr(", верно");
        break;
    case TCheckMark::Cross:
        verdict = tr(", неверно");
        break;
    case TCheckMark::None:
        break;
    }
    // The text and the verdict go in with one arg() call, so a cell text that itself contains "%4"
    // is not taken for the verdict's place.
    return tr("%1, строка %2: %3%4")
        .arg(FColumns.value(column).Caption)
        .arg(row + 1)
        .arg(Cell(column, row), verdict);
}

QRect TGridView::AccessibleCellRect(int index) const {
    if (ColumnCount() == 0)
        return {};
    return CellRect(index % ColumnCount(), index / ColumnCount());
}

int TGridView::AccessibleFocusedCell() const {
    // Covers both a grid without rows, where the focus is -1, and a focus set on rows before any
    // column was added.
    if (!IsCell(FFocusedColumn, FFocusedRow))
        return -1;
    return FFocusedRow * ColumnCount() + FFocusedColumn;
}
