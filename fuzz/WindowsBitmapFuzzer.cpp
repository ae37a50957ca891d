// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as the menu's background picture, the way the menu reads bg.dat, and
// touches the last pixel of what it accepts, so that a picture whose size disagrees with its
// image shows up under the sanitizers.
#include "app/WindowsBitmap.h"

#include <cstdlib>

namespace {

// Reads land here so that the compiler keeps them.
QRgb Sink = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const TBitmapResult result = ReadWindowsBitmap(std::span(bytes, size));
    if (result.Error != beNone) {
        if (!result.Image.isNull())
            std::abort(); // a refused picture must leave no image behind
        return 0;
    }
    const QImage& image = result.Image;
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        std::abort();
    Sink += image.pixel(image.width() - 1, image.height() - 1);
    return 0;
}
