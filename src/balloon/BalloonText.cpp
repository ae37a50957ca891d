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

namespace {

constexpr QChar ZeroWidthSpace(0x200B);

// The word with a break opportunity after each of its characters but the last; a surrogate
// pair stays whole.
QString Broken(QStringView word) {
    QString out;
    out.reserve(word.size() * 2);
    for (qsizetype i = 0; i < word.size(); ++i) {
        out += word[i];
        if (word[i].isHighSurrogate() && i + 1 < word.size())
            out += word[++i];
        if (i + 1 < word.size())
            out += ZeroWidthSpace;
    }
    return out;
}

} // namespace

QString BreakLongWords(const QFont& font, const QString& text, int width) {
    QString out;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QStringView word = QStringView(text).sliced(start, end - start);
        // Measured as the label draws it, and only when it could be too wide.
        const bool wide =
            word.size() > 1 && MeasureWrappedText(font, word.toString(), width).width() > width;
        out += wide ? Broken(word) : word.toString();
        qsizetype next = end;
        while (next < text.size() && text[next].isSpace())
            ++next;
        out += QStringView(text).sliced(end, next - end);
        start = next;
    }
    return out;
}

QString ElideToHeight(const QFont& font, const QString& text, int width, int height) {
    if (MeasureWrappedText(font, text, width).height() <= height)
        return text;
    const QString ellipsis(QChar(0x2026));
    // The longest start that fits with the ellipsis after it.
    qsizetype fits = 0, tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (MeasureWrappedText(font, text.left(middle) + ellipsis, width).height() <= height)
            fits = middle;
        else
            tooLong = middle;
    }
    if (fits > 0 && text[fits - 1].isHighSurrogate())
        --fits;
    return text.left(fits) + ellipsis;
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
