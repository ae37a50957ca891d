// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/SpokenRussian.h"

#include <QRegularExpression>

namespace {

// The names Russian schoolchildren give the Latin letters, as the voice says Russian text.
const char* const LetterNames[26] = {
    "а",  "бэ", "цэ", "дэ", "е",  "эф", "жэ", "аш", "и",  "йот",      "ка",  "эль",   "эм",
    "эн", "о",  "пэ", "ку", "эр", "эс", "тэ", "у",  "вэ", "дубль-вэ", "икс", "игрек", "зэт"};

// Indexed by the number itself. Numbers up to 19 have a word of their own, and entries 1 to 9 also
// follow the tens in RussianNumber.
const char* const Units[20] = {"ноль",        "один",       "два",          "три",
                               "четыре",      "пять",       "шесть",        "семь",
                               "восемь",      "девять",     "десять",       "одиннадцать",
                               "двенадцать",  "тринадцать", "четырнадцать", "пятнадцать",
                               "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
// Indexed by the tens digit. The first two are empty because RussianNumber takes numbers below 20
// from Units.
const char* const Tens[10] = {"",          "",           "двадцать",  "тридцать",    "сорок",
                              "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};

// Digits too long for an int come back as they stand. A leading zero is lost: "07" is said as 7.
QString SpokenNumber(const QString& digits) {
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? RussianNumber(number) : digits;
}

} // namespace

QString RussianNumber(int number) {
    if (number < 0 || number > 99)
        return QString::number(number);
    if (number < 20)
        return QString::fromUtf8(Units[number]);
    // For 42, Tens[4] gives «сорок» and Units[2] adds «два». For 40 the units are left out, so no
    // «ноль» follows.
    QString words = QString::fromUtf8(Tens[number / 10]);
    if (number % 10 != 0)
        words += ' ' + QString::fromUtf8(Units[number % 10]);
    return words;
}

QString SpokenRussian(const QString& text) {
    static const QRegularExpression pair(QStringLiteral(R"(\(\s*(\d+)\s*;\s*(\d+)\s*\))"));
    static const QRegularExpression letter(
        QStringLiteral(R"((?<![\p{L}\p{N}])[A-Za-z](?![\p{L}\p{N}]))"));
    QString spoken;
    qsizetype from = 0;
    // Pairs go first, while their digits can still be matched; the letter pass then runs over the
    // finished words.
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spoken += text.mid(from, match.capturedStart() - from);
        spoken += SpokenNumber(match.captured(1)) + QStringLiteral(", ") +
                  SpokenNumber(match.captured(2));
        from = match.capturedEnd();
    }
    spoken += text.mid(from);

    QString result;
    from = 0;
    for (auto it = letter.globalMatch(spoken); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += spoken.mid(from, match.capturedStart() - from);
        // The pattern admits ASCII letters alone, so the index stays within 0 to 25: X gives 23,
        // «икс».
        const char16_t c = match.captured(0).at(0).toLower().unicode();
        result += QString::fromUtf8(LetterNames[c - u'a']);
        from = match.capturedEnd();
    }
    return result + spoken.mid(from);
}
