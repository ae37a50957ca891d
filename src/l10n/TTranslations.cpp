// SPDX-License-Identifier: GPL-3.0-or-later
#include "l10n/TTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <cstdio>

namespace {

struct TInstalled {
    TLanguage Language = TLanguage::Russian;
    // Owned by the application object, so that they go with it even when no one removes them.
    QPointer<QTranslator> Qt;
    QPointer<QTranslator> Game;
};

TInstalled& Installed() {
    static TInstalled installed;
    return installed;
}

void Remove(QPointer<QTranslator>& translator) {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// quiet: the translation may be missing, with nothing lost.
QTranslator* Load(const QString& name, const QString& folder, bool quiet = false) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
        return translator;
    if (!quiet)
        std::fprintf(stderr, "kvadrel: no translation %s in %s\n", qPrintable(name),
                     qPrintable(folder));
    delete translator;
    return nullptr;
}

} // namespace

void TTranslations::Use(TLanguage language) {
    TInstalled& installed = Installed();
    Remove(installed.Qt);
    Remove(installed.Game);
    installed.Language = language;
    const QString code = LanguageCode(language);
    // Qt's texts are English to begin with: its English file has next to nothing in it, and
    // its absence (or emptiness, which QTranslator refuses) changes nothing.
    installed.Qt = Load(QStringLiteral("qtbase_") + code, QtTranslationsFolder(),
                        language == TLanguage::English);
    if (language != TLanguage::Russian)
        installed.Game = Load(QStringLiteral("kvadrel_") + code, GameTranslationsFolder());
}

TLanguage TTranslations::InUse() {
    return Installed().Language;
}

QString TTranslations::QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
