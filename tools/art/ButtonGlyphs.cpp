// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonGlyphs.h"

#include "ArtShapes.h"
#include "HardEdges.h"

#include <QPainter>
#include <QRadialGradient>

namespace ButtonGlyphs {
namespace {

// Paints the two button glyphs with antialiasing on a transparent 32 × 32 canvas and then cuts
// them to hard edges. Gear and Check take the same path: a canvas from Canvas, a filled and
// outlined body, the details on top, and Finish once the painter has ended. Both pass Finish the
// colour of their own outline, so partly covered rim pixels darken towards it.
constexpr qreal Mid = 16.0;

QImage Canvas() {
    QImage canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

QImage Finish(const QImage& canvas, const QColor& edge) {
    return HardEdges::Threshold(canvas, 128, edge);
}

} // namespace

QImage Gear() {
    QImage canvas = Canvas();
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(0x27303D);
    QRadialGradient steel(QPointF(11, 10), 22);
    steel.setColorAt(0, QColor(0xF4F7FB));
    steel.setColorAt(1, QColor(0x7D8A9C));
    // The tips reach 15.2 and half the edge adds 0.7, which makes 15.9 of the 16 pixels from the
    // centre to the border.
    const QPainterPath gear = ArtShapes::Gear({Mid, Mid}, 15.2, 11.4, 8, 4.6);
    ArtShapes::FillOutlined(p, gear, steel, edge, 1.4);
    QPainterPath hub;
    hub.addEllipse(QPointF(Mid, Mid), 7.6, 7.6);
    p.setPen(QPen(QColor(0x5E6B7D), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hub);
    p.end();
    return Finish(canvas, edge);
}

QImage Check() {
    QImage canvas = Canvas();
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(0x0A2A66);
    QRadialGradient blue(QPointF(11, 9), 24);
    blue.setColorAt(0, QColor(0x6FB2FF));
    blue.setColorAt(1, QColor(0x1565D8));
    QPainterPath disc;
    disc.addEllipse(QPointF(Mid, Mid), 14.6, 14.6);
    ArtShapes::FillOutlined(p, disc, blue, edge, 1.4);

    QPainterPath tick(QPointF(8.6, 16.6));
    tick.lineTo(13.8, 21.8);
    tick.lineTo(23.6, 10.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x0B3C8C), 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shadow goes first and is 0.8 wider than the white tick, so it shows as a dark rim,
    // heaviest at the lower right.
    p.drawPath(tick.translated(0.6, 0.9));
    p.setPen(QPen(Qt::white, 3.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return Finish(canvas, edge);
}

} // namespace ButtonGlyphs
