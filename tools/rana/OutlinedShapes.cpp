#include "OutlinedShapes.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

namespace OutlinedShapes {

QPainterPath Outlined(const QPainterPath& centreLine, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centreLine).simplified();
}

void FillOutlined(QPainter& painter, const QPainterPath& shape, const QColor& fill,
                  const QColor& edge, qreal edgeWidth) {
    painter.fillPath(shape, fill);
    painter.strokePath(shape, QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace OutlinedShapes
