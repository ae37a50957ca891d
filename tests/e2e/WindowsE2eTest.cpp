// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace e2e;

// The game's windows on a child's desktop under openbox: a close box and nothing that could
// hide a window for good, the difficulty dialog centred over the menu, and an exercise too
// large for the screen still reachable by its title bar.
namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString DialogCaption = QStringLiteral("Сложность");
const QString CoordinatesCaption = QStringLiteral("Поставь координаты");
const QString PicturesCaption = QStringLiteral("Расставь картинки");
// Where the menu's buttons are, in the menu at the scale of 1.
const QPoint CoordinatesButton(200, 88);
const QPoint PicturesButton(200, 128);
const QPoint ConfigButton(200, 184);

std::string Property(const TDisplay& display, unsigned long window, const char* name) {
    return Run({"xprop", "-id", std::to_string(window), name}, nullptr, display.Env());
}

// The frame's extents left, right, top, bottom, as the window manager sets them.
std::vector<int> FrameExtents(const TDisplay& display, unsigned long window) {
    const QString out = QString::fromStdString(Property(display, window, "_NET_FRAME_EXTENTS"));
    std::vector<int> extents;
    for (const QString& part : out.section('=', 1).split(',', Qt::SkipEmptyParts))
        extents.push_back(part.trimmed().toInt());
    return extents;
}

QRect FrameOf(const TDisplay& display, unsigned long window) {
    const QRect client = display.WindowGeometry(window);
    const std::vector<int> e = FrameExtents(display, window);
    if (e.size() != 4)
        return {};
    return client.adjusted(-e[0], -e[2], e[1], e[3]);
}

// Neither what the window asks for (the Motif functions: iconify 8, maximise 16) nor what the
// window manager allows lets the window be iconified or maximised; closing is allowed.
void ExpectCloseBoxOnly(const TDisplay& display, unsigned long window, const QString& what) {
    const std::string allowed = Property(display, window, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(allowed.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << what.toStdString();
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos)
        << what.toStdString() << ": " << allowed;
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos)
        << what.toStdString() << ": " << allowed;
    const QString motif = QString::fromStdString(Property(display, window, "_MOTIF_WM_HINTS"));
    const QStringList fields = motif.section('=', 1).split(',', Qt::SkipEmptyParts);
    ASSERT_GE(fields.size(), 3) << motif.toStdString();
    bool ok = false;
    const unsigned functions = fields[1].trimmed().toUInt(&ok, 16);
    ASSERT_TRUE(ok) << motif.toStdString();
    EXPECT_EQ(functions & (8u | 16u), 0u) << what.toStdString() << ": " << motif.toStdString();
    EXPECT_NE(functions & 32u, 0u) << "close";
}

class Windows : public ::testing::Test {
protected:
    void StartGame(const std::vector<std::string>& extraEnv = {}) {
        FGame = FDisplay.Start({(BinDir() + "/kvadrel").toStdString()}, BinDir().toStdString(),
                               extraEnv);
        FMenu = FDisplay.FindWindow(MenuCaption);
        ASSERT_NE(FMenu, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(FMenu).isNull());
        FMenuArea = FDisplay.WindowGeometry(FMenu);
    }
    // A point of the menu given at the scale of 1.
    QPoint OnMenu(QPoint at, double scale = 1) const {
        return FMenuArea.topLeft() + QPoint(int(at.x() * scale), int(at.y() * scale));
    }
    unsigned long OpenDialog(double scale = 1) {
        FDisplay.Click(OnMenu(ConfigButton, scale));
        const unsigned long dialog = FDisplay.FindWindow(DialogCaption);
        EXPECT_NE(dialog, 0u);
        EXPECT_FALSE(FDisplay.WaitPainted(dialog).isNull());
        return dialog;
    }
    void CloseDialog() {
        FDisplay.Key("Escape");
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(DialogCaption, {}) == 0; }));
    }
    unsigned long OpenExercise(const QString& caption, QPoint button, double scale = 1) {
        FDisplay.Click(OnMenu(button, scale));
        const unsigned long window = FDisplay.FindWindow(caption);
        EXPECT_NE(window, 0u) << caption.toStdString();
        EXPECT_FALSE(FDisplay.WaitPainted(window).isNull());
        return window;
    }
    void CloseExercise(const QString& caption) {
        FDisplay.Close(FDisplay.FindWindow(caption));
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(caption, {}) == 0; }));
        ASSERT_FALSE(FDisplay.WaitPainted(FDisplay.FindWindow(MenuCaption)).isNull());
    }

    TDisplay FDisplay{true};
    std::unique_ptr<TProcess> FGame;
    unsigned long FMenu = 0;
    QRect FMenuArea;
};

TEST_F(Windows, TheExercisesAndTheDialogHaveACloseBoxOnly) {
    StartGame();
    const unsigned long dialog = OpenDialog();
    ExpectCloseBoxOnly(FDisplay, dialog, DialogCaption);
    FDisplay.SaveScreenshot("dialog-close-box-only");
    CloseDialog();
    const unsigned long one = OpenExercise(CoordinatesCaption, CoordinatesButton);
    ExpectCloseBoxOnly(FDisplay, one, CoordinatesCaption);
    FDisplay.SaveScreenshot("coordinates-close-box-only");
    CloseExercise(CoordinatesCaption);
    const unsigned long two = OpenExercise(PicturesCaption, PicturesButton);
    ExpectCloseBoxOnly(FDisplay, two, PicturesCaption);
    CloseExercise(PicturesCaption);
}

