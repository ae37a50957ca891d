// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A text as the voice is to say it to a Russian child: a Latin letter standing alone is said by
// its Russian name (X «икс», Y «игрек»), where the voice would spell it in English, and a
// coordinate pair "(3; 5)" as its two numbers in words, «три, пять», where the voice would name
// the brackets and the semicolon. Everything else is left as it is. Any thread.
QString SpokenRussian(const QString& text);

// A whole number from 0 to 99 in Russian words («двадцать один»); other numbers as digits.
QString RussianNumber(int number);
