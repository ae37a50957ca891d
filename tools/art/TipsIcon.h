// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The bulb before the first line of the tips balloon: a lit bulb on a screw base, 32 x 32 in
// ARGB32 with a transparent background.
namespace TipsIcon {

QImage Draw();

} // namespace TipsIcon
