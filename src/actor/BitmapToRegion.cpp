// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/BitmapToRegion.h"

#include "actor/TOpaqueRunList.h"

// Turns a picture into the region of its non-transparent pixels. BitmapToRegion picks a path by
// depth and format; each path feeds the pixels to its own TOpaqueRunList, which becomes a QRegion
// at the end. A null or zero-sized picture gives an empty region.
QRegion MonoBitmapToRegion(const QImage& bitmap, uint8_t transparentBit) {
    if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0)
        return QRegion();
    // Anything but MonoLSB is read with the leftmost pixel in the highest bit, so the caller must
    // pass a 1-bit picture.
    const bool lsb = bitmap.format() == QImage::Format_MonoLSB;
    TOpaqueRunList runs;
    for (int y = 0; y < bitmap.height(); ++y) {
        if (lsb)
            runs.AddMonoLsbRow(bitmap.constScanLine(y), bitmap.width(), y, transparentBit);
        else
            runs.AddMonoRow(bitmap.constScanLine(y), bitmap.width(), y, transparentBit);
    }
    return runs.ToRegion();
}

QRegion IndexedBitmapToRegion(const QImage& bitmap, uint8_t transparentIndex) {
    if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0)
        return QRegion();
    TOpaqueRunList runs;
    // The picture goes over in one call, so the stride goes with it: QImage normally pads rows to
    // four bytes, and 13 pixels then take 16.
    runs.AddIndexedPicture(bitmap.constBits(), bitmap.width(), bitmap.height(),
                           static_cast<int>(bitmap.bytesPerLine()), transparentIndex);
    return runs.ToRegion();
}

QRegion BitmapToRegion(const QImage& bitmap, uint32_t transparent) {
    if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0)
        return QRegion();
    // Depth 1 covers both bit orders.
    if (bitmap.depth() == 1)
        return MonoBitmapToRegion(bitmap, static_cast<uint8_t>(transparent & 0xFF));
    if (bitmap.format() == QImage::Format_Indexed8 || bitmap.format() == QImage::Format_Grayscale8)
        return IndexedBitmapToRegion(bitmap, static_cast<uint8_t>(transparent & 0xFF));

    // Any other format is compared colour by colour; a 32-bit copy reads every format alike.
    const QImage rgb =
        bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32
            ? bitmap
            : bitmap.convertToFormat(QImage::Format_RGB32);
    TOpaqueRunList runs;
    for (int y = 0; y < rgb.height(); ++y)
        runs.AddRgb32Row(reinterpret_cast<const uint32_t*>(rgb.constScanLine(y)), rgb.width(), y,
                         transparent);
    return runs.ToRegion();
}
