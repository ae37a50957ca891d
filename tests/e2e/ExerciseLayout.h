// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace e2e {

// The side of a board cell and of a picture in the strip, in pixels.
constexpr int Cell = 33;

// Where the parts of an exercise window lie at a level, in its client area.
struct Layout {
    int N;
    int Board;
    int GridLeft;
    int StripLeft;
    QSize Client;

    explicit Layout(int level)
        : N(2 * level + 3), Board(Cell * (N + 1) + 1), GridLeft(Board + 61), StripLeft(Board + 18),
          Client(GridLeft + 112, Board + 80) {}
    QPoint BoardPixel(int x, int y) const { return {8 + x, 16 + y}; }
    // The middle of the picture cell with coordinates (x, y) on the board.
    QPoint CellCentre(int x, int y) const { return BoardPixel(Cell * x + 16, Cell * (N - y) + 16); }
    QPoint StripRow(int i) const { return {StripLeft + 16, 34 + Cell * i + 16}; }
    QRect GridCell(int column, int row) const {
        return {GridLeft + 1 + 50 * column, 16 + 18 + Cell * row, 49, 32};
    }
    QPoint RestartButton() const { return {8 + 68, Board + 29 + 20}; }
    QPoint CheckButton() const { return {Client.width() - 10 - 68, Board + 29 + 20}; }
};

// Finds picture i on the board by its 31 x 31 pixels below and right of its corner, which are
// the strip's picture exactly; (-1, -1) when it is not there.
inline QPoint FindPicture(const QImage& shot, QPoint o, const Layout& l, int i) {
    const QPoint strip = o + QPoint(l.StripLeft, 34 + Cell * i);
    for (int c = 1; c <= l.N; ++c)
        for (int r = 0; r < l.N; ++r) {
            const QPoint corner = o + l.BoardPixel(Cell * c, Cell * r);
            bool same = true;
            for (int dy = 1; dy < 32 && same; ++dy)
                for (int dx = 1; dx < 32 && same; ++dx)
                    same =
                        shot.pixel(corner + QPoint(dx, dy)) == shot.pixel(strip + QPoint(dx, dy));
            if (same)
                return {c, l.N - r};
        }
    return {-1, -1};
}

} // namespace e2e
