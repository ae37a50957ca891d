// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtShapes.h"

#include "OutlinedShapes.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <numbers>

namespace ArtShapes {

QPainterPath Heart(const QRectF& box) {
    // Two lobes meet in a dip at the top centre; the sides run down to the point in one curve
    // each, which keeps the heart plump at small sizes.
    const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
    const auto at = [&](qreal fx, qreal fy) { return QPointF(l + fx * w, t + fy * h); };
    QPainterPath path(at(0.5, 1.0));
    path.cubicTo(at(0.16, 0.74), at(0.0, 0.5), at(0.0, 0.28));
    path.cubicTo(at(0.0, 0.1), at(0.12, 0.0), at(0.27, 0.0));
    path.cubicTo(at(0.38, 0.0), at(0.46, 0.07), at(0.5, 0.19));
    path.cubicTo(at(0.54, 0.07), at(0.62, 0.0), at(0.73, 0.0));
    path.cubicTo(at(0.88, 0.0), at(1.0, 0.1), at(1.0, 0.28));
    path.cubicTo(at(1.0, 0.5), at(0.84, 0.74), at(0.5, 1.0));
    path.closeSubpath();
    return path;
}

QPainterPath Star(QPointF centre, qreal outerRadius, qreal innerRadius, int points) {
    return OutlinedShapes::StarPath(outerRadius, innerRadius, points).translated(centre);
}

QPainterPath Gear(QPointF centre, qreal tipRadius, qreal rootRadius, int teeth, qreal holeRadius) {
    // Each tooth is a trapezoid: narrower at the tip than at the root, as real gear teeth are.
    const qreal step = 2 * std::numbers::pi / teeth;
    const qreal rootHalf = step * 0.30;
    const qreal tipHalf = step * 0.19;
    const auto polar = [&](qreal radius, qreal angle) {
        return QPointF(centre.x() + radius * std::cos(angle),
                       centre.y() + radius * std::sin(angle));
    };
    QPainterPath path;
    for (int i = 0; i < teeth; ++i) {
        const qreal mid = -std::numbers::pi / 2 + i * step;
        const QPointF first = polar(rootRadius, mid - rootHalf);
        if (i == 0)
            path.moveTo(first);
        else
            path.lineTo(first);
        path.lineTo(polar(tipRadius, mid - tipHalf));
        path.lineTo(polar(tipRadius, mid + tipHalf));
        path.lineTo(polar(rootRadius, mid + rootHalf));
    }
    path.closeSubpath();
    path.addEllipse(centre, holeRadius, holeRadius);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void FillOutlined(QPainter& painter, const QPainterPath& shape, const QBrush& fill,
                  const QColor& edge, qreal edgeWidth) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);
    painter.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace ArtShapes
