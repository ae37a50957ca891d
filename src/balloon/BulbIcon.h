// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The bulb icon of the tips balloon, 32 x 32 in ARGB32, from the program's resources (our own
// drawing, made at build time). Any thread once loaded; first asked for by the tips options.
QImage BulbIcon();
