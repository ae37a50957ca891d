// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A text of the game as the voice is to say it, and the eSpeak NG voice to say it in: those of
// the language the game speaks. The translation in use names the voice (its translation of
// "ru", the source language's voice); the text is then said as a child of that language hears
// it (SpokenEnglish, SpokenRussian). GUI thread, or wherever the translators are not changing.
struct TSpokenText {
    QString Voice;
    QString Text;
};
TSpokenText SpokenInLanguage(const QString& text);
