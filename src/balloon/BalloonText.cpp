// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/BalloonText.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>

QSize MeasureWrappedText(const QFont& font, const QString& text, int width) {
    // A word-wrapping plain-text label draws with these same flags (and no mnemonic flag), so
    // the measured box is the drawn one.
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    const QRect box =
        QFontMetrics(font).boundingRect(QRect(0, 0, std::max(width, 1), 0), flags, text);
    return box.size();
}

int ButtonWidthFor(const QStringList& captions, int minWidth, int gap, const QFont& hoverFont,
                   const QFont& font) {
    int width = minWidth;
    for (const QFont& f : {hoverFont, font}) {
        const QFontMetrics metrics(f);
        for (const QString& caption : captions)
            width = std::max(width, metrics.horizontalAdvance(caption) + gap);
    }
    return width;
}
