// SPDX-License-Identifier: GPL-3.0-or-later
#include "HardEdges.h"

namespace HardEdges {
namespace {

// Turns antialiased drawings into pictures without partial alpha. Threshold and KeyOutside both
// convert to premultiplied pixels first, because Over needs colours already multiplied by their
// alpha: it only adds the share of `under` that shows through. With alpha 128, a channel of 100
// over 200 becomes 100 + 100 = 200. As no premultiplied channel exceeds its alpha, the sum stays
// within 255.
QRgb Over(QRgb premultiplied, const QColor& under) {
    const int a = qAlpha(premultiplied);
    const auto mix = [&](int top, int bottom) { return top + (bottom * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(premultiplied), under.red()), mix(qGreen(premultiplied), under.green()),
                mix(qBlue(premultiplied), under.blue()));
}

} // namespace

QImage Threshold(const QImage& drawing, int minAlpha, const QColor& under) {
    const QImage source = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = qAlpha(in[x]) >= minAlpha ? Over(in[x], under) : 0u;
    }
    return result;
}

QImage KeyOutside(const QImage& drawing, const QColor& under, QRgb key) {
    const QImage source = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), QImage::Format_RGB32);
    // Over gives alpha 255, so the key needs it too for the comparison below to work.
    const QRgb opaqueKey = key | 0xFF000000u;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(in[x]) < 128) {
                out[x] = opaqueKey;
                continue;
            }
            const QRgb colour = Over(in[x], under);
            // Flips red's lowest bit, a step too small to see: 0xFFFF00FF becomes 0xFFFE00FF.
            out[x] = colour == opaqueKey ? colour ^ 0x00010000u : colour;
        }
    }
    return result;
}

} // namespace HardEdges
