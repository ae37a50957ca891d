// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TOffice97Button.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcutEvent>

#include <algorithm>

namespace {

// Room between the edges and the content (a command button keeps its glyph clear of the focus
// mark), and between the glyph and the caption.
constexpr int LinkMargin = 4;
constexpr int CommandMargin = 6;
constexpr int GlyphGap = 4;
// Above and below the caption: a command button centres it in the height the balloon gives;
// a link-like button is fitted to it, with room for the focus mark.
constexpr int CommandPadding = 5;
constexpr int LinkPadding = 3;

// The Office 2000 highlight: a navy frame round a pale blue-grey face, darker while pressed.
const QColor HighlightFrame(0x0A, 0x24, 0x6A);
const QColor HighlightFace(0xB6, 0xBD, 0xD2);
const QColor PressedFace(0x85, 0x92, 0xB5);
const QColor GlyphColor(0x0A, 0x24, 0x6A);

// The keypad's Enter carries KeypadModifier, so that bit is masked out before the test; Enter with
// Shift, Ctrl or Alt does not count and goes to Qt as an ordinary key.
bool IsEnterKey(const QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    return enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The caption as a reader sees it: accelerator marks gone, "&&" as one ampersand.
QString PlainCaption(const QString& caption) {
    QString plain;
    for (int i = 0; i < caption.size(); ++i) {
        // Skips the mark and takes the character after it, whatever it is: "&OK" gives "OK" and "A
        // && B" gives "A & B". An ampersand at the very end marks nothing and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// Paints only the edges; the caller has filled the face already. A sunken button gets one plain
// outline instead of the light and dark sides.
void PaintRaisedBevel(QPainter& painter, QRect r, const QColor& face, bool sunken) {
    if (sunken) {
        painter.setPen(face.darker(160));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor light = face.lighter(160);
    const QColor shadow = face.darker(150);
    const QColor dark = face.darker(400);
    // The light sides stop a pixel short of the far corners, which belong to the dark lines. The
    // shadow then runs one pixel inside the dark lines, so the right and bottom edges are two
    // pixels thick and the others one.
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    painter.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(shadow);
    painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() - QPoint(1, 1));
    painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() - QPoint(1, 1));
}

// A triangle in the square g, pointing right, up or down.
QPolygonF Arrow(const QRectF& g, TButtonControlType type) {
    // A sixth is left free on each side: in a 12 pixel square the triangle spans the middle 8.
    const qreal inset = g.width() / 6;
    const QRectF a = g.adjusted(inset, inset, -inset, -inset);
    switch (type) {
    case bsUpButton:
        return QPolygonF({QPointF(a.center().x(), a.top()), a.bottomRight(), a.bottomLeft()});
    case bsDownButton:
        return QPolygonF({a.topLeft(), a.topRight(), QPointF(a.center().x(), a.bottom())});
    default:
        return QPolygonF({a.topLeft(), QPointF(a.right(), a.center().y()), a.bottomLeft()});
    }
}

} // namespace

TOffice97Button::TOffice97Button(QWidget* parent)
    : QAbstractButton(parent), FColor(0xF0, 0xF0, 0xF0), FFont(font()), FFontColor(Qt::black),
      FHoverFont(font()), FHoverFontColor(Qt::black), FInactiveColor(0x80, 0x80, 0x80) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so PaintFace has to fill the whole
    // rectangle first or old pixels would stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt runs slots in the order they were connected, and this one is connected before a caller
    // can reach the button, so FOnClick comes ahead of slots connected later.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (FOnClick)
            FOnClick(this);
    });
}

void TOffice97Button::SetCaption(const QString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    setAccessibleName(PlainCaption(value));
    // Has to follow the new FCaption, because the shortcut is read from it.
    UpdateAccelerator();
    Changed();
}

void TOffice97Button::SetControlType(TButtonControlType value) {
    FControlType = value;
    Changed();
}

void TOffice97Button::SetOffice2000Look(bool value) {
    FOffice2000Look = value;
    Changed();
}

void TOffice97Button::SetShowGlyph(bool value) {
    FShowGlyph = value;
    Changed();
}

