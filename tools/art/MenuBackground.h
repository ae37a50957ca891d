// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

// The main menu's background: a 399 × 300 picture whose outside is exactly #FF00FF, the colour
// the menu window is cut away at. The menu's four buttons stand on a plain panel in its middle.
namespace MenuBackground {

constexpr int Width = 399;
constexpr int Height = 300;
constexpr QRgb Outside = 0xFF00FF;

// The area the buttons take, with a few pixels to spare; it is kept plain and light.
constexpr QRect ButtonArea(90, 66, 222, 182);

// An opaque RGB picture with every outside pixel #FF00FF and no such pixel inside the outline.
QImage Draw();

} // namespace MenuBackground
