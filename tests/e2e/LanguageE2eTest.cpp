// SPDX-License-Identifier: GPL-3.0-or-later
// The game's language on the real program: the desktop's (LANG, which Qt reads even for a
// locale the machine has not generated) or the one chosen in the frog's menu, for the game's
// windows and for Qt's own texts. The screenshots are kept for a person to look at.
#include "E2eHarness.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <chrono>
#include <set>

using namespace e2e;

namespace {

const QPoint MenuOrigin(312, 234);
// The frog at (screen width - 150, screen height - 150); a point on its body.
const QPoint FrogBody = QPoint(874, 618) + QPoint(64, 84);
// The menu's buttons, from its top.
constexpr int CoordinatesButton = 72;
constexpr int PicturesButton = 112;
constexpr int DifficultyButton = 168;
constexpr int ExitButton = 208;
// In the level 1 exercise's client area: "Проверка", and the X of the answer grid's first row.
const QPoint CheckButton(294, 248);
const QPoint FirstAnswer(285, 50);

struct TCaptions {
    const char* Lang;
    QString Menu;
    QString Coordinates;
    QString Pictures;
    QString Difficulty;
    QString Frog;
};
const TCaptions Russian{"ru_RU.UTF-8",
                        QStringLiteral("Квадрель - Главное меню"),
                        QStringLiteral("Поставь координаты"),
                        QStringLiteral("Расставь картинки"),
                        QStringLiteral("Сложность"),
                        QStringLiteral("Лягушка")};
const TCaptions English{"en_US.UTF-8",          QStringLiteral("Kvadrel - Main menu"),
                        "Type the coordinates", "Place the pictures",
                        "Difficulty",           "Frog"};

class Language : public ::testing::Test {
protected:
    // The game with the desktop's language lang; its settings stay in the test's scratch folder
    // from one start to the next.
    void StartGame(const char* lang, const QString& menuCaption) {
        FGame = FDisplay.Start({(BinDir() + "/kvadrel").toStdString()}, BinDir().toStdString(),
                               {std::string("LANG=") + lang, "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=",
                                "XDG_CONFIG_HOME=" + FConfig.toStdString()});
        FMenu = Find(menuCaption);
        ASSERT_NE(FMenu, 0u) << menuCaption.toStdString() << "\n" << FDisplay.Report();
        ASSERT_FALSE(FDisplay.WaitPainted(FMenu).isNull());
    }
    // The window the menu's button opens, painted.
    unsigned long Open(int button, const QString& caption) {
        FDisplay.Click(MenuOrigin + QPoint(200, button + 16));
        const unsigned long window = Find(caption);
        EXPECT_NE(window, 0u) << caption.toStdString() << "\n" << FDisplay.Report();
        if (window != 0) {
            FDisplay.Activate(window);
            EXPECT_FALSE(FDisplay.WaitPainted(window).isNull());
        }
        return window;
    }
    void CloseExercise(unsigned long window, const TCaptions& captions) {
        FDisplay.Close(window);
        EXPECT_FALSE(FDisplay.WaitPainted(Find(captions.Menu)).isNull());
    }
    void Exit() {
        FDisplay.Click(MenuOrigin + QPoint(200, ExitButton + 16));
        EXPECT_EQ(FGame->Wait(20000), 0);
    }
    // The game's window named so, waiting for it. Found by its class and then its name as the
    // window manager reads it (_NET_WM_NAME): xdotool's search by name misses Cyrillic names
    // of a program whose locale the machine has not generated.
    unsigned long Find(const QString& name, std::chrono::milliseconds timeout = Patience) const {
        unsigned long found = 0;
        WaitUntil(
            [&] {
                for (const unsigned long window : Windows())
                    if (Name(window) == name)
                        found = window;
                return found != 0;
            },
            timeout);
        return found;
    }
    // The game's windows on screen now.
    std::set<unsigned long> Windows() const {
        std::set<unsigned long> windows;
        const QString ids = QString::fromStdString(
            FDisplay.Xdotool({"search", "--onlyvisible", "--class", "kvadrel"}));
        for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
            windows.insert(id.toULong());
        return windows;
    }
    QString Name(unsigned long window) const {
        return QString::fromStdString(FDisplay.Xdotool({"getwindowname", std::to_string(window)}))
            .trimmed();
    }
    // The windows' names on screen that hold Cyrillic.
    QStringList RussianNames() const {
        static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        QStringList found;
        for (const unsigned long window : Windows())
            if (Name(window).contains(cyrillic))
                found << Name(window);
        return found;
    }
    // The width of the answer editor's right-click menu (Qt's own: Undo, Redo, Cut …).
    int EditorMenuWidth(const TCaptions& captions, const QString& shot) {
        const unsigned long exercise = Open(CoordinatesButton, captions.Coordinates);
        if (exercise == 0)
            return 0;
        const QPoint origin = FDisplay.WindowGeometry(exercise).topLeft();
        // The frog tells the task first; the game takes no clicks while it starts to.
        FDisplay.WaitPainted(Find(QStringLiteral("balloon")));
        FDisplay.Click(origin + FirstAnswer);
        const std::set<unsigned long> before = Windows();
        FDisplay.Click(origin + FirstAnswer, 3);
        unsigned long menu = 0;
        WaitUntil([&] {
            for (const unsigned long window : Windows())
                if (!before.count(window) && Name(window) != "balloon")
                    menu = window;
            return menu != 0;
        });
        EXPECT_NE(menu, 0u) << "no context menu\n" << FDisplay.Report();
        if (menu == 0)
            return 0;
        FDisplay.WaitPainted(menu);
        FDisplay.SaveScreenshot(shot);
        const int width = FDisplay.WindowGeometry(menu).width();
        FDisplay.Key("Escape");
        CloseExercise(exercise, captions);
        return width;
    }

