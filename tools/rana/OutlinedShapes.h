// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

// Every shape of the frog and its things is filled and then edged in a dark colour, and thin
// strokes are turned into shapes first so they get an edge too: that one look is what makes
// the character read on any desktop behind it.
namespace OutlinedShapes {

// The area that a round-capped stroke of `width` along `centreLine` covers.
QPainterPath Outlined(const QPainterPath& centreLine, qreal width);

// A star of `points` points about the origin, its first point straight up.
QPainterPath StarPath(qreal outer, qreal inner, int points);

void FillOutlined(QPainter& painter, const QPainterPath& shape, const QColor& fill,
                  const QColor& edge, qreal edgeWidth);

} // namespace OutlinedShapes
