// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

// Why a Windows bitmap was refused; the menu says only that it is not valid, the cause is for
// tests and tools.
enum TBitmapError {
    beNone,
    beNotABitmap,   // no "BM", or a header of a size no bitmap has
    beBadSize,      // no width, no height, or more pixels than we take
    beUnsupported,  // a depth or compression we do not read
    beBadPalette,   // the colour table lies outside the file
    beBadMasks,     // colour masks missing or empty
    beTruncated,    // the pixels end before the picture does
    beBadRunLength, // a compressed run that leaves the picture or the data
};

struct TBitmapResult {
    QImage Image; // Format_RGB32; null when refused
    TBitmapError Error = beNone;
};

// Reads a Windows bitmap file ("BM" with any of its info headers: core, 40-byte and the larger
// ones) of 1, 4, 8, 16, 24 or 32 bits, uncompressed, with colour masks, or run-length encoded
// in 8 or 4 bits; bottom-up or top-down. Every read is bounded by the span, and a file whose
// pixels are cut short is refused rather than shown with rows made up. The menu reads its
// background with this instead of Qt's image readers, whose plugin machinery costs the start
// more than the decoding.
TBitmapResult ReadWindowsBitmap(std::span<const uint8_t> file);
