// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <chrono>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
// The frog's 128 x 128 stage at (screen width - 150, screen height - 150) on 1024 x 768.
const QRect FrogBox(874, 618, 128, 128);
const QRgb Black = qRgb(0, 0, 0);

// How many pixels of the box are not the black of the bare screen.
int Drawn(const QImage& shot, const QRect& box) {
    int drawn = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            drawn += shot.pixel(x, y) != Black;
    return drawn;
}

// The frog is on screen in its box and nothing of it beyond.
bool FrogInItsBox(const QImage& shot) {
    return Drawn(shot, FrogBox) > 128 * 128 / 5 &&
           Drawn(shot, FrogBox.adjusted(-20, -20, 20, 20)) == Drawn(shot, FrogBox);
}

class Assistant : public ::testing::Test {
protected:
    void StartGame(const TDisplay& display, const QString& folder = BinDir()) {
        FGame = display.Start({(folder + "/kvadrel").toStdString()}, folder.toStdString());
    }
    unsigned long WaitMenu(const TDisplay& display) {
        const unsigned long menu = display.FindWindow(MenuCaption);
        EXPECT_NE(menu, 0u);
        EXPECT_FALSE(display.WaitPainted(menu).isNull());
        return menu;
    }
    std::unique_ptr<TProcess> FGame;
};

TEST_F(Assistant, TheFrogSitsNearTheBottomRightCornerAndIdlesWhenLeftAlone) {
    TDisplay display;
    StartGame(display);
    WaitMenu(display);
    const QImage first = display.WaitForScreen(FrogInItsBox);
    ASSERT_TRUE(FrogInItsBox(first)) << "no frog at the corner";
    display.SaveScreenshot("frog-at-corner");
    // The resting pose ends in stillness: the frog unchanged in every screenshot for 600 ms. An
    // idle animation follows after one to eight quiet seconds.
    QImage still;
    auto stillSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] {
        const QImage now = display.Screenshot().copy(FrogBox);
        if (now != still) {
            still = now;
            stillSince = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - stillSince >= std::chrono::milliseconds(600);
    })) << "the frog never came to rest";
    const QImage later = display.WaitForScreen(
        [&](const QImage& shot) { return FrogInItsBox(shot) && shot.copy(FrogBox) != still; });
    EXPECT_NE(later.copy(FrogBox), still) << "the frog never moved again";
    display.SaveScreenshot("frog-idling");
}

TEST_F(Assistant, DraggingTheMenuKeepsTheFrogAtItsPoint) {
    TDisplay display(true);
    StartGame(display);
    const unsigned long menu = WaitMenu(display);
    ASSERT_TRUE(FrogInItsBox(display.WaitForScreen(FrogInItsBox)));
    const QRect before = display.WindowGeometry(menu);
    // A point of the menu's picture well inside its outline, left of the buttons.
    const QPoint grip = before.topLeft() + QPoint(40, 150);
    display.Drag(grip, grip + QPoint(-200, -150), 1);
    ASSERT_TRUE(
        WaitUntil([&] { return display.WindowGeometry(menu).topLeft() != before.topLeft(); }));
    const QImage shot = display.WaitForScreen(FrogInItsBox);
    display.SaveScreenshot("frog-after-menu-drag");
    EXPECT_TRUE(FrogInItsBox(shot));
}

TEST_F(Assistant, ClosingWhileTheFrogAnimatesEndsTheProgramWithinASecond) {
    TDisplay display(true);
    StartGame(display);
    const unsigned long menu = WaitMenu(display);
    const QImage first = display.WaitForScreen(FrogInItsBox);
    // Waits until the frog is in the middle of an animation.
    display.WaitForScreen(
        [&](const QImage& shot) { return shot.copy(FrogBox) != first.copy(FrogBox); });
    const auto start = std::chrono::steady_clock::now();
    display.Close(menu);
    EXPECT_EQ(FGame->Wait(5000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(Assistant, WithoutItsLibraryTheErrorIsReportedTheMenuOpensAloneAndTheOutcomeIsSaidCentred) {
    const QString folder = ScratchDir() + "/nofrog";
    QDir().mkpath(folder);
    for (const char* file : {"kvadrel", "bg.dat"}) {
        QFile::remove(folder + "/" + file);
        ASSERT_TRUE(QFile::copy(BinDir() + "/" + file, folder + "/" + file));
    }
    QFile::setPermissions(folder + "/kvadrel", QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    TDisplay display;
    StartGame(display, folder);
    const unsigned long report = display.FindWindow(QStringLiteral("Квадрель"));
    ASSERT_NE(report, 0u) << "the error report";
    ASSERT_FALSE(display.WaitPainted(report).isNull());
    display.SaveScreenshot("frog-missing-report");
    display.Key("Return");
    WaitMenu(display);
    const QImage shot = display.Screenshot();
    EXPECT_EQ(Drawn(shot, FrogBox), 0) << "a frog without its library";

    // The outcome is still said, in a balloon centred on the screen.
    display.Click(QPoint(512, 234 + 72 + 16));
    const unsigned long exercise = display.FindWindow(QStringLiteral("Поставь координаты"));
    ASSERT_NE(exercise, 0u);
    ASSERT_FALSE(display.WaitPainted(exercise).isNull());
    // "Проверка" at level 1: 68 px left of the client's right edge less 10, below the board.
    const QRect client = display.WindowGeometry(exercise);
    display.Click(client.topLeft() + QPoint(client.width() - 10 - 68, 199 + 29 + 20));
    const unsigned long balloon = display.FindWindow(QStringLiteral("balloon"));
    ASSERT_NE(balloon, 0u) << "the outcome's balloon";
    ASSERT_FALSE(display.WaitPainted(balloon).isNull());
    display.SaveScreenshot("frog-missing-balloon");
    const QPoint centre = display.WindowGeometry(balloon).center();
    EXPECT_NEAR(centre.x(), 512, 2);
    EXPECT_NEAR(centre.y(), 384, 2);
    display.Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return display.FindWindow("balloon", {}) == 0; }));
}

} // namespace
