// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutlinedShapes.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <cmath>
#include <numbers>

namespace OutlinedShapes {

// Turns lines and star corners into closed areas and paints such areas with a fill and an edge.
// The functions share no state, so a path from either builder can go straight to the painting one.
QPainterPath Outlined(const QPainterPath& centreLine, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centreLine).simplified();
}

QPainterPath StarPath(qreal outer, qreal inner, int points) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        // With 5 points the corners are 36 degrees apart, even ones on the outer radius and odd
        // ones on the inner.
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const qreal r = i % 2 ? inner : outer;
        const QPointF p{r * std::cos(angle), r * std::sin(angle)};
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void FillOutlined(QPainter& painter, const QPainterPath& shape, const QColor& fill,
                  const QColor& edge, qreal edgeWidth) {
    // The edge comes second because the fill would cover its inner half.
    painter.fillPath(shape, fill);
    painter.strokePath(shape, QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace OutlinedShapes
