// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The four looks of the hint bulb side by side: normal, disabled, pressed and hot, each
// 20 × 28. The bulb shapes its window from the first look, so all four share one outline and
// everything outside it is the key colour, which is also the bottom left pixel.
namespace BulbGlyphs {

constexpr int GlyphWidth = 20;
constexpr int GlyphHeight = 28;
constexpr int Count = 4;
constexpr QRgb Key = 0xFFFF00FF;

// An 8-bit picture of 80 × 28 with a full 256-colour palette whose first entry is the key.
QImage Draw();

} // namespace BulbGlyphs
