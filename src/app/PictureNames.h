// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The name of exercise picture k (1 to 9) in the language in use, as a screen reader says it
// (the Russian name is the source text); empty for any other number.
QString PictureName(int picture);
