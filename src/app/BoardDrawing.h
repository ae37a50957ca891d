// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

class TImageList;

// The pictures of the exercise board, drawn pixel for pixel: lines are axis-aligned, exclude
// their end point, and a dotted line sets three pixels on and leaves three alone.

// A white board of columns x rows cells of 33 pixels, one pixel larger than the cells each way:
// a grey frame, the dotted grid, green X numbers along the bottom row, red Y numbers up the
// left column, and the black axes drawn over them.
QImage DrawBoard(int columnCount, int rowCount);

// The legend strip: pictures 1 ... pictureCount top to bottom in 33-pixel rows inside a dotted
// black outline, 33 pixels wide and 33 * pictureCount + 1 high. Missing pictures leave their
// row white.
QImage DrawLegendStrip(int pictureCount, const TImageList& pictures);

// A line from (x0, y0) towards (x1, y1), which must share x or y; the end point is left out.
void DrawSolidLine(QImage& image, int x0, int y0, int x1, int y1, QColor colour);
void DrawDottedLine(QImage& image, int x0, int y0, int x1, int y1, QColor colour);
