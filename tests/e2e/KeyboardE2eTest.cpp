// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString PicturesCaption = QStringLiteral("Расставь картинки");
const QString BalloonCaption = QStringLiteral("balloon");
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb Navy = qRgb(0x00, 0x00, 0x80);
constexpr int Cell = 33;
constexpr int N = 5; // level 1

// Board pixels of the picture cell with coordinates (x, y), in the window's client area.
QPoint CellCorner(int x, int y) {
    return {8 + Cell * x, 16 + Cell * (N - y)};
}

// Whether the cell shows anything but white inside its cursor's reach.
bool HoldsAPicture(const QImage& shot, QPoint origin, int x, int y) {
    const QPoint corner = origin + CellCorner(x, y);
    for (int dy = 6; dy < Cell - 5; ++dy)
        for (int dx = 6; dx < Cell - 5; ++dx)
            if (shot.pixel(corner + QPoint(dx, dy)) != White)
                return true;
    return false;
}

// Whether the keys' cursor frames the cell: its thick dark frame on all four sides.
bool CursorOn(const QImage& shot, QPoint origin, int x, int y) {
    const QPoint corner = origin + CellCorner(x, y);
    for (const QPoint at : {QPoint(1, 16), QPoint(32, 16), QPoint(16, 1), QPoint(16, 32)})
        if (shot.pixel(corner + at) != Navy)
            return false;
    return true;
}

class Keyboard : public ::testing::Test {
protected:
    QString ActiveWindow() const {
        return QString::fromStdString(FDisplay.Xdotool({"getactivewindow", "getwindowname"}))
            .trimmed();
    }
    // Waits until the window has the keyboard, as the window manager gives it to a window that
    // comes up: nothing here activates a window by itself.
    void WaitActive(const QString& caption) {
        EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == caption; }))
            << caption.toStdString() << " has not the keyboard but "
            << ActiveWindow().toStdString();
    }

    TDisplay FDisplay{true};
};

// The whole way through the game with keys only: the menu's arrows and Space open "Расставь
// картинки"; a digit chooses the anchor, Enter goes to the board, the arrows move the cursor
// and Space puts it; Tab goes on to "Проверка" and Enter checks; the frog's balloon has the
// keyboard and Enter is its OK; the focus is back on "Проверка", Shift+Tab goes back to the
// board and Delete erases there; Alt+F4 closes the exercise through the
// window manager, the menu comes back with the keyboard and "Выход" ends the game.
TEST_F(Keyboard, MenuExercisePlayCheckOkMenuAndExitWithKeysOnly) {
    const auto game =
        FDisplay.Start({(BinDir() + "/kvadrel").toStdString()}, BinDir().toStdString());
    const unsigned long menu = FDisplay.FindWindow(MenuCaption);
    ASSERT_NE(menu, 0u);
    ASSERT_FALSE(FDisplay.WaitPainted(menu).isNull());
    WaitActive(MenuCaption);

    FDisplay.Key("Down");
    FDisplay.Key("space");
    const unsigned long exercise = FDisplay.FindWindow(PicturesCaption);
    ASSERT_NE(exercise, 0u);
    WaitActive(PicturesCaption);
    ASSERT_FALSE(FDisplay.WaitPainted(exercise).isNull());
    const QPoint o = FDisplay.WindowGeometry(exercise).topLeft();

    for (const char* key : {"3", "Return", "Right", "Up", "space"})
        FDisplay.Key(key);
    QImage shot = FDisplay.WaitForScreen([&](const QImage& screen) {
        return HoldsAPicture(screen, o, 2, 2) && CursorOn(screen, o, 2, 2);
    });
    FDisplay.SaveScreenshot("keyboard-cursor");
    ASSERT_TRUE(HoldsAPicture(shot, o, 2, 2)) << "the anchor at (2, 2)";
    ASSERT_TRUE(CursorOn(shot, o, 2, 2)) << "the cursor at (2, 2)";

    // On to "Проверка": the grid, "Сброс", "Заново", then it. (Alt+П is no key of the
    // server's map, and xdotool's short-lived remapping of a key for it can be read late.)
    for (int i = 0; i < 4; ++i)
        FDisplay.Key("Tab");
    FDisplay.Key("Return");
    const unsigned long balloon = FDisplay.FindWindow(BalloonCaption);
    ASSERT_NE(balloon, 0u) << "the frog says how the check came out";
    FDisplay.WaitPainted(balloon);
    WaitActive(BalloonCaption);
    FDisplay.SaveScreenshot("keyboard-balloon");
    FDisplay.Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(BalloonCaption, {}) == 0; }));

    // The focus is back on "Проверка": four steps back are the board, with its cursor where it
    // was.
    WaitActive(PicturesCaption);
    FDisplay.SaveScreenshot("keyboard-after-ok");
    for (int i = 0; i < 4; ++i)
        FDisplay.Key("shift+Tab");
    shot = FDisplay.WaitForScreen([&](const QImage& screen) { return CursorOn(screen, o, 2, 2); });
    EXPECT_TRUE(CursorOn(shot, o, 2, 2)) << "the focus came back to Проверка";
    FDisplay.Key("Delete");
    shot = FDisplay.WaitForScreen(
        [&](const QImage& screen) { return !HoldsAPicture(screen, o, 2, 2); });
    EXPECT_FALSE(HoldsAPicture(shot, o, 2, 2)) << "Delete erased the cell";

    FDisplay.Key("alt+F4");
    EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(PicturesCaption, {}) == 0; }));
    ASSERT_FALSE(FDisplay.WaitPainted(menu).isNull());
    WaitActive(MenuCaption);
    // The focus is back on "Расставь картинки"; "Выход" is two buttons down.
    FDisplay.Key("Down");
    FDisplay.Key("Down");
    FDisplay.SaveScreenshot("keyboard-menu-exit");
    FDisplay.Key("space");
    EXPECT_EQ(game->Wait(10000), 0) << "Выход ends the game";
}

} // namespace
