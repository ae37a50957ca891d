// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

// How the balloon measures its texts, so that what it lays out is exactly what its labels and
// buttons draw. GUI thread (font metrics).

// The size that text needs when it is broken into lines at word boundaries within width: narrower
// than width when every line is shorter, wider when a single word is longer. An ampersand is an
// ampersand here, never an accelerator mark. The reading direction does not change the size.
QSize MeasureWrappedText(const QFont& font, const QString& text, int width);

// The common width of the buttons of one kind: at least minWidth, and at least the widest
// caption plus gap, measured in both the hover font and the normal font. Captions are measured
// as they are written, accelerator marks included, which leaves a little room to spare.
int ButtonWidthFor(const QStringList& captions, int minWidth, int gap, const QFont& hoverFont,
                   const QFont& font);
