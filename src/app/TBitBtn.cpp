// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBitBtn.h"

#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// Extends QPushButton with a caption font and colour, a glyph, a solid focus frame and the Enter
// key; the base class still draws the button and handles the other keys.
const QColor FocusFrameColour(0x00, 0x00, 0x00);
} // namespace

TBitBtn::TBitBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TBitBtn::SetCaptionFont(const QFont& font, const QColor& colour) {
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

void TBitBtn::SetGlyph(const QImage& glyph) {
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    // Otherwise the style's default icon size holds and a larger glyph is scaled down to it.
    setIconSize(glyph.size());
}

// The style's own focus rectangle is a faint dotted line; ours is drawn over it.
void TBitBtn::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(FocusFrameColour, FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half its width is added: 3 + 1 = 4, and the line covers 3
    // to 5 pixels from the edge.
    const qreal inset = FocusFrameInset + FocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

// A held key presses once, as with Space.
void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on the keypad carries KeypadModifier, which is masked out; with Ctrl, Alt or Shift the
    // key goes to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
