// SPDX-License-Identifier: GPL-3.0-or-later
#include "THintBulb.h"

#include "actor/BitmapToRegion.h"
#include "stage/EResNotFound.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

THintBulb::THintBulb(QWidget* owner) : QWidget(owner) {
    LoadGlyphs();
    setGeometry(0, 0, FGlyphs.width() / 4, FGlyphs.height());
    BuildRegion();
    // The widget keeps its own copy; FBulbRegion stays ours for the stage to read.
    setMask(FBulbRegion);
    // Every paint covers the whole shape, so erasing first would only make it flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hidden explicitly, so showing the stage does not show the bulb with it.
    setVisible(false);
}

void THintBulb::LoadGlyphs() {
    FGlyphs = QImage(QString::fromLatin1(GlyphsPath));
    if (FGlyphs.isNull() || FGlyphs.width() < 4)
        throw EResNotFound(QString::fromLatin1(GlyphsName));
}

// The shape is cut from a true-colour copy of the first glyph, as the screen would show it, so
// the transparent value is the colour of its bottom left pixel rather than a palette index.
void THintBulb::BuildRegion() {
    const QImage glyph =
        FGlyphs.copy(0, 0, width(), height()).convertToFormat(QImage::Format_RGB32);
    const uint32_t transparent = glyph.pixel(0, glyph.height() - 1) & 0xFFFFFFu;
    FBulbRegion = BitmapToRegion(glyph, transparent);
}

void THintBulb::SetShown(bool value) {
    if (value == FShown.load())
        return;
    FShown.store(value);
    if (FStageRegionHook)
        FStageRegionHook();
    setVisible(value);
    if (value)
        repaint();
}

void THintBulb::SetGlyphState(uint8_t value) {
    Q_ASSERT(value <= GlyphHot);
    if (value == FGlyphState)
        return;
    FGlyphState = value;
    if (FShown.load())
        repaint();
}

void THintBulb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), FGlyphs, QRect(FGlyphState * width(), 0, width(), height()));
}

void THintBulb::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        EnabledChanged();
}

void THintBulb::EnabledChanged() {
    FPressed = false;
    // A disabled widget hears no mouse buttons, so a press in progress is over for the bulb.
    FMouseCapture = false;
    if (!isEnabled()) {
        SetGlyphState(GlyphDisabled);
        return;
    }
    FMouseInside = CursorOverBulb();
    SetGlyphState(FMouseInside ? GlyphHot : GlyphNormal);
}

bool THintBulb::CursorOverBulb() const {
    return isVisible() && QApplication::widgetAt(QCursor::pos()) == this;
}

void THintBulb::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    MouseEntered();
}

void THintBulb::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    MouseLeft();
}

void THintBulb::MouseEntered() {
    if (FMouseInside)
        return;
    FMouseInside = true;
    if (!isEnabled())
        return;
    FPressed = FMouseCapture;
    SetGlyphState(FPressed ? GlyphPressed : GlyphHot);
}

void THintBulb::MouseLeft() {
    if (!FMouseInside)
        return;
    FMouseInside = false;
    if (!isEnabled())
        return;
    SetGlyphState(GlyphNormal);
}

// Other buttons are left to the stage (its popup menu), and the bulb raises no press or release
// of its own: only the click.
void THintBulb::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    FMouseCapture = true;
    FMouseInside = true;
    FPressed = true;
    SetGlyphState(GlyphPressed);
}

// While the button is held Qt sends the bulb every move but no enter or leave, so the crossings
// of the outline are found here.
void THintBulb::mouseMoveEvent(QMouseEvent* event) {
    if (!FMouseCapture) {
        event->ignore();
        return;
    }
    if (FBulbRegion.contains(event->position().toPoint()))
        MouseEntered();
    else
        MouseLeft();
}

void THintBulb::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // As with the platform's buttons, the release counts anywhere in the bulb's rectangle, also
    // on the transparent pixels around its outline.
    const bool clicked = FMouseCapture && rect().contains(event->position().toPoint());
    FMouseCapture = false;
    // The click comes before the release is handled, so its handler still sees the pressed look.
    if (clicked && FOnClick)
        FOnClick(this);
    // The handler may have disabled the bulb, which has already reset the look.
    if (!isEnabled() || !FPressed)
        return;
    FPressed = false;
    SetGlyphState(GlyphNormal);
}
