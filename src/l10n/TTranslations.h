// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "l10n/Language.h"

#include <QString>

// The translations in use: Qt's own (qtbase_<code>.qm from Qt's translations folder, for the
// context menus, standard buttons and dialogs of Qt) and the game's (kvadrel_<code>.qm, built
// into the program's resources). Russian needs none of the game's: its texts are the source.
// A text is translated when it is made, so a change of language reaches the windows made after
// it, and every widget is sent a LanguageChange event for those that translate themselves again.
//
// Lives on the GUI thread, after the application object is made.
class TTranslations {
public:
    // Replaces the translations of the language in use by those of language. A missing file
    // leaves its texts in the source language, with a line on standard error; the language is
    // in use all the same.
    static void Use(TLanguage language);
    static TLanguage InUse();

    // Where Qt's own translations are looked for.
    static QString QtTranslationsFolder();
    // The resource folder of the game's own.
    static QString GameTranslationsFolder() { return QStringLiteral(":/i18n"); }
};
