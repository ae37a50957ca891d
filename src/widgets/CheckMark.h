// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The mark that says right or wrong without colour, for children who cannot tell red from
// green: a tick or a cross drawn in `ink` on a white disc that fills `box`. The shapes differ
// at any size, so the mark reads in grey, in any colour-vision deficiency and on any cell
// colour. GUI thread only, like any painting.
enum class TCheckMark { None, Tick, Cross };

void PaintCheckMark(QPainter& painter, const QRectF& box, TCheckMark mark, const QColor& ink);
