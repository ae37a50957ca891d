// SPDX-License-Identifier: GPL-3.0-or-later
#include "l10n/Language.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how the game picks its language: from the desktop's ordered list of preferences, from a
// language code, and from the settings, where a remembered choice comes before the desktop's. The
// desktop cases are a table of lists and expected results, run one by one through a parameterised
// test.
struct TDesktopCase {
    QStringList UiLanguages;
    TLanguage Expected;
};

class DesktopLanguageTest : public testing::TestWithParam<TDesktopCase> {};

// Case and the separator before the country do not matter, but the whole language code does: were
// "eng" matched by its beginning, the last case would give English instead of the fallback.
TEST_P(DesktopLanguageTest, TheFirstLanguageOfOursWinsAndRussianIsTheFallback) {
    EXPECT_EQ(DesktopLanguage(GetParam().UiLanguages), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, DesktopLanguageTest,
    testing::Values(TDesktopCase{{"ru-RU", "ru"}, TLanguage::Russian},
                    TDesktopCase{{"en-US", "en"}, TLanguage::English},
                    TDesktopCase{{"en_GB"}, TLanguage::English},
                    TDesktopCase{{"EN"}, TLanguage::English},
                    // LANGUAGE=de:en: German is not ours, English is.
                    TDesktopCase{{"de-DE", "de", "en"}, TLanguage::English},
                    TDesktopCase{{"uk-UA", "ru-RU", "en-US"}, TLanguage::Russian},
                    TDesktopCase{{"fr-FR", "fr"}, TLanguage::Russian},
                    // LANG=C, or nothing set at all.
                    TDesktopCase{{"C"}, TLanguage::Russian}, TDesktopCase{{}, TLanguage::Russian},
                    // A language whose code only starts like ours.
                    TDesktopCase{{"eng", "rus"}, TLanguage::Russian}));

TEST(LanguageCodeTest, CodesGoBothWays) {
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English})
        EXPECT_EQ(LanguageOfCode(LanguageCode(language)), language);
    EXPECT_EQ(LanguageCode(TLanguage::English), "en");
    EXPECT_EQ(LanguageCode(TLanguage::Russian), "ru");
    EXPECT_FALSE(LanguageOfCode("de").has_value());
    EXPECT_FALSE(LanguageOfCode("").has_value());
}

// What the frog's menu remembered wins over the desktop, once it has been remembered.
TEST(StartLanguageTest, TheRememberedChoiceWinsOverTheDesktop) {
    QTemporaryDir folder;
    // Declared after the folder, so it is destroyed first and can still write its file before the
    // folder is removed.
    QSettings settings(folder.filePath("kvadrel.conf"), QSettings::IniFormat);
    EXPECT_EQ(StartLanguage(settings, TLanguage::English), TLanguage::English);
    EXPECT_EQ(StartLanguage(settings, TLanguage::Russian), TLanguage::Russian);

    RememberLanguage(settings, TLanguage::English);
    // A second object on the same file shows that the choice is stored under the file and not just
    // held in the first object.
    EXPECT_EQ(
        StartLanguage(QSettings(settings.fileName(), QSettings::IniFormat), TLanguage::Russian),
        TLanguage::English);
    RememberLanguage(settings, TLanguage::Russian);
    EXPECT_EQ(StartLanguage(settings, TLanguage::English), TLanguage::Russian);

    // An unknown code counts as nothing remembered. English is passed as the desktop's language
    // because the last stored choice was Russian, so the two outcomes can be told apart.
    settings.setValue(LanguageKey, "klingon");
    EXPECT_EQ(StartLanguage(settings, TLanguage::English), TLanguage::English);
}

} // namespace
