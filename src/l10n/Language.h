// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QSettings;

// The languages the game speaks. Russian is the language it is written in: its texts are the
// source texts, and it is what a child gets when the desktop asks for a language the game
// does not have.
enum class TLanguage { Russian, English };

// The ISO 639-1 code: the suffix of the translation files ("kvadrel_en.qm", "qtbase_ru.qm")
// and the name of eSpeak NG's voice for the language.
QString LanguageCode(TLanguage language);
std::optional<TLanguage> LanguageOfCode(const QString& code);

// The language for a desktop that prefers uiLanguages in this order (QLocale::uiLanguages,
// which Qt reads from LANGUAGE, LC_ALL, LC_MESSAGES and LANG): the first the game has, so
// "de:en" gives English; Russian when none is one of ours.
TLanguage DesktopLanguage(const QStringList& uiLanguages);
// The language of the running desktop.
TLanguage DesktopLanguage();

// Where the language chosen in the frog's menu is remembered, beside the frog's other choices,
// as its code.
inline constexpr const char* LanguageKey = "Frog/Language";
// The language the game starts in: the one remembered in settings, the desktop's until one is
// (or when what is remembered is no language of ours).
TLanguage StartLanguage(const QSettings& settings, TLanguage desktop = DesktopLanguage());
// The same from the code remembered, when one is.
TLanguage StartLanguage(const std::optional<QString>& remembered,
                        TLanguage desktop = DesktopLanguage());
// Remembers the choice at once, so that it survives however the program ends.
void RememberLanguage(QSettings& settings, TLanguage language);
