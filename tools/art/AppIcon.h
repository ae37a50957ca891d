// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>

// The program's icon: the frog sitting on a sheet of squared paper with its two axes, the
// game's picture of itself. Drawn for each size on its own, so small icons get fewer, wider
// squares with lines on whole pixels instead of a shrunken big icon's grey blur.
namespace AppIcon {

// The sizes of the hicolor theme that desktops look for.
const QList<int> Sizes{16, 22, 24, 32, 48, 64, 128, 256};

// A square ARGB picture, transparent round the sheet's rounded corners.
QImage Draw(int size);

} // namespace AppIcon
