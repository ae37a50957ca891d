// SPDX-License-Identifier: GPL-3.0-or-later
#include "l10n/Language.h"

#include <QLocale>
#include <QSettings>

// Turns languages into codes and back, and picks the one to start in. A remembered code goes
// through LanguageOfCode; when there is none, or it is unknown, the desktop's language stands in,
// which is the first entry of the system's list that LanguageOfCode knows. Both directions use
// LanguageCode, so each code is spelled in one place.
QString LanguageCode(TLanguage language) {
    switch (language) {
    case TLanguage::English:
        return QStringLiteral("en");
    case TLanguage::Russian:
        break;
    }
    return QStringLiteral("ru");
}

std::optional<TLanguage> LanguageOfCode(const QString& code) {
    // A language left out of this list is not recognised, even when LanguageCode has a case for
    // it.
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English})
        if (code.compare(LanguageCode(language), Qt::CaseInsensitive) == 0)
            return language;
    return std::nullopt;
}

TLanguage DesktopLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // "en-US", "en_GB", "ru": the language is what stands before the territory.
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (const std::optional<TLanguage> language = LanguageOfCode(code))
            return *language;
    }
    return TLanguage::Russian;
}

TLanguage DesktopLanguage() {
    return DesktopLanguage(QLocale::system().uiLanguages());
}

TLanguage StartLanguage(const QSettings& settings, TLanguage desktop) {
    // A missing key arrives as an empty text, not as an absent one; it matches no code, so desktop
    // is still the answer.
    return StartLanguage(settings.value(QLatin1String(LanguageKey)).toString(), desktop);
}

TLanguage StartLanguage(const std::optional<QString>& remembered, TLanguage desktop) {
    return remembered ? LanguageOfCode(*remembered).value_or(desktop) : desktop;
}

void RememberLanguage(QSettings& settings, TLanguage language) {
    settings.setValue(QLatin1String(LanguageKey), LanguageCode(language));
    settings.sync();
}
