// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ReadableInk.h"

#include <algorithm>
#include <cmath>

namespace {
// sRGB relative luminance: each channel linearised before it is weighted.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // Converted once, so that a colour held as HSV or CMYK yields RGB channels too; alpha is
    // ignored.
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}
} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableInk(const QColor& ink, const QColor& background) {
    if (ContrastRatio(ink, background) >= MinimumTextContrast)
        return ink;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // One of the two always passes: even at their tie, near luminance 0.18, both give about 4.58.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}
