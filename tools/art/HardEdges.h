// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

// The program cuts its windows and pictures with all-or-nothing masks, so every picture we make
// must end with pixels that are either fully there or fully gone. These turn an antialiased
// drawing on a transparent canvas into such a picture.
namespace HardEdges {

// An ARGB picture with alpha 0 or 255 only: pixels covered at least `minAlpha` become opaque,
// their colour blended over `under`; the rest become fully transparent (0x00000000).
QImage Threshold(const QImage& drawing, int minAlpha, const QColor& under);

// An opaque RGB picture: pixels covered at least half become opaque over `under`, the rest
// become exactly `key`. Opaque pixels that happen to equal `key` are nudged off it, so the key
// colour marks the outside and nothing else.
QImage KeyOutside(const QImage& drawing, const QColor& under, QRgb key);

} // namespace HardEdges
