// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BoardDrawing.h"

#include "app/Fonts.h"
#include "app/TImageList.h"
#include "logic/TBoard.h"

#include <QPainter>

namespace {
const QColor Grey(0x80, 0x80, 0x80);
const QColor Green(0x00, 0x80, 0x00);
const QColor Red(0xFF, 0x00, 0x00);
constexpr int Cell = TBoard::Cell;
constexpr int DotRun = 3;

// The numbers are 14 points on a bitmap, which is measured at 96 dots per inch.
constexpr int NumberPoints = 14;
constexpr int NumberPixels = (NumberPoints * 96 + 36) / 72;

// Walks the pixels of an axis-aligned line, end point excluded, in drawing order.
template <typename Plot> void WalkLine(int x0, int y0, int x1, int y1, Plot plot) {
    const int dx = (x1 > x0) - (x1 < x0);
    const int dy = (y1 > y0) - (y1 < y0);
    const int length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int step = 0; step < length; ++step)
        plot(x0 + dx * step, y0 + dy * step, step);
}

void Plot(QImage& image, int x, int y, QColor colour) {
    if (image.rect().contains(x, y))
        image.setPixelColor(x, y, colour);
}

// A dotted line continued from another keeps the dot pattern going, as a pen does round the
// corners of an outline.
void DrawDottedFrom(QImage& image, int x0, int y0, int x1, int y1, QColor colour, int& phase) {
    WalkLine(x0, y0, x1, y1, [&](int x, int y, int) {
        if (phase % (2 * DotRun) < DotRun)
            Plot(image, x, y, colour);
        ++phase;
    });
}

// Text drawn from its top-left corner on an opaque white ground, as a canvas writes it.
void DrawNumber(QPainter& painter, int x, int y, int number, QColor colour) {
    painter.setPen(colour);
    painter.drawText(x, y + painter.fontMetrics().ascent(), QString::number(number));
}

void DrawNumbers(QImage& board, int columnCount, int rowCount) {
    QPainter painter(&board);
    painter.setFont(FontPx("MS Sans Serif", NumberPixels));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    // The offsets come from the cell size and put a digit in the middle of its cell:
    // 12 = 33 div 2 - 4 across, 5 = 33 - 33 div 2 - 12 down; the X numbers stand 4 below the
    // top of their row.
    const int across = Cell / 2 - 4;
    const int down = Cell - Cell / 2 - 12;
    for (int k = 1; k <= columnCount - 1; ++k)
        DrawNumber(painter, Cell * k + across, Cell * (rowCount - 1) + 4, k, Green);
    for (int y = 1; y <= rowCount - 1; ++y)
        DrawNumber(painter, across, Cell * (rowCount - 1 - y) + down, y, Red);
}
} // namespace

void DrawSolidLine(QImage& image, int x0, int y0, int x1, int y1, QColor colour) {
    WalkLine(x0, y0, x1, y1, [&](int x, int y, int) { Plot(image, x, y, colour); });
}

void DrawDottedLine(QImage& image, int x0, int y0, int x1, int y1, QColor colour) {
    int phase = 0;
    DrawDottedFrom(image, x0, y0, x1, y1, colour, phase);
}

QImage DrawBoard(int columnCount, int rowCount) {
    const int width = columnCount * Cell + 1;
    const int height = rowCount * Cell + 1;
    QImage board(width, height, QImage::Format_RGB32);
    board.fill(Qt::white);

    DrawSolidLine(board, 0, 0, width, 0, Grey);
    DrawSolidLine(board, 0, height - 1, width, height - 1, Grey);
    DrawSolidLine(board, 0, 0, 0, height, Grey);
    DrawSolidLine(board, width - 1, 0, width - 1, height, Grey);

    for (int i = 0; i <= columnCount; ++i)
        DrawDottedLine(board, Cell * i, 0, Cell * i, Cell * rowCount, Grey);
    for (int j = 0; j <= rowCount; ++j)
        DrawDottedLine(board, 0, Cell * j, Cell * columnCount, Cell * j, Grey);

    DrawNumbers(board, columnCount, rowCount);

    // The axes go last, over the dotted lines and the numbers.
    DrawSolidLine(board, Cell, 0, Cell, Cell * rowCount, Qt::black);
    DrawSolidLine(board, 0, Cell * (rowCount - 1), Cell * columnCount, Cell * (rowCount - 1),
                  Qt::black);
    return board;
}

QImage DrawLegendStrip(int pictureCount, const TImageList& pictures) {
    const int height = pictureCount * Cell + 1;
    QImage strip(Cell, height, QImage::Format_RGB32);
    strip.fill(Qt::white);

    int phase = 0;
    DrawDottedFrom(strip, 0, 0, Cell - 1, 0, Qt::black, phase);
    DrawDottedFrom(strip, Cell - 1, 0, Cell - 1, height - 1, Qt::black, phase);
    DrawDottedFrom(strip, Cell - 1, height - 1, 0, height - 1, Qt::black, phase);
    DrawDottedFrom(strip, 0, height - 1, 0, 0, Qt::black, phase);

    for (int i = 0; i < pictureCount; ++i) {
        {
            QPainter painter(&strip);
            pictures.Draw(painter, 0, Cell * i, i);
        }
        DrawDottedLine(strip, 0, Cell * i, Cell, Cell * i, Qt::black);
    }
    return strip;
}
