// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/SpokenEnglish.h"

#include <QRegularExpression>

// Turns text into a speakable form in two passes: coordinate pairs first lose their brackets and
// semicolon, then lone X and Y become words. "(3; 5) on X" comes out as "3, 5 on ex".
QString SpokenEnglish(const QString& text) {
    static const QRegularExpression pair(QStringLiteral(R"(\(\s*(\d+)\s*;\s*(\d+)\s*\))"));
    static const QRegularExpression letter(
        QStringLiteral(R"((?<![\p{L}\p{N}])[XxYy](?![\p{L}\p{N}]))"));
    QString spoken = text;
    spoken.replace(pair, QStringLiteral("\\1, \\2"));
    QString result;
    qsizetype from = 0;
    for (auto it = letter.globalMatch(spoken); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += spoken.mid(from, match.capturedStart() - from);
        result += match.captured(0).compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("ex")
                      : QStringLiteral("why");
        from = match.capturedEnd();
    }
    // The rest after the last letter, or the whole text when none was found.
    return result + spoken.mid(from);
}
