// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The 32 × 32 glyphs of the exercise buttons. They sit on the grey button face, so their edges
// are cut where a pixel is at least half covered, which leaves no pale rim around them.
namespace ButtonGlyphs {

// A steel gear for "Заново".
QImage Gear();

// A blue disc with a white tick for "Проверка".
QImage Check();

} // namespace ButtonGlyphs
