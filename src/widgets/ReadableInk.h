// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Text on a coloured cell must stay readable for a child: at least 4.5 : 1 between ink and
// background, as WCAG asks of normal text. Pure functions, any thread.
constexpr double MinimumTextContrast = 4.5;

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `ink` where it reads on `background`; otherwise black or white, whichever reads better.
QColor ReadableInk(const QColor& ink, const QColor& background);
