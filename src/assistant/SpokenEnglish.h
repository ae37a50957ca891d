// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A text as the voice is to say it to an English-speaking child: the letters X and Y standing
// alone are said by their names, "ex" and "why" (the voice would read a lone "Y" as a
// syllable), and a coordinate pair "(3; 5)" as its two numbers, "3, 5", where the voice would
// name the brackets and the semicolon. Everything else is left as it is. Any thread.
QString SpokenEnglish(const QString& text);
