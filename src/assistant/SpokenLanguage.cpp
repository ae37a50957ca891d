// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/SpokenLanguage.h"

#include "assistant/SpokenEnglish.h"
#include "assistant/SpokenRussian.h"

#include <QCoreApplication>

// Asks the translation in use for its voice code and picks the rewriting rules by it; a code other
// than "en" gets the Russian ones.
TSpokenText SpokenInLanguage(const QString& text) {
    const QString voice = QCoreApplication::translate(
        "SpokenLanguage", "ru", "eSpeak NG's voice for this language: its ISO 639-1 code");
    if (voice == u"en")
        return {voice, SpokenEnglish(text)};
    return {voice, SpokenRussian(text)};
}
