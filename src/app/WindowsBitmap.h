// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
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

// The most header bytes a bitmap file begins with: the file header and the largest info header
// (the masks after a 40-byte one take less). Enough bytes to hand WindowsBitmapExtent.
constexpr size_t WindowsBitmapHeadSize = 14 + 124;

// How many leading bytes of a bitmap file ReadWindowsBitmap can use, judged from the file's first
// bytes (WindowsBitmapHeadSize of them, or the whole file when it is shorter); 0 when the headers
// already refuse it or it would be larger than any picture the reader takes. Lets a caller refuse a
// file, or leave its tail unread, before reading it all.
uint64_t WindowsBitmapExtent(std::span<const uint8_t> head);

// Reads a bitmap from an open file: its headers first, refused at once when they are no
// bitmap's or claim a picture larger than the reader takes; then only the bytes the picture
// can use, so neither a huge file nor a huge claim is read whole.
TBitmapResult ReadWindowsBitmap(QIODevice& file);
