// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessEvents.h"
#include "app/TBitBtn.h"
#include "app/TFrogMenu.h"
#include "app/TProgressView.h"
#include "app/TfConfig.h"
#include "app/TfMain.h"
#include "app/TfOne.h"
#include "app/TfTwo.h"
#include "assistant/TAssistant.h"
#include "balloon/TAssistantBalloon.h"
#include "l10n/TTranslations.h"
#include "platform/WindowsVersion.h"
#include "stage/TAssistantStage.h"
#include "widgets/TOffice97Button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each language in the frog's menu is named in itself: that one Russian word stays.
const QString RussianName = QStringLiteral("Русский");

// Every text a window shows or gives a screen reader: its widgets' captions, titles, tips and
// names, its menus' items, and what its accessible objects (grid and board cells among them)
// are called.
class TTextWalk {
public:
    // The scene only labels where a text was met. findChildren descends through all levels and
    // returns hidden widgets too, so a control need not be on screen to be checked.
    void Walk(QWidget* window, const QString& scene) {
        Add(scene, window->windowTitle());
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        // findChildren returns descendants only, so without this the window's own tip and
        // accessible names would be skipped.
        widgets << window;
        for (QWidget* widget : widgets)
            WalkWidget(widget, scene);
        WalkAccessible(QAccessible::queryAccessibleInterface(window), scene, 0);
    }

    // The exemption compares the whole text: "Русский" alone passes, while a longer caption
    // containing that word is reported with its scene.
    QStringList Russian() const {
        static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        QStringList found;
        for (const auto& [scene, text] : FTexts)
            if (text.contains(cyrillic) && text != RussianName)
                found << scene + ": " + text;
        // One text often arrives by several routes, such as a button's caption and its accessible
        // name, and would otherwise be listed once for each.
        found.removeDuplicates();
        return found;
    }
    // The match is exact, mnemonic ampersands included: a caption "&Check" is not found as
    // "Check".
    bool Saw(const QString& text) const { return FSeen.contains(text); }

private:
    void Add(const QString& scene, const QString& text) {
        if (text.isEmpty())
            return;
        FTexts.push_back({scene, text});
        FSeen.insert(text);
    }
    void WalkWidget(QWidget* widget, const QString& scene) {
        for (const QString& text : {widget->toolTip(), widget->accessibleName(),
                                    widget->accessibleDescription(), widget->whatsThis()})
            Add(scene, text);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            Add(scene, button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            Add(scene, label->text());
        if (auto* button = qobject_cast<TOffice97Button*>(widget))
            Add(scene, button->Caption());
        if (auto* menu = qobject_cast<QMenu*>(widget))
            WalkMenu(menu, scene);
    }
    // Submenus are followed to any depth. Separators usually have no text, and Add drops empty
    // strings.
    void WalkMenu(QMenu* menu, const QString& scene) {
        Add(scene, menu->title());
        for (QAction* action : menu->actions()) {
            Add(scene, action->text());
            if (action->menu() != nullptr)
                WalkMenu(action->menu(), scene);
        }
    }
    // Interfaces at depths 0 to 8 are read and deeper ones are skipped, which keeps the recursion
    // finite. The null test covers both a window without an interface and a child that yields
    // none.
    void WalkAccessible(QAccessibleInterface* object, const QString& scene, int depth) {
        if (object == nullptr || depth > 8)
            return;
        Add(scene, object->text(QAccessible::Name));
        Add(scene, object->text(QAccessible::Description));
        for (int k = 0; k < object->childCount(); ++k)
            WalkAccessible(object->child(k), scene, depth + 1);
    }

    std::vector<std::pair<QString, QString>> FTexts;
    QSet<QString> FSeen;
};

// The game in English with its own picture and frog, its progress in a folder of the test's;
// every balloon is walked as it comes up and then answered.
class EnglishWalk : public ::testing::Test {
protected:
    // The files and the language must be in place before the form is built, since it is given the
    // folder in its constructor and may take its captions then.
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(KV_RANA_LIBRARY, FFolder.filePath("rana.aal")));
        ASSERT_TRUE(QFile::copy(KV_BG_DAT, FFolder.filePath("bg.dat")));
        TTranslations::Use(TLanguage::English);
        FForm = std::make_unique<TfMain>(TMainParts{FFolder.path(), [](const QString&) {},
                                                    GetVersion(), FFolder.filePath("data")});
        // The form is the dialog's parent, which is how the test later finds it with findChild.
        FForm->SetConfig(new TfConfig(FForm.get()));
        FForm->show();
        FForm->FinishCreation();
        FForm->Assistant->OnBalloonShow = [this](QObject*) { Answer(); };
    }
    // The language is set through a static call and outlives the fixture, so Russian is put back
    // for the tests that follow, after the form is gone.
    void TearDown() override {
        FForm.reset();
        TTranslations::Use(TLanguage::Russian);
    }
    // The text is read before any reply can close the balloon. A hint outside a modal loop is left
    // standing, because PlayExercise and the test body wait to see one; the others get mrOk after
    // 10 ms. The delay lets this handler return first, and with the balloon as context the timer
    // is dropped if the balloon is destroyed.
    void Answer() {
        TAssistantBalloon* balloon = FForm->Assistant->OwnBalloon();
        FWalk.Walk(balloon, QStringLiteral("balloon"));
        ++FBalloons;
        if (balloon->InModalLoop() || FForm->Assistant->BalloonKindOnScreen() != bkHint)
            QTimer::singleShot(10, balloon, [balloon] { balloon->SetModalResult(mrOk); });
    }
    // The exercise the button opens, walked with the task told in it, then checked as it is
    // (wrong), then put right, and closed.
    template <typename T> void PlayExercise(QAbstractButton* opener, const QString& praise) {
        opener->click();
        QWidget* exercise = FForm->findChild<T*>();
        // A failed assertion here leaves only this helper; the test body carries on with its next
        // step.
        ASSERT_NE(exercise, nullptr);
        ASSERT_TRUE(ProcessEventsUntil([&] { return FForm->Assistant->OwnBalloon()->Shown(); }));
        FWalk.Walk(exercise, exercise->objectName());
        exercise->findChild<QAbstractButton*>(QStringLiteral("btnCheckErrors"))->click();
        // Longer than the 10 ms reply delay, so a balloon raised by the check can be answered
        // before the second walk.
        ProcessEventsFor(100);
        FWalk.Walk(exercise, exercise->objectName() + " checked");
        // The board is not filled in: the outcome is handed straight to the form. The third value
        // is the error count, and 0 brings the praise.
        FForm->AnnounceOutcome({1, 5, 0, 20, 1}, praise);
        exercise->close();
        ProcessEventsFor(50);
    }

    QTemporaryDir FFolder;
    std::unique_ptr<TfMain> FForm;
    TTextWalk FWalk;
    int FBalloons = 0;
};

