// SPDX-License-Identifier: GPL-3.0-or-later
#include "TipsIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace TipsIcon {

// Draws a lit light bulb with antialiased vector shapes, back to front: glass, filament, screw
// base and the contact under it. Each part sets its own pen before drawing, and coordinates are
// pixels of the fixed canvas.
QImage Draw() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // The glass: a circle narrowing into the neck above the screw base.
    QPainterPath glass;
    glass.addEllipse(QRectF(6, 2, 20, 20));
    QPainterPath neck;
    neck.moveTo(10.5, 17);
    neck.lineTo(21.5, 17);
    neck.lineTo(19.5, 23);
    neck.lineTo(12.5, 23);
    neck.closeSubpath();
    // The neck's top at y = 17 lies inside the circle, so the union gives one outline without a
    // line between them.
    glass = glass.united(neck);
    // The light's centre is up and left of the glass's centre at 16, 12, which puts the highlight
    // off to one side.
    QRadialGradient light(QPointF(13, 9), 14);
    light.setColorAt(0, QColor(0xFF, 0xFF, 0xF0));
    light.setColorAt(0.5, QColor(0xFF, 0xEE, 0x55));
    light.setColorAt(1, QColor(0xF0, 0xB0, 0x10));
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.2));
    p.setBrush(light);
    p.drawPath(glass);
    // The filament.
    p.setPen(QPen(QColor(0xC0, 0x60, 0x00), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{13, 17}, {14.5, 12}, {16, 15}, {17.5, 12}, {19, 17}}));
    // The screw base with its threads.
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 1.0));
    p.setBrush(QColor(0xA8, 0xA8, 0xB0));
    p.drawRoundedRect(QRectF(12, 23, 8, 6), 1.5, 1.5);
    p.drawLine(QPointF(12.5, 25), QPointF(19.5, 25));
    p.drawLine(QPointF(12.5, 27), QPointF(19.5, 27));
    p.setBrush(QColor(0x40, 0x40, 0x48));
    p.drawEllipse(QRectF(14, 28.5, 4, 2.5));
    return icon;
}

} // namespace TipsIcon
