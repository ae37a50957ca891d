// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <tuple>

using namespace e2e;

namespace {

// Drives the built game on a test display and checks its main menu from outside, by window
// geometry, screenshot pixels and the effect of clicks, drags and keys. A case starts the program,
// finds the menu by its caption and waits until it is painted before it shoots or clicks.
// FindPoint takes its test points from the background picture itself, so outline checks follow the
// picture. CentredMenu turns menu points into screen points where the menu stands as it opened;
// the drag and picture cases ask for the window's real position instead.
const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
// The odd width leaves half a pixel, rounded down: (1024 - 399) / 2 gives 312, and (768 - 300) / 2
// is exactly 234.
const QRect CentredMenu(312, 234, 399, 300); // 399 x 300 centred on 1024 x 768
// In the menu's own coordinates, like the picture's pixels: x 96 to 304, y 72 to 240.
const QRect ButtonsArea(96, 72, 209, 169);
// Marks the picture's outside, where the menu is cut away.
const QRgb Fuchsia = qRgb(255, 0, 255);
const QRgb PadColour = qRgb(0x2E, 0x86, 0xC1);

// The format is named because the .dat suffix doesn't tell it. RGB32 pixels read back opaque, so
// they compare directly with qRgb values. A picture that fails to load stays null, and FindPoint
// then finds nothing in it.
QImage Background() {
    return QImage(BinDir() + "/bg.dat", "BMP").convertToFormat(QImage::Format_RGB32);
}

// A point of the background whose whole neighbourhood has colour (want) or not (!want), away
// from the buttons: where a drag or a click-through starts.
QPoint FindPoint(const QImage& bg, bool fuchsia) {
    // The margin of 4 keeps the 7 x 7 square around each point inside the picture.
    for (int y = 4; y < bg.height() - 4; y += 2)
        for (int x = 4; x < bg.width() - 4; x += 2) {
            // Six pixels of clearance exceed the square's reach of 3: the nearest column tried
            // left of the buttons is 88, its square ends at 91, and the buttons begin at 96.
            if (ButtonsArea.adjusted(-6, -6, 6, 6).contains(x, y))
                continue;
            // One pixel of the wrong kind ends both loops, so a point close to the outline is
            // passed over.
            bool all = true;
            for (int dy = -3; dy <= 3 && all; ++dy)
                for (int dx = -3; dx <= 3 && all; ++dx)
                    all = (bg.pixel(x + dx, y + dy) == Fuchsia) == fuchsia;
            if (all)
                return {x, y};
        }
    // No such point; callers can tell by the negative x.
    return {-1, -1};
}

class Menu : public ::testing::Test {
protected:
    void StartGame(const TDisplay& display, const QString& folder = BinDir()) {
        FGame = display.Start({(folder + "/kvadrel").toStdString()}, folder.toStdString());
    }
    // Held by the fixture so that the process outlives StartGame and a test can wait for its exit.
    std::unique_ptr<TProcess> FGame;
};

TEST_F(Menu, AppearsCentredWithItsCaptionAndShapedByItsBackground) {
    TDisplay display;
    StartGame(display);
    const unsigned long window = display.FindWindow(MenuCaption);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(display.WindowGeometry(window), CentredMenu);

    const QImage bg = Background();
    // Points found in the picture map one to one onto the window only at this size.
    ASSERT_EQ(bg.size(), QSize(399, 300));
    const QPoint outside = FindPoint(bg, true);
    const QPoint inside = FindPoint(bg, false);
    ASSERT_GE(outside.x(), 0) << "the background has a fuchsia outside";
    ASSERT_FALSE(display.WaitPainted(window).isNull());
    const QImage shot = display.SaveScreenshot("menu");
    // The X server's root is black: outside the outline the screen beneath shows.
    EXPECT_EQ(shot.pixel(CentredMenu.topLeft() + outside), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(CentredMenu.topLeft() + inside), bg.pixel(inside));
}

TEST_F(Menu, ClickOutsideTheOutlineReachesTheWindowBeneath) {
    TDisplay display;
    const QString log = ScratchDir() + "/clicks.log";
    // The pad is up and painted before the game starts, so that the menu opens above it.
    auto pad = display.Start({KV_TEST_BIN_DIR "/e2e_clickpad", log.toStdString()});
    const unsigned long padWindow = display.FindWindow("clickpad");
    ASSERT_NE(padWindow, 0u);
    ASSERT_FALSE(display.WaitPainted(padWindow).isNull());
    StartGame(display);
    const unsigned long window = display.FindWindow(MenuCaption);
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(display.WaitPainted(window).isNull());

    const QImage bg = Background();
    const QPoint outside = CentredMenu.topLeft() + FindPoint(bg, true);
    const QPoint inside = CentredMenu.topLeft() + FindPoint(bg, false);
    const QImage shot = display.SaveScreenshot("menu-over-pad");
    EXPECT_EQ(shot.pixel(outside), PadColour);
    EXPECT_NE(shot.pixel(inside), PadColour);

    // The inside click goes first: had it reached the pad, its line would lead the log and the
    // comparison would fail.
    display.Click(inside);
    display.Click(outside);
    const QString expected = QStringLiteral("press %1 %2\n").arg(outside.x()).arg(outside.y());
    QString got;
    // The log is read afresh at each look, and one that can't be opened yet counts as empty.
    WaitUntil([&] {
        QFile file(log);
        got = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        return !got.isEmpty();
    });
    EXPECT_EQ(got, expected) << "only the click outside the outline reaches the pad";
}

// Left and middle drags move the borderless menu; a right drag does not. With a window manager
// the left drag is the window manager's move; without one the menu moves itself.
void CheckDrags(bool windowManager) {
    TDisplay display(windowManager);
    auto game = display.Start({(BinDir() + "/kvadrel").toStdString()}, BinDir().toStdString());
    const unsigned long window = display.FindWindow(MenuCaption);
    // A failed ASSERT leaves only this function, which must return void for it.
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(display.WaitPainted(window).isNull());
    const QPoint grip = FindPoint(Background(), false);
    ASSERT_GE(grip.x(), 0);

    QRect before = display.WindowGeometry(window);
    display.Drag(before.topLeft() + grip, before.topLeft() + grip + QPoint(-150, -100), 3);
    // The position has to hold for a while, since a single look could come before a late move.
    EXPECT_TRUE(
        HoldsFor([&] { return display.WindowGeometry(window).topLeft() == before.topLeft(); },
                 std::chrono::milliseconds(300)))
        << "right drag";

    for (int button : {1, 2}) {
        before = display.WindowGeometry(window);
        // The two moves go opposite ways and stay on screen: from (312, 234) to (162, 134), then
        // to (282, 214).
        const QPoint delta = button == 1 ? QPoint(-150, -100) : QPoint(120, 80);
        display.Drag(before.topLeft() + grip, before.topLeft() + grip + delta, button);
        QRect after;
        // The result of the wait is left to the comparison below, which shows the last position
        // seen.
        WaitUntil([&] {
            after = display.WindowGeometry(window);
            return after.topLeft() == before.topLeft() + delta;
        });
        EXPECT_EQ(after.topLeft(), before.topLeft() + delta) << "button " << button;
    }
    display.SaveScreenshot(windowManager ? "menu-dragged-openbox" : "menu-dragged");
}

TEST_F(Menu, LeftAndMiddleDragsMoveItRightDragDoesNot) {
    CheckDrags(false);
}
TEST_F(Menu, LeftAndMiddleDragsMoveItUnderAWindowManager) {
    CheckDrags(true);
}

TEST_F(Menu, ExitEndsTheProgram) {
    TDisplay display;
    StartGame(display);
    const unsigned long window = display.FindWindow(MenuCaption);
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(display.WaitPainted(window).isNull());
    display.Click(CentredMenu.topLeft() + QPoint(96 + 104, 208 + 16));
    EXPECT_EQ(FGame->Wait(), 0);
}

TEST_F(Menu, WithoutItsBackgroundReportsTheErrorAndStillOpens) {
    const QString folder = ScratchDir() + "/nobg";
    QDir().mkpath(folder);
    // QFile::copy doesn't overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(folder + "/kvadrel");
    ASSERT_TRUE(QFile::copy(BinDir() + "/kvadrel", folder + "/kvadrel"));
    QFile::setPermissions(folder + "/kvadrel", QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    TDisplay display;
    StartGame(display, folder);
    const unsigned long report = display.FindWindow(QStringLiteral("Квадрель"));
    ASSERT_NE(report, 0u) << "the error report";
    // Here 0 is the wanted answer, so a passing run spends the whole timeout; it is kept short.
    EXPECT_EQ(display.FindWindow(MenuCaption, std::chrono::milliseconds(300)), 0u)
        << "the menu waits for the report";
    ASSERT_FALSE(display.WaitPainted(report).isNull());
    display.SaveScreenshot("menu-no-background-report");
    display.Key("Return");
    const unsigned long window = display.FindWindow(MenuCaption);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(display.WindowGeometry(window), CentredMenu);
    ASSERT_FALSE(display.WaitPainted(window).isNull());
    const QImage shot = display.SaveScreenshot("menu-no-background");
    // With the picture this corner is cut away and would show the black root.
    EXPECT_NE(shot.pixel(CentredMenu.topLeft() + QPoint(2, 2)), qRgb(0, 0, 0))
        << "an unshaped window";
}

// The program in a folder of its own with the given menu picture.
QString FolderWithBackground(const QString& name, const QImage& background) {
    const QString folder = ScratchDir() + "/" + name;
    QDir().mkpath(folder);
    for (const QString& file : {QStringLiteral("kvadrel"), QStringLiteral("rana.aal")}) {
        QFile::remove(folder + "/" + file);
        // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
        EXPECT_TRUE(QFile::copy(BinDir() + "/" + file, folder + "/" + file));
    }
    QFile::setPermissions(folder + "/kvadrel", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(background.save(folder + "/bg.dat", "BMP"));
    return folder;
}

// Whatever the picture, the four buttons are on screen, and each does its job.
class MenuPicture : public ::testing::TestWithParam<std::tuple<const char*, QSize, QRgb>> {};

TEST_P(MenuPicture, LeavesItsFourButtonsOnScreenAndWorking) {
    const auto [name, size, colour] = GetParam();
    QImage background(size, QImage::Format_RGB888);
    background.fill(colour);
    const QString folder = FolderWithBackground(name, background);
    TDisplay display(true);
    auto game = display.Start({(folder + "/kvadrel").toStdString()}, folder.toStdString());
    unsigned long menu = display.FindWindow(MenuCaption);
    ASSERT_NE(menu, 0u);
    const QImage shot = display.WaitPainted(menu);
    ASSERT_FALSE(shot.isNull());
    display.SaveScreenshot(QString("menu-picture-%1").arg(name));
    const QPoint origin = display.WindowGeometry(menu).topLeft();
    // The buttons' middles in menu coordinates: tops at 72, 112, 168 and 208, plus 16.
    const QPoint buttons[] = {{200, 88}, {200, 128}, {200, 184}, {200, 224}};
    // Looks at x = 105, just inside the buttons' left edge at 96; black there would be the bare
    // root.
    for (const QPoint& button : buttons)
        EXPECT_NE(shot.pixel(origin + button + QPoint(-95, 0)), qRgb(0, 0, 0))
            << "the button at " << button.y() << " shows";

    const struct {
        QPoint Button;
        QString Caption;
    } opens[] = {{buttons[0], QStringLiteral("Поставь координаты")},
                 {buttons[1], QStringLiteral("Расставь картинки")},
                 {buttons[2], QStringLiteral("Сложность")}};
    for (const auto& open : opens) {
        display.Click(origin + open.Button);
        const unsigned long window = display.FindWindow(open.Caption);
        ASSERT_NE(window, 0u) << open.Caption.toStdString();
        display.Close(window);
        // An empty timeout makes each FindWindow a single look, and WaitUntil does the waiting.
        ASSERT_TRUE(WaitUntil([&] { return display.FindWindow(open.Caption, {}) == 0; }));
        // The next click needs the menu back and painted. It reuses the first origin, so the menu
        // must return to the same place.
        menu = display.FindWindow(MenuCaption);
        ASSERT_NE(menu, 0u);
        ASSERT_FALSE(display.WaitPainted(menu).isNull());
    }
    // Exit comes last because it ends the program.
    display.Click(origin + buttons[3]);
    EXPECT_EQ(game->Wait(), 0) << "Выход ends the program";
}

// The first two pictures are too small to reach all the buttons, which extend to x 304 and y 240;
// the third has the full size but is nothing but outside.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuPicture,
    ::testing::Values(std::make_tuple("1x1", QSize(1, 1), qRgb(0x20, 0x90, 0x40)),
                      std::make_tuple("200x150", QSize(200, 150), qRgb(0x20, 0x90, 0x40)),
                      std::make_tuple("fuchsia", QSize(399, 300), qRgb(0xFF, 0x00, 0xFF))),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must differ: "1x1" becomes
        // "Size1x1".
        return std::string(std::get<0>(info.param)) == "fuchsia"
                   ? std::string("AllFuchsia")
                   : "Size" + std::string(std::get<0>(info.param));
    });

} // namespace