void TOffice97Button::SetWordWrap(bool value) {
    FWordWrap = value;
    Changed();
}

void TOffice97Button::SetColor(const QColor& value) {
    FColor = value;
    Changed();
}

// Leaves the hover font and its colour alone: a caller that wants the caption to keep its look
// under the mouse sets both pairs.
void TOffice97Button::SetFont(const QFont& font, const QColor& color) {
    FFont = font;
    FFontColor = color;
    // Qt's own font follows, so that fontMetrics() and the accessibility tools agree with us.
    setFont(font);
    Changed();
}

void TOffice97Button::SetHoverFont(const QFont& font, const QColor& color) {
    FHoverFont = font;
    FHoverFontColor = color;
    Changed();
}

void TOffice97Button::SetInactiveColor(const QColor& value) {
    FInactiveColor = value;
    Changed();
}

void TOffice97Button::SetCancel(bool value) {
    FCancel = value;
    GrabKey(FCancelId, value, QKeySequence(Qt::Key_Escape));
}

// Return and the keypad's Enter are separate keys to Qt, so each needs a shortcut id of its own.
// The heavier frame takes no extra room, so a repaint is enough and the layout is not told.
void TOffice97Button::SetDefault(bool value) {
    FDefault = value;
    GrabKey(FReturnId, value, QKeySequence(Qt::Key_Return));
    GrabKey(FEnterId, value, QKeySequence(Qt::Key_Enter));
    update();
}

void TOffice97Button::SetTabStop(bool value) {
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

// Follows FFont even while the hover font shows, so the caption does not shift sideways under the
// mouse. With an ascent of 12 a link-like glyph is 10 pixels and a command glyph 6; the lower
// bounds of 9 and 5 keep it visible beside tiny fonts.
int TOffice97Button::GlyphSize() const {
    const int ascent = QFontMetrics(FFont).ascent();
    return IsLinkLike() ? std::max(9, ascent - 2) : std::max(5, ascent / 2);
}

int TOffice97Button::Margin() const {
    return IsLinkLike() ? LinkMargin : CommandMargin;
}

// A link-like button 200 wide and 30 high with a 10 pixel glyph puts its caption at x 18 (4 + 10 +
// 4), 178 wide and 24 high. A button too small for its margins gets an empty rectangle, not a
// negative one.
QRect TOffice97Button::CaptionRect(int width, int height) const {
    int left = Margin();
    if (FShowGlyph)
        left += GlyphSize() + GlyphGap;
    const int padding = IsLinkLike() ? LinkPadding : 2;
    return QRect(left, padding, std::max(0, width - left - Margin()),
                 std::max(0, height - 2 * padding));
}

// Measuring in CaptionHeight and drawing in PaintCaption share these flags; if they differed,
// lines could break in other places than the ones measured.
int TOffice97Button::CaptionFlags() const {
    const int wrap = FWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    const int across = IsLinkLike() ? Qt::AlignLeft : Qt::AlignHCenter;
    return Qt::TextShowMnemonic | wrap | across | Qt::AlignVCenter;
}

int TOffice97Button::CaptionHeight(const QFont& font, int width) const {
    const QFontMetrics metrics(font);
    if (FCaption.isEmpty())
        return metrics.height();
    // The bounds are far taller than a caption needs, so only the width limits the text. A width
    // of at least 1 keeps the rectangle valid on a very narrow button.
    const QRect bounds(0, 0, std::max(1, width), 1 << 20);
    return std::max(metrics.height(),
                    metrics.boundingRect(bounds, CaptionFlags(), FCaption).height());
}

// Only the width of CaptionRect matters here, and it does not depend on the height passed in. For
// a link-like button with two lines of 16 pixels and a 10 pixel glyph the result is 32 + 2 * 3 =
// 38.
int TOffice97Button::FittedHeight() const {
    const int textWidth = CaptionRect(width(), height()).width();
    const int text =
        std::max(CaptionHeight(FFont, textWidth), CaptionHeight(FHoverFont, textWidth));
    const int content = FShowGlyph ? std::max(text, GlyphSize()) : text;
    return content + 2 * (IsLinkLike() ? LinkPadding : CommandPadding);
}

// The setters do not call this, so it has to be called again after a change of width, caption,
// font, glyph or control type.
void TOffice97Button::FitHeightToCaption() {
    resize(width(), FittedHeight());
}

// Measures the caption on one line even with word wrap on, in the wider of the two fonts. A
// link-like button with a 10 pixel glyph, 100 pixels of text and a line height of 16 asks for 122
// by 22.
QSize TOffice97Button::sizeHint() const {
    const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
    const int text =
        std::max(QFontMetrics(FFont).boundingRect(QRect(), flags, FCaption).width(),
                 QFontMetrics(FHoverFont).boundingRect(QRect(), flags, FCaption).width());
    const int glyph = FShowGlyph ? GlyphSize() + GlyphGap : 0;
    const int padding = IsLinkLike() ? LinkPadding : CommandPadding;
    const int height = std::max(QFontMetrics(FFont).height(), QFontMetrics(FHoverFont).height());
    return QSize(Margin() + glyph + text + Margin(), height + 2 * padding);
}

void TOffice97Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The face covers everything beneath it, so it comes first, and the focus mark comes last, on
    // top of the content.
    PaintFace(painter);
    QRect caption = CaptionRect(width(), height());
    // The classic look presses its content in by a pixel, as a raised button does.
    if (isDown() && !FOffice2000Look)
        caption.translate(1, 1);
    if (FShowGlyph)
        PaintGlyph(painter, caption);
    PaintCaption(painter, caption);
    if (hasFocus())
        PaintFocusMark(painter);
}

