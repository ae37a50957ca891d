// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// Shapes that several of our pictures share, built as paths so that one outline serves both
// the fill and the dark edge, and so that the same gear or heart looks alike everywhere.
namespace ArtShapes {

// A heart filling `box`, its point at the bottom centre.
QPainterPath Heart(const QRectF& box);

// A star with `points` tips, the first tip straight up.
QPainterPath Star(QPointF centre, qreal outerRadius, qreal innerRadius, int points);

// A toothed wheel with a round hole; its fill rule leaves the hole empty.
QPainterPath Gear(QPointF centre, qreal tipRadius, qreal rootRadius, int teeth, qreal holeRadius);

// Fills `shape` and draws its dark edge on top, the one look all our pictures have.
void FillOutlined(QPainter& painter, const QPainterPath& shape, const QBrush& fill,
                  const QColor& edge, qreal edgeWidth);

} // namespace ArtShapes
