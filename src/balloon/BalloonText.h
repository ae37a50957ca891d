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

// The text with a break opportunity (an invisible zero-width space) between the characters of
// every word wider than width, so that word wrapping breaks such a word where the line ends
// instead of widening the text to it. Other words, and text that fits, come back unchanged.
QString BreakLongWords(const QFont& font, const QString& text, int width);

// As much of text, from its start, as wraps within width in at most height pixels, ended with
// an ellipsis when anything was left out; at least the ellipsis alone.
QString ElideToHeight(const QFont& font, const QString& text, int width, int height);

// The common width of the buttons of one kind: at least minWidth, and at least the widest
// caption plus gap, measured in both the hover font and the normal font. Captions are measured
// as they are written, accelerator marks included, which leaves a little room to spare.
int ButtonWidthFor(const QStringList& captions, int minWidth, int gap, const QFont& hoverFont,
                   const QFont& font);