// The report of a missing data file is a window of its own under openbox: it too offers no
// minimise button (minimised, it would leave a game waiting for a window nobody can see).
TEST_F(Windows, TheReportOfAMissingDataFileHasACloseBoxOnly) {
    const QString folder = ScratchDir() + "/nofrog-windows";
    QDir().mkpath(folder);
    for (const char* file : {"kvadrel", "bg.dat"}) {
        QFile::remove(folder + "/" + file);
        ASSERT_TRUE(QFile::copy(BinDir() + "/" + file, folder + "/" + file));
    }
    QFile::setPermissions(folder + "/kvadrel", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    FGame = FDisplay.Start({(folder + "/kvadrel").toStdString()}, folder.toStdString());
    const unsigned long report = FDisplay.FindWindow(QStringLiteral("Квадрель"));
    ASSERT_NE(report, 0u) << "the error report";
    ASSERT_FALSE(FDisplay.WaitPainted(report).isNull());
    ExpectCloseBoxOnly(FDisplay, report, QStringLiteral("the error report"));
    FDisplay.SaveScreenshot("missing-data-report-close-box-only");
    FDisplay.Key("Return");
    EXPECT_NE(FDisplay.FindWindow(MenuCaption), 0u);
}

// Qt guesses a frame for the frameless menu and would put the dialog off centre; its frame
// is centred over the menu each time it opens, also after the menu was moved.
TEST_F(Windows, TheDialogsFrameIsCentredOverTheMenuEveryTime) {
    StartGame();
    for (int round = 0; round < 3; ++round) {
        if (round == 2) {
            const QPoint to = FMenuArea.topLeft() + QPoint(-150, 60);
            FDisplay.Xdotool({"windowmove", std::to_string(FMenu), std::to_string(to.x()),
                              std::to_string(to.y())});
            ASSERT_TRUE(WaitUntil([&] {
                return FDisplay.WindowGeometry(FMenu).topLeft() ==
                       FMenuArea.topLeft() + QPoint(-150, 60);
            }));
            FMenuArea = FDisplay.WindowGeometry(FMenu);
        }
        const unsigned long dialog = OpenDialog();
        QRect frame;
        const bool centred = WaitUntil([&] {
            frame = FrameOf(FDisplay, dialog);
            const QPoint offset = frame.center() - FMenuArea.center();
            return !frame.isNull() && std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
        });
        EXPECT_TRUE(centred) << "round " << round << ": frame " << frame.x() << ", " << frame.y()
                             << " " << frame.width() << " x " << frame.height() << " over "
                             << FMenuArea.x() << ", " << FMenuArea.y();
        CloseDialog();
    }
}

// At 800 x 600 and the scale of 1.5 the hard level's window is taller than the screen: its
// frame's top and left stay on the screen, so its title bar and close box can be reached.
TEST(WindowsOnASmallScreen, TheHardLevelsExerciseKeepsItsTitleBarOnTheScreen) {
    TDisplay display(true, QSize(800, 600));
    std::vector<std::string> env = display.Env();
    env.push_back("QT_SCALE_FACTOR=1.5");
    TProcess game({(BinDir() + "/kvadrel").toStdString()}, env, BinDir().toStdString());
    const unsigned long menu = display.FindWindow(MenuCaption);
    ASSERT_NE(menu, 0u);
    ASSERT_FALSE(display.WaitPainted(menu).isNull());
    const QPoint origin = display.WindowGeometry(menu).topLeft();
    const auto onMenu = [&](QPoint at) { return origin + at * 3 / 2; };
    display.Click(onMenu(ConfigButton));
    const unsigned long dialog = display.FindWindow(DialogCaption);
    ASSERT_NE(dialog, 0u);
    ASSERT_FALSE(display.WaitPainted(dialog).isNull());
    // "Сложно" is the third level, 32 pixels apart at the scale of 1.
    display.Click(display.WindowGeometry(dialog).topLeft() + QPoint(30, 16 + 64) * 3 / 2);
    ASSERT_TRUE(WaitUntil([&] { return display.FindWindow(DialogCaption, {}) == 0; }));
    display.Click(onMenu(CoordinatesButton));
    const unsigned long window = display.FindWindow(CoordinatesCaption);
    ASSERT_NE(window, 0u);
    QRect frame;
    EXPECT_TRUE(WaitUntil([&] {
        frame = FrameOf(display, window);
        return !frame.isNull() && frame.top() == 0 && frame.left() >= 0 && frame.height() > 600;
    })) << frame.x()
        << ", " << frame.y() << " " << frame.width() << " x " << frame.height();
    display.WaitPainted(window);
    display.SaveScreenshot("small-screen-hard-level");
    // The close box, at the frame's top right, closes the window.
    display.Close(window);
    EXPECT_TRUE(WaitUntil([&] { return display.FindWindow(CoordinatesCaption, {}) == 0; }));
}

} // namespace