TEST_F(EnglishWalk, NoWindowBalloonOrMenuOfTheGameSpeaksRussian) {
    FWalk.Walk(FForm.get(), QStringLiteral("menu"));
    FWalk.Walk(FForm->Assistant->Stage(), QStringLiteral("frog"));
    FWalk.Walk(FForm->FrogMenu, QStringLiteral("frog's menu"));
    auto* config = FForm->findChild<TfConfig*>();
    config->show();
    FWalk.Walk(config, QStringLiteral("difficulty"));
    config->hide();

    PlayExercise<TfOne>(FForm->btnOne, TfOne::PraiseText());
    PlayExercise<TfTwo>(FForm->btnTwo, TfTwo::PraiseText());
    FForm->TellError(TfOne::NotANumberText());
    // Three faultless boards bring the level's nudge.
    for (int k = 0; k < 3; ++k)
        FForm->AnnounceOutcome({1, 5, 0, 20, 1}, TfOne::PraiseText());
    // Answer does not dismiss this hint, so it can still be on screen when polled. The wait ends
    // after two seconds at the latest.
    ProcessEventsUntil([&] { return FForm->Assistant->BalloonKindOnScreen() == bkHint; }, 2000);
    // Asked only to bring up its balloon, which Answer closes with mrOk; the returned value is not
    // used.
    FForm->ProgressView->AskReset();
    FForm->FrogMenu->ProgressItem->trigger();
    if (QWidget* chart = FForm->ProgressView->Window())
        FWalk.Walk(chart, QStringLiteral("progress"));

    // Judged once at the end, so a failure lists all the offending texts together with their
    // scenes.
    const QStringList russian = FWalk.Russian();
    EXPECT_TRUE(russian.isEmpty()) << russian.join(u'\n').toStdString();
    // The walk went where it meant to.
    EXPECT_GE(FBalloons, 8);
    // An empty walk would also contain no Russian, so these captions from different scenes prove
    // that texts were really collected.
    for (const char* text : {"Type the coordinates", "Language", "Normal", "&Check", "C&lear",
                             "&Yes", "Dirura the frog", "Reset"})
        EXPECT_TRUE(FWalk.Saw(QString::fromUtf8(text))) << text;
}

} // namespace
