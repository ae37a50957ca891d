// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>

// The shape of a picture with one transparent colour: every pixel that is not transparent
// belongs to the region (see TOpaqueRunList for the rectangle rule).
//
// What `transparent` means follows the picture's format: for 1-bit pictures its low byte is
// the transparent bit, for 8-bit indexed pictures its low byte is the transparent palette index,
// and for every other format it is a colour 0xRRGGBB whose exact pixels are cut away.
QRegion BitmapToRegion(const QImage& bitmap, uint32_t transparent);

// A 1-bit picture (either bit order); pixels whose bit equals transparentBit are cut away.
QRegion MonoBitmapToRegion(const QImage& bitmap, uint8_t transparentBit);

// An 8-bit indexed picture; pixels whose index equals transparentIndex are cut away.
QRegion IndexedBitmapToRegion(const QImage& bitmap, uint8_t transparentIndex);
