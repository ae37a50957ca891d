// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The Russian name of exercise picture k (1 to 9), as a screen reader says it; empty for any
// other number.
QString PictureName(int picture);
