// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFrogMenu.h"

#include "app/TUserSettings.h"
#include "app/TfMain.h"
#include "assistant/TAssistant.h"
#include "l10n/TTranslations.h"
#include "platform/WindowsVersion.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every case starts without remembered choices (the test program keeps its settings in a
// scratch folder of its own) and leaves none behind.
class FrogMenu : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override {
        Forget();
        TTranslations::Use(TLanguage::Russian);
    }
    static void Forget() {
        QSettings settings(TFrogMenu::Organisation, TFrogMenu::Application);
        settings.clear();
        settings.sync();
    }
};

TEST_F(FrogMenu, ItsItemsSwitchReadingAloudAndSoundAndANewMenuRemembersThem) {
    {
        TAssistant frog;
        frog.SetReadAloud(true);
        TFrogMenu menu(frog, nullptr);
        // Nothing remembered yet: the frog's own settings stand.
        EXPECT_TRUE(frog.ReadAloud());
        EXPECT_TRUE(menu.ReadAloudItem->isChecked());
        EXPECT_FALSE(menu.MuteItem->isChecked());
        EXPECT_EQ(menu.ReadAloudItem->text(), QStringLiteral("Читать вслух"));
        EXPECT_EQ(menu.MuteItem->text(), QStringLiteral("Без звука"));

        menu.ReadAloudItem->trigger();
        menu.MuteItem->trigger();
        EXPECT_FALSE(frog.ReadAloud());
        EXPECT_TRUE(frog.Mute());
    }
    // The next run.
    TAssistant frog;
    frog.SetReadAloud(true);
    TFrogMenu menu(frog, nullptr);
    EXPECT_FALSE(frog.ReadAloud());
    EXPECT_TRUE(frog.Mute());
    EXPECT_FALSE(menu.ReadAloudItem->isChecked());
    EXPECT_TRUE(menu.MuteItem->isChecked());

    // The items show the frog as it is whenever the menu opens.
    frog.SetMute(false);
    emit menu.aboutToShow();
    EXPECT_FALSE(menu.MuteItem->isChecked());
}

TEST_F(FrogMenu, ItsLanguageItemsChangeTheLanguageAndTheNextRunStartsInIt) {
    TAssistant frog;
    TFrogMenu menu(frog, nullptr);
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.RussianItem->isChecked());
    EXPECT_EQ(menu.LanguageMenu->title(), QStringLiteral("Язык"));

    menu.EnglishItem->trigger();
    // Qt posts the change to windows that are not on screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(TTranslations::InUse(), TLanguage::English);
    // The menu speaks the new language at once; each language keeps its own name.
    EXPECT_EQ(menu.LanguageMenu->title(), QStringLiteral("Language"));
    EXPECT_EQ(menu.ReadAloudItem->text(), QStringLiteral("Read aloud"));
    EXPECT_EQ(menu.RussianItem->text(), QStringLiteral("Русский"));
    EXPECT_EQ(StartLanguage(TUserSettings().ReadText(LanguageKey), TLanguage::Russian),
              TLanguage::English);

    menu.RussianItem->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(TTranslations::InUse(), TLanguage::Russian);
    EXPECT_EQ(menu.LanguageMenu->title(), QStringLiteral("Язык"));
    EXPECT_EQ(StartLanguage(TUserSettings().ReadText(LanguageKey), TLanguage::English),
              TLanguage::Russian);
}

TEST_F(FrogMenu, InTheGameTheFrogReadsAloudAndOffersTheMenu) {
    QTemporaryDir folder;
    TfMain form(TMainParts{folder.path(), [](const QString&) {}, GetVersion()});
    form.FinishCreation();
    EXPECT_TRUE(form.Assistant->ReadAloud());
    EXPECT_FALSE(form.Assistant->Mute());
    ASSERT_NE(form.FrogMenu, nullptr);
    EXPECT_EQ(form.Assistant->PopupMenu(), form.FrogMenu);
}

} // namespace