void TOffice97Button::PaintFace(QPainter& painter) const {
    const QRect r = rect();
    painter.fillRect(r, FColor);
    // A button held down with the keyboard is lit as well, without the mouse over it.
    const bool lit = isEnabled() && (Hovered() || isDown());
    const bool heavy = !IsLinkLike() && (FDefault || hasFocus());
    if (FOffice2000Look && lit) {
        painter.fillRect(r, isDown() ? PressedFace : HighlightFace);
        painter.setPen(HighlightFrame);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else if (FOffice2000Look && !IsLinkLike()) {
        painter.setPen(FColor.darker(150));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else if (!IsLinkLike()) {
        // A default or focused button draws its bevel one pixel further in, which leaves the
        // outermost pixel to the black frame below.
        PaintRaisedBevel(painter, heavy ? r.adjusted(1, 1, -1, -1) : r, FColor, isDown());
    }
    if (heavy) {
        painter.setPen(QPen(FOffice2000Look ? HighlightFrame : QColor(Qt::black), 1));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        // drawRect reaches one pixel past the rectangle's width and height, hence the extra -1: on
        // a button 80 wide the outer frame covers x 0 to 79 and this one 1 to 78.
        if (FOffice2000Look)
            painter.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

void TOffice97Button::PaintGlyph(QPainter& painter, const QRect& caption) const {
    const int g = GlyphSize();
    int top = (height() - g) / 2;
    if (IsLinkLike()) {
        // Level with the first line of the caption, wherever the lines stand.
        const QFont& font = Hovered() ? FHoverFont : FFont;
        // A caption taller than its rectangle is counted as filling it, so the first line is taken
        // to start at the top and the glyph does not climb out of the button.
        const int text = std::min(CaptionHeight(font, caption.width()), caption.height());
        const int firstLine = caption.top() + (caption.height() - text) / 2;
        // With the caption at y 3, 52 high, and 32 pixels of text, the first line starts at 13; a
        // 10 pixel glyph beside a 16 pixel line then stands at 16.
        top = firstLine + (QFontMetrics(font).height() - g) / 2;
    }
    // Measured back from the caption, undoing the step CaptionRect made, so the glyph follows the
    // sideways shift of a pressed button.
    const QRectF box(caption.left() - GlyphGap - g, top, g, g);
    const bool enabled = isEnabled();
    const QColor ink = enabled ? GlyphColor : FInactiveColor;
    // Without the restore at the end, antialiasing would carry over to the focus mark drawn later.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.2));
    // A disabled glyph is drawn hollow, so that it reads as unavailable without its colour.
    painter.setBrush(enabled ? QBrush(ink) : QBrush(Qt::NoBrush));
    switch (FControlType) {
    case bsButton:
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case bsRadioButton: {
        painter.setBrush(Qt::white);
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        if (enabled && (Hovered() || isDown())) {
            // A quarter is cut from each side, so the dot is half as wide as the ring: 5 pixels in
            // a 10 pixel glyph.
            const qreal dot = g / 4.0;
            painter.setBrush(ink);
            painter.drawEllipse(box.adjusted(dot, dot, -dot, -dot));
        }
        break;
    }
    default:
        painter.drawPolygon(Arrow(box, FControlType));
        break;
    }
    painter.restore();
}

void TOffice97Button::PaintCaption(QPainter& painter, const QRect& caption) const {
    const bool hovered = Hovered();
    painter.setFont(hovered ? FHoverFont : FFont);
    const int flags = CaptionFlags();
    if (!isEnabled()) {
        // Command buttons emboss a disabled caption; a heading stays plain in its colour.
        if (!IsLinkLike()) {
            // The light copy goes down first, a pixel to the right and below, so that the inactive
            // colour covers it except along the edges.
            painter.setPen(FColor.lighter(160));
            painter.drawText(caption.translated(1, 1), flags, FCaption);
        }
        painter.setPen(FInactiveColor);
    } else {
        painter.setPen(hovered ? FHoverFontColor : FFontColor);
    }
    painter.drawText(caption, flags, FCaption);
}

void TOffice97Button::PaintFocusMark(QPainter& painter) const {
    QPen pen(Qt::black, 1, Qt::CustomDashLine);
    pen.setDashPattern({2, 2});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Three pixels clear the black frame and the two pixels of bevel inside it; a link-like button
    // has neither, so its mark sits close to the edge, within the caption's padding.
    const int inset = IsLinkLike() ? 1 : 3;
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

bool TOffice97Button::event(QEvent* event) {
    // Qt asks the focused widget with this event before it looks for shortcuts. Accepting it makes
    // the key arrive as a normal press in keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride && IsEnterKey(static_cast<QKeyEvent*>(event))) {
        // A focused button takes Enter for itself, ahead of the default button's shortcut.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::Shortcut) {
        const int id = static_cast<QShortcutEvent*>(event)->shortcutId();
        // An id of 0 means no shortcut is held, so it must not match the fields that are still 0.
        // Other shortcut events go on to the base class.
        if (id != 0 &&
            (id == FAcceleratorId || id == FCancelId || id == FReturnId || id == FEnterId)) {
            click();
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void TOffice97Button::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        // Holding Enter presses the button once. The repeats are still swallowed here, so they do
        // not travel on to the parent as new key presses.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TOffice97Button::enterEvent(QEnterEvent* event) {
    // Recorded whatever the enabled state, which Hovered() tests separately, so a button enabled
    // under a resting mouse lights up with the repaint from changeEvent.
    FMouseOver = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TOffice97Button::leaveEvent(QEvent* event) {
    FMouseOver = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TOffice97Button::hideEvent(QHideEvent* event) {
    // A button shown again elsewhere must not come back lit.
    FMouseOver = false;
    QAbstractButton::hideEvent(event);
}

void TOffice97Button::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void TOffice97Button::UpdateAccelerator() {
    // "&OK" yields Alt+O. A caption without a mark yields an empty sequence, and GrabKey then only
    // drops the old shortcut.
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    GrabKey(FAcceleratorId, !key.isEmpty(), key);
}

// Releases the shortcut held in id before taking another, so repeated calls with the same value do
// not pile up grabs, and leaves id at 0 when none is wanted.
void TOffice97Button::GrabKey(int& id, bool wanted, const QKeySequence& key) {
    if (id != 0)
        releaseShortcut(id);
    id = wanted ? grabShortcut(key, Qt::WindowShortcut) : 0;
}

// Tells a surrounding layout that sizeHint may differ and schedules a repaint; the button's own
// size stays as it is.
void TOffice97Button::Changed() {
    updateGeometry();
    update();
}
