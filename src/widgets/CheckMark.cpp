// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CheckMark.h"

#include <QPainter>
#include <QPainterPath>

// Paints in two layers: a white disc with a thin outline, then the tick or cross stroked over it.
// The painter's state is saved before the first change and restored last, so the caller's pen,
// brush and hints survive.
void PaintCheckMark(QPainter& painter, const QRectF& box, TCheckMark mark, const QColor& ink) {
    if (mark == TCheckMark::None || box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(box.width(), box.height());
    // The largest square centred in the box: a 40 by 20 box gives a disc 20 across.
    const QRectF disc(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.setPen(QPen(ink, std::max<qreal>(1, side / 14)));
    painter.setBrush(Qt::white);
    // Half a unit in, so that an outline of width 1 stays within the square.
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));

    // Thick strokes with round ends: the tick's short and long arms, or the cross's two bars.
    const auto at = [&](qreal x, qreal y) {
        return QPointF(disc.left() + x * side, disc.top() + y * side);
    };
    QPainterPath path;
    if (mark == TCheckMark::Tick) {
        path.moveTo(at(0.25, 0.52));
        path.lineTo(at(0.43, 0.70));
        path.lineTo(at(0.76, 0.31));
    } else {
        path.moveTo(at(0.31, 0.31));
        path.lineTo(at(0.69, 0.69));
        path.moveTo(at(0.69, 0.31));
        path.lineTo(at(0.31, 0.69));
    }
    QPen stroke(ink, std::max<qreal>(2, side / 7));
    stroke.setCapStyle(Qt::RoundCap);
    stroke.setJoinStyle(Qt::RoundJoin);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}
