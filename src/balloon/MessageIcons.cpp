// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/MessageIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace {

constexpr int IconSize = 32;

QImage BlankIcon() {
    QImage icon(IconSize, IconSize, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and the shapes leave the corners unpainted.
    icon.fill(Qt::transparent);
    return icon;
}

void SetUp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x20, 0x30), 1.2));
}

void DrawDisc(QPainter& p, const QColor& fill) {
    p.setBrush(fill);
    // Centred on (16, 16): with half the 1.2 pen the disc spans 0.9 to 31.1, so its edge is not
    // cut off.
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
}

QImage DrawInformation() {
    QImage icon = BlankIcon();
    QPainter p(&icon);
    SetUp(p);
    DrawDisc(p, QColor(0x1E, 0x5A, 0xC8));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(13.5, 6, 5, 5));
    p.drawRoundedRect(QRectF(13.75, 13, 4.5, 13), 1, 1);
    return icon;
}

QImage DrawQuestion() {
    QImage icon = BlankIcon();
    QPainter p(&icon);
    SetUp(p);
    DrawDisc(p, QColor(0x2A, 0x7A, 0x3A));
    // The hook of the question mark: an arc over the top that turns down into a short stem.
    QPainterPath hook;
    // Without this move arcTo would first draw a line from the path's origin. Angles run
    // counter-clockwise from three o'clock, so 165 starts at the left; the sweep of -255 goes
    // clockwise over the top to -90, the lowest point (16, 17), and the stem drops straight from
    // there.
    hook.arcMoveTo(QRectF(10, 6, 12, 11), 165);
    hook.arcTo(QRectF(10, 6, 12, 11), 165, -255);
    hook.lineTo(16, 20);
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(13.75, 22.5, 4.5, 4.5));
    return icon;
}

QImage DrawWarning() {
    QImage icon = BlankIcon();
    QPainter p(&icon);
    SetUp(p);
    // Replaces the pen from SetUp: round joins keep the triangle's sharp corners from reaching
    // past the picture.
    p.setPen(QPen(QColor(0x20, 0x20, 0x30), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xC8, 0x1E));
    p.drawPolygon(QPolygonF({{16, 2}, {30.5, 29}, {1.5, 29}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x30));
    p.drawPolygon(QPolygonF({{14, 10}, {18, 10}, {17, 21}, {15, 21}}));
    p.drawEllipse(QRectF(13.75, 22.5, 4.5, 4.5));
    return icon;
}

QImage DrawError() {
    QImage icon = BlankIcon();
    QPainter p(&icon);
    SetUp(p);
    QPolygonF octagon;
    constexpr double Pi = 3.14159265358979323846;
    for (int i = 0; i < 8; ++i) {
        // Starting half a step (22.5 degrees) round gives the octagon flat sides at the top,
        // bottom, left and right instead of points.
        const double angle = Pi / 8 + i * Pi / 4;
        octagon << QPointF(16 + 14.8 * std::cos(angle), 16 + 14.8 * std::sin(angle));
    }
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    p.drawPolygon(octagon);
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    return icon;
}

} // namespace

QImage StockMessageIcon(TMsgDlgType type) {
    // The order must follow TMsgDlgType, whose value is the index below. The icons are painted on
    // the first call and kept for later ones.
    static const std::array<QImage, 4> icons = {DrawWarning(), DrawError(), DrawInformation(),
                                                DrawQuestion()};
    // mtCustom is 4, one past the last index.
    if (type > mtConfirmation)
        return QImage();
    return icons[type];
}
