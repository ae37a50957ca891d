// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TFrogPose.h"
#include "TRanaPalette.h"

#include <QImage>

#include <stdexcept>

// Turns a pose into one 128 × 128 indexed frame. The drawing is antialiased at four times the
// size and averaged down, then cut with a hard edge: a pixel is either the frog's (its colour
// matched in the palette) or the transparent index, so no half-see-through fringe is left for
// the window shape to show. A frame whose drawing would reach the border of its box is refused,
// because the character must never be cut off by its window.
class TFrameRenderer {
public:
    static constexpr int FrameSize = 128;

    explicit TFrameRenderer(TRanaPalette& palette) : FPalette(palette) {}

    // An indexed picture with the palette's colour table; throws std::runtime_error when the
    // frog does not fit in its box.
    QImage Render(const TFrogPose& pose);

private:
    QImage Draw(const TFrogPose& pose) const;
    QImage Quantise(const QImage& drawing);

    TRanaPalette& FPalette;
};