    void Keys(std::initializer_list<const char*> keys) const {
        for (const char* key : keys)
            FDisplay.Key(key);
    }

    TDisplay FDisplay{true};
    QString FConfig = ScratchDir() + "/config";
    std::unique_ptr<TProcess> FGame;
    unsigned long FMenu = 0;
};

// Qt's Russian («&Отменить действие», «&Вернуть действие» …) is wider than its English.
TEST_F(Language, TheDesktopsLanguageIsTheGamesAndQtsOwnTextsFollowIt) {
    StartGame(Russian.Lang, Russian.Menu);
    const int russian = EditorMenuWidth(Russian, "language-ru-editor-menu");
    Exit();
    StartGame(English.Lang, English.Menu);
    const int english = EditorMenuWidth(English, "language-en-editor-menu");
    EXPECT_GT(russian, english + 20) << "Qt's texts did not follow the language";
    Exit();
}

// Every window of the game in English, shot for a person to look at; no window is named in
// Russian.
TEST_F(Language, InEnglishEveryWindowBalloonAndMenuIsEnglish) {
    StartGame(English.Lang, English.Menu);
    FDisplay.SaveScreenshot("language-en-menu");
    FDisplay.Click(FrogBody, 3);
    const unsigned long frogMenu = Find(English.Frog);
    ASSERT_NE(frogMenu, 0u) << FDisplay.Report();
    FDisplay.WaitPainted(frogMenu);
    Keys({"Down", "Down", "Down", "Right"});
    FDisplay.SaveScreenshot("language-en-frog-menu");
    EXPECT_EQ(RussianNames(), QStringList());
    Keys({"Escape", "Escape"});

    const unsigned long config = Open(DifficultyButton, English.Difficulty);
    FDisplay.SaveScreenshot("language-en-difficulty");
    ASSERT_NE(config, 0u);
    FDisplay.Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return Find(English.Difficulty, {}) == 0; }));

    for (const auto& [button, caption] :
         {std::pair{CoordinatesButton, English.Coordinates}, {PicturesButton, English.Pictures}}) {
        const unsigned long exercise = Open(button, caption);
        ASSERT_NE(exercise, 0u);
        const QString name = caption.section(u' ', -1);
        FDisplay.SaveScreenshot("language-en-" + name + "-task");
        FDisplay.Click(FDisplay.WindowGeometry(exercise).topLeft() + CheckButton);
        const unsigned long balloon = Find(QStringLiteral("balloon"));
        ASSERT_NE(balloon, 0u);
        FDisplay.WaitPainted(balloon);
        FDisplay.SaveScreenshot("language-en-" + name + "-checked");
        EXPECT_EQ(RussianNames(), QStringList());
        FDisplay.Activate(balloon);
        FDisplay.Key("Return");
        CloseExercise(exercise, English);
    }
    Exit();
}

// «Язык» in the frog's menu: the next window opened speaks the language chosen, and so does
// the game after a restart, whatever the desktop's language.
TEST_F(Language, TheFrogsMenuChangesTheLanguageForTheNextWindowAndTheNextRun) {
    StartGame(Russian.Lang, Russian.Menu);
    FDisplay.Click(FrogBody, 3);
    const unsigned long frogMenu = Find(Russian.Frog);
    ASSERT_NE(frogMenu, 0u) << FDisplay.Report();
    FDisplay.WaitPainted(frogMenu);
    // «Читать вслух», «Без звука», «Язык»; in it «Русский», then «English».
    Keys({"Down", "Down", "Down", "Right"});
    FDisplay.SaveScreenshot("language-ru-frog-menu");
    Keys({"Down", "Return"});
    // The menu itself takes the new language as it stands.
    ASSERT_NE(Find(English.Menu), 0u) << FDisplay.Report();
    const unsigned long exercise = Open(CoordinatesButton, English.Coordinates);
    ASSERT_NE(exercise, 0u);
    FDisplay.SaveScreenshot("language-switched-exercise");
    CloseExercise(exercise, English);
    Exit();

    StartGame(Russian.Lang, English.Menu);
    Exit();
}

} // namespace
