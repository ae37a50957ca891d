// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrameRenderer.h"

#include "TFrogPainter.h"
#include "TPropPainter.h"

#include <QPainter>

namespace {

const int Supersample = 4;
// Drawing goes onto a canvas this much wider on every side, so anything that sticks out of the
// frame is seen instead of silently clipped.
const int Margin = 8;
const int Canvas = TFrameRenderer::FrameSize + 2 * Margin;
// A pixel belongs to the frog when the drawing covers at least half of it.
const int OpaqueCoverage = 128;

struct TAverage {
    int A = 0;
    QRgb Colour = 0;
};

// One output pixel from its Supersample × Supersample block of premultiplied pixels.
TAverage AverageBlock(const QImage& big, int x, int y) {
    // The colours are premultiplied, so dividing their sum by the alpha sum weights each sample by
    // its coverage and the transparent ones do not darken the edge. With 9 of 16 samples opaque at
    // red 200, r is 1800 and a is 2295: A becomes 143 and red comes back as 200.
    int r = 0, g = 0, b = 0, a = 0;
    for (int dy = 0; dy < Supersample; ++dy) {
        const QRgb* row = reinterpret_cast<const QRgb*>(big.constScanLine(y * Supersample + dy));
        for (int dx = 0; dx < Supersample; ++dx) {
            const QRgb p = row[x * Supersample + dx];
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            a += qAlpha(p);
        }
    }
    const int n = Supersample * Supersample;
    TAverage average;
    average.A = a / n;
    if (a > 0)
        average.Colour = qRgb(std::min(255, r * 255 / a), std::min(255, g * 255 / a),
                              std::min(255, b * 255 / a));
    return average;
}

bool InsideFrame(int x, int y) {
    // The outermost ring of the frame already counts as outside: only frame coordinates 1 to 126
    // pass.
    return x >= Margin + 1 && y >= Margin + 1 && x < Canvas - Margin - 1 && y < Canvas - Margin - 1;
}

// Removes opaque pixels with no opaque neighbour: specks that antialiasing of a thin tip left.
void DropSpecks(QImage& frame) {
    // Neighbours are looked up in an untouched copy, so clearing one pixel cannot change the
    // verdict on the next.
    const QImage before = frame.copy();
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (before.pixelIndex(x, y) == TRanaPalette::TransparentIndex)
                continue;
            bool alone = true;
            for (int dy = -1; dy <= 1 && alone; ++dy)
                for (int dx = -1; dx <= 1 && alone; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx || dy) && before.valid(nx, ny) &&
                        before.pixelIndex(nx, ny) != TRanaPalette::TransparentIndex)
                        alone = false;
                }
            if (alone)
                frame.setPixel(x, y, TRanaPalette::TransparentIndex);
        }
}

} // namespace

QImage TFrameRenderer::Render(const TFrogPose& pose) {
    return Quantise(Draw(pose));
}

QImage TFrameRenderer::Draw(const TFrogPose& pose) const {
    QImage big(Canvas * Supersample, Canvas * Supersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Supersample, Supersample);
    // Set after the scale, so the margin is in frame units: frame point (0, 0) lands on big pixel
    // (32, 32).
    painter.translate(Margin, Margin);
    TFrogPainter::Paint(painter, pose);
    for (const TFrogProp& prop : pose.Props)
        TPropPainter::Paint(painter, prop);
    painter.end();
    return big;
}

QImage TFrameRenderer::Quantise(const QImage& drawing) {
    QImage frame(FrameSize, FrameSize, QImage::Format_Indexed8);
    frame.setColorTable(FPalette.ColourTable());
    frame.fill(TRanaPalette::TransparentIndex);
    for (int y = 0; y < Canvas; ++y)
        for (int x = 0; x < Canvas; ++x) {
            const TAverage pixel = AverageBlock(drawing, x, y);
            if (pixel.A < OpaqueCoverage)
                continue;
            // Tested only after the coverage check, so a faint antialiased trace near the border
            // does not refuse the frame.
            if (!InsideFrame(x, y))
                throw std::runtime_error("the frog reaches the edge of its box at (" +
                                         std::to_string(x - Margin) + ", " +
                                         std::to_string(y - Margin) + ")");
            frame.setPixel(x - Margin, y - Margin, FPalette.Nearest(pixel.Colour));
        }
    DropSpecks(frame);
    return frame;
}
