// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Background colour the frog is told apart from by the helpers below. Whatever differs from it
// counts as frog, so a measured area must show nothing but the stage over the black screen; black
// pixels of the frog itself go uncounted.
const QRgb Desktop = qRgb(0, 0, 0);

// The mask drops the alpha byte, so the comparison rests on red, green and blue alone. The point
// has to lie inside the screenshot, as QImage::pixel gives no usable colour outside it.
bool IsDesktop(const QImage& shot, QPoint p) {
    return (shot.pixel(p) & 0xFFFFFF) == (Desktop & 0xFFFFFF);
}

int FrogPixels(const QImage& shot, const QRect& area) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=.
    // For a null rectangle they lie one before top() and left(), so the loops do not run and the
    // answer is 0.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += IsDesktop(shot, {x, y}) ? 0 : 1;
    return count;
}

// The frog's pixel nearest the middle of the area, where a click surely lands on it.
QPoint FrogPointNearMiddle(const QImage& shot, const QRect& area) {
    const QPoint middle = area.center();
    // Stays at (-1, -1) when no pixel qualifies; callers assert against that value before they
    // click.
    QPoint best(-1, -1);
    int bestDistance = INT_MAX;
    // The margin of 3 keeps the arms of the cross probed below, which reach 3 pixels each way,
    // inside the area.
    for (int y = area.top() + 3; y <= area.bottom() - 3; ++y)
        for (int x = area.left() + 3; x <= area.right() - 3; ++x) {
            bool opaque = true;
            // A pixel qualifies when the horizontal and the vertical run of 7 pixels centred on it
            // are all frog. This keeps the click off the very edge of the outline, where a pixel's
            // difference would land it on the window beneath.
            for (int d = -3; d <= 3 && opaque; ++d)
                opaque = !IsDesktop(shot, {x + d, y}) && !IsDesktop(shot, {x, y + d});
            const int distance = (QPoint(x, y) - middle).manhattanLength();
            // Strictly nearer, so of several points at the same distance the topmost wins, and the
            // leftmost within its row.
            if (opaque && distance < bestDistance) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    return best;
}

// Gives an empty string while the file cannot be opened, so a test may start polling before the
// host has written its first line. The whole file is read anew at each call because the host keeps
// appending to it.
QString ReadLog(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The frog at rest on its stage beside a window whose line edit has the focus, under a window
// manager, with nothing else on the black screen.
class StageE2e : public ::testing::Test {
protected:
    // Both windows are looked up before the host is activated: the line edit can hold the keyboard
    // only in the active window, and the focus checks start from there. A failed assertion here
    // makes GoogleTest skip the test body.
    void SetUp() override {
        FLog = ScratchDir() + "/stage.log";
        FHost = FDisplay.Start({KV_TEST_BIN_DIR "/e2e_stagehost", FLog.toStdString(),
                                (BinDir() + "/rana.aal").toStdString()});
        FStage = FDisplay.FindWindow("stage", std::chrono::seconds(60));
        FHostWindow = FDisplay.FindWindow("stagehost", std::chrono::seconds(60));
        ASSERT_NE(FStage, 0u);
        ASSERT_NE(FHostWindow, 0u);
        FDisplay.Activate(FHostWindow);
    }

    // Compares whole lines, so "text ab" is not satisfied by "text abc". The log is a history: a
    // line written once keeps matching for as long as the file lives, which matters when the same
    // event can happen twice.
    bool LogHas(const QString& line, std::chrono::milliseconds timeout = Patience) {
        return WaitUntil([&] { return ReadLog(FLog).split('\n').contains(line); }, timeout);
    }

    // Waits until the frog shows on the stage and answers the stage's place.
    QRect WaitForFrog() {
        QRect area;
        EXPECT_TRUE(WaitUntil(
            [&] {
                // The geometry is asked for again at each poll, so the area returned is the one
                // the last screenshot was measured in. On a timeout the failure is not fatal and
                // the caller goes on with that last area.
                area = FDisplay.WindowGeometry(FStage);
                return !area.isEmpty() && FrogPixels(FDisplay.Screenshot(), area) > 500;
            },
            std::chrono::seconds(60)));
        return area;
    }

    // The display is declared before the host process, so the process object, destroyed in reverse
    // order, goes first while its display still exists.
    TDisplay FDisplay{true};
    QString FLog;
    std::unique_ptr<TProcess> FHost;
    unsigned long FStage = 0;
    unsigned long FHostWindow = 0;
};

TEST_F(StageE2e, TheFrogIsDrawnWithTheDesktopShowingAroundItsOutline) {
    const QRect area = WaitForFrog();
    // The place the stage host gives its stage; the window manager must not have shifted it.
    EXPECT_EQ(area.topLeft(), QPoint(100, 150));
    const QImage shot = FDisplay.SaveScreenshot("stage-frog");
    const int frog = FrogPixels(shot, area);
    EXPECT_GT(frog, 2000) << "a frog, not a few stray pixels";
    // Multiplied before dividing to keep the integer arithmetic exact enough: a stage of 128 by
    // 128 has 16384 pixels, so the limit is 14745. An unshaped window would fill its whole
    // rectangle and exceed it.
    EXPECT_LT(frog, area.width() * area.height() * 9 / 10) << "the window is not shaped";
    for (QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        EXPECT_TRUE(IsDesktop(shot, corner)) << corner.x() << "," << corner.y();
}

TEST_F(StageE2e, ClickingTheFrogLeavesTheLineEditFocusedAndADragMovesIt) {
    const QRect area = WaitForFrog();
    const QPoint frog = FrogPointNearMiddle(FDisplay.Screenshot(), area);
    ASSERT_NE(frog, QPoint(-1, -1));

    FDisplay.Click(frog);
    EXPECT_TRUE(LogHas("click focus=1")) << ReadLog(FLog).toStdString();
    // Real key presses back up the logged focus flag, which is merely Qt's own view: the letters
    // reach the line edit only if the X server sends the keyboard there.
    FDisplay.Key("a");
    FDisplay.Key("b");
    EXPECT_TRUE(LogHas("text ab")) << "the keys went elsewhere: " << ReadLog(FLog).toStdString();

    const QPoint by(150, 100);
    FDisplay.Drag(frog, frog + by, 1);
    EXPECT_TRUE(WaitUntil([&] {
        return FDisplay.WindowGeometry(FStage).topLeft() == area.topLeft() + by;
    })) << FDisplay.WindowGeometry(FStage).x()
        << "," << FDisplay.WindowGeometry(FStage).y();
    EXPECT_TRUE(LogHas("dragstart"));
    // From 100,150 the stage should end at 250,250, so the host is expected to log "dragstop 250
    // 250", its own idea of the position, beside the X server's geometry checked above.
    const QPoint end = area.topLeft() + by;
    EXPECT_TRUE(LogHas(QStringLiteral("dragstop %1 %2").arg(end.x()).arg(end.y())))
        << ReadLog(FLog).toStdString();
    const QImage shot = FDisplay.SaveScreenshot("stage-dragged");
    EXPECT_GT(FrogPixels(shot, area.translated(by)), 2000);
    EXPECT_EQ(FrogPixels(shot, area.translated(-by.x(), 0) & area), 0)
        << "the frog is still drawn where it was";
    FDisplay.Key("c");
    EXPECT_TRUE(LogHas("text abc")) << "the drag took the focus";
}

} // namespace

// The same with a message box of the game open over the window, as after a wrong answer.
class StageUnderModalE2e : public StageE2e {
protected:
    // Replaces the base set-up instead of extending it: the host is not activated, since the box
    // should keep the keyboard, and FHostWindow stays 0. Waiting for the box matters because the
    // host opens it half a second after its event loop starts.
    void SetUp() override {
        FLog = ScratchDir() + "/stage.log";
        FHost = FDisplay.Start({KV_TEST_BIN_DIR "/e2e_stagehost", FLog.toStdString(),
                                (BinDir() + "/rana.aal").toStdString(), "modal"});
        FStage = FDisplay.FindWindow("stage", std::chrono::seconds(60));
        ASSERT_NE(FStage, 0u);
        ASSERT_NE(FDisplay.FindWindow(QStringLiteral("Ошибка"), std::chrono::seconds(60)), 0u);
    }
    // Reads the button's centre, in screen coordinates, from the "button X Y" line the host logs
    // just before it opens the box. A null point means the line has not come yet.
    QPoint HostButton() {
        QPoint button;
        EXPECT_TRUE(WaitUntil([&] {
            for (const QString& line : ReadLog(FLog).split('\n')) {
                const QStringList parts = line.split(' ');
                if (parts.size() == 3 && parts[0] == "button")
                    button = {parts[1].toInt(), parts[2].toInt()};
            }
            return !button.isNull();
        }));
        return button;
    }
};

TEST_F(StageUnderModalE2e, TheFrogCanBeClickedAndDraggedWhileTheWindowBeneathTakesNoClicks) {
    const QRect area = WaitForFrog();
    const QPoint frog = FrogPointNearMiddle(FDisplay.Screenshot(), area);
    ASSERT_NE(frog, QPoint(-1, -1));
    const QPoint button = HostButton();

    // The button is clicked before the frog on purpose. Both windows belong to one process, so
    // once the frog's later click is in the log, a missing "hostclick" means the earlier click was
    // refused rather than still on its way.
    FDisplay.Click(button);
    FDisplay.Click(frog);
    // The flag is 0 here because the box, not the host, is the active window.
    EXPECT_TRUE(LogHas("click focus=0")) << ReadLog(FLog).toStdString();
    const QPoint by(150, 100);
    FDisplay.Drag(frog, frog + by, 1);
    const QPoint end = area.topLeft() + by;
    EXPECT_TRUE(LogHas(QStringLiteral("dragstop %1 %2").arg(end.x()).arg(end.y())))
        << ReadLog(FLog).toStdString();
    FDisplay.SaveScreenshot("stage-under-modal");
    EXPECT_FALSE(ReadLog(FLog).contains("hostclick")) << "the window under the box took a click";
    EXPECT_FALSE(ReadLog(FLog).contains("boxclosed")) << "the frog's clicks closed the box";

    // The window beneath cannot be closed under its box either, which would take the box along.
    const unsigned long host = FDisplay.FindWindow("stagehost");
    ASSERT_NE(host, 0u);
    FDisplay.Close(host);
    // Without proof that the request arrived, a window that is still there would say nothing about
    // the close being refused.
    ASSERT_TRUE(LogHas("closerequest")) << "the window manager's close never reached the window";
    // The empty timeout makes each lookup a single immediate one, repeated for half a second.
    EXPECT_TRUE(HoldsFor([&] { return FDisplay.FindWindow("stagehost", {}) != 0; },
                         std::chrono::milliseconds(500)))
        << "the window under the box was closed";
    EXPECT_FALSE(ReadLog(FLog).contains("boxclosed"));

    // The box still has the keyboard: Enter answers it, and the window is usable again.
    FDisplay.Key("Return");
    EXPECT_TRUE(LogHas("boxclosed 1")) << ReadLog(FLog).toStdString();
    // The same point that did nothing before now works, which also shows that the earlier click
    // was aimed correctly.
    FDisplay.Click(button);
    EXPECT_TRUE(LogHas("hostclick")) << ReadLog(FLog).toStdString();
}

namespace {

// The background for the tests over the pad, in the role black has above; it has to equal the
// colour the pad window paints.
const QRgb Pad = qRgb(0x2E, 0x86, 0xC1);

// The frog's stage over another program's window that covers the screen and logs the presses
// it gets, with and without a window manager.
class StageOnPad : public ::testing::TestWithParam<bool> {
protected:
    // Called by each test rather than from SetUp, because the options differ and one test starts
    // twice. Its assertions return from this method alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The pad must be painted before the stage is measured, or its
    // unpainted area would count as frog.
    void Start(std::vector<std::string> options = {}, const std::string& padKind = "screen") {
        FPad = FDisplay.Start({KV_TEST_BIN_DIR "/e2e_clickpad", FPadLog.toStdString(), padKind});
        FPadWindow = FDisplay.FindWindow("clickpad");
        ASSERT_NE(FPadWindow, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(FPadWindow).isNull());
        std::vector<std::string> argv = {KV_TEST_BIN_DIR "/e2e_stagehost", FLog.toStdString(),
                                         (BinDir() + "/rana.aal").toStdString()};
        argv.insert(argv.end(), options.begin(), options.end());
        FHost = FDisplay.Start(argv);
        FStage = FDisplay.FindWindow("stage", std::chrono::seconds(60));
        FHostWindow = FDisplay.FindWindow("stagehost", std::chrono::seconds(60));
        ASSERT_NE(FStage, 0u);
        ASSERT_NE(FHostWindow, 0u);
        if (GetParam())
            FDisplay.Activate(FHostWindow);
        ASSERT_TRUE(LogHas("active 1")) << "the stage's application never became active";
        FArea = WaitForFrog();
    }

    // Hides the function of the same name at the top, so that calls inside this fixture measure
    // against the pad's colour instead of black.
    static int FrogPixels(const QImage& shot, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += (shot.pixel(x, y) & 0xFFFFFF) == (Pad & 0xFFFFFF) ? 0 : 1;
        return count;
    }
    QRect WaitForFrog() {
        QRect area;
        EXPECT_TRUE(WaitUntil(
            [&] {
                area = FDisplay.WindowGeometry(FStage);
                return !area.isEmpty() && FrogPixels(FDisplay.Screenshot(), area) > 2000;
            },
            std::chrono::seconds(60)));
        return area;
    }
    bool LogHas(const QString& line, std::chrono::milliseconds timeout = Patience) {
        return WaitUntil([&] { return ReadLog(FLog).split('\n').contains(line); }, timeout);
    }
    // Whether the window manager stacks the pad above the stage's host window.
    bool PadAboveHost() {
        // The window manager lists its windows in this root property from bottom to top, so a
        // higher index means nearer the viewer. xprop prints the ids in hexadecimal after a '#',
        // separated by commas.
        const QString list = QString::fromStdString(
            e2e::Run({"xprop", "-display", FDisplay.Name(), "-root", "_NET_CLIENT_LIST_STACKING"}));
        const QStringList ids = list.section('#', 1).split(',', Qt::SkipEmptyParts);
        qsizetype pad = -1;
        qsizetype host = -1;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const unsigned long id = ids[i].trimmed().toULong(nullptr, 16);
            pad = id == FPadWindow ? i : pad;
            host = id == FHostWindow ? i : host;
        }
        // The second condition covers a host missing from the list: a pad at index 2 would
        // otherwise beat the host's -1.
        return pad > host && host >= 0;
    }
    QPoint StagePlace() { return FDisplay.WindowGeometry(FStage).topLeft(); }
    // A point well inside the frog's body.
    QPoint Frog() { return FArea.topLeft() + QPoint(FArea.width() / 2, FArea.height() * 3 / 4); }

    TDisplay FDisplay{GetParam()};
    QString FLog = ScratchDir() + "/stage.log";
    QString FPadLog = ScratchDir() + "/pad.log";
    std::unique_ptr<TProcess> FPad;
    std::unique_ptr<TProcess> FHost;
    unsigned long FPadWindow = 0;
    unsigned long FStage = 0;
    unsigned long FHostWindow = 0;
    QRect FArea;
};

TEST_P(StageOnPad, OnlyALeftDragMovesTheFrogAndAClickBesideItReachesTheWindowBeneath) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const QImage shot =
        FDisplay.SaveScreenshot(GetParam() ? "stage-on-pad-openbox" : "stage-on-pad");
    ASSERT_NE(shot.pixel(Frog()) & 0xFFFFFF, Pad & 0xFFFFFF) << "not on the frog";
    const QPoint by(120, 60);

    // The drags that must do nothing come first: the stage is then still at its recorded place,
    // which both stays() and Frog() rely on, when the plain left drag begins.
    FDisplay.Xdotool({"keydown", "ctrl"});
    FDisplay.Drag(Frog(), Frog() + by, 1);
    FDisplay.Xdotool({"keyup", "ctrl"});
    // Watches for 300 ms instead of looking once, since a wrong move could show up a little after
    // the drag.
    const auto stays = [&] {
        return HoldsFor([&] { return StagePlace() == FArea.topLeft(); },
                        std::chrono::milliseconds(300));
    };
    EXPECT_TRUE(stays()) << "a Ctrl-drag moved the frog";
    FDisplay.Drag(Frog(), Frog() + by, 3);
    EXPECT_TRUE(stays()) << "a right drag moved the frog";
    EXPECT_FALSE(ReadLog(FLog).contains("dragstart"));
    FDisplay.Drag(Frog(), Frog() + by, 1);
    EXPECT_TRUE(WaitUntil([&] { return StagePlace() == FArea.topLeft() + by; }))
        << "a left drag did not move the frog";

    // The stage's top left corner is transparent: the click goes to the pad beneath.
    const QPoint beside = FArea.topLeft() + by + QPoint(2, 2);
    ASSERT_EQ(FDisplay.Screenshot().pixel(beside) & 0xFFFFFF, Pad & 0xFFFFFF);
    FDisplay.Click(beside);
    // The stage went from 100,150 to 220,210, so the click lands at 222,212 and the pad, which
    // covers the screen, should log "press 222 212".
    const QString press = QStringLiteral("press %1 %2").arg(beside.x()).arg(beside.y());
    EXPECT_TRUE(WaitUntil([&] { return ReadLog(FPadLog).contains(press); }))
        << ReadLog(FPadLog).toStdString();
    EXPECT_FALSE(ReadLog(FLog).contains("click focus"));
}

TEST_P(StageOnPad, TheBulbShowsHoverPressAndDisabledOnScreen) {
    ASSERT_NO_FATAL_FAILURE(Start({"bulb"}));
    // The middle of the bulb's glass, in the stage's top right corner.
    const QPoint glass = FArea.topLeft() + QPoint(FArea.width() - 20 + 10, 6);
    const QString suffix = GetParam() ? "-openbox" : "";
    std::vector<QRgb> looks = {FDisplay.SaveScreenshot("stage-bulb-normal" + suffix).pixel(glass)};
    const auto nextLook = [&](const QString& name) {
        // Waits merely for a change from the previous look; whether a look repeats an older one is
        // settled by the loop at the end.
        EXPECT_TRUE(WaitUntil([&] { return FDisplay.Screenshot().pixel(glass) != looks.back(); }))
            << name.toStdString();
        looks.push_back(FDisplay.SaveScreenshot("stage-bulb-" + name + suffix).pixel(glass));
    };
    FDisplay.MoveTo(glass);
    nextLook("hot");
    // Press and release are sent apart so that the pressed look can be captured in between.
    FDisplay.Xdotool({"mousedown", "1"});
    nextLook("pressed");
    FDisplay.Xdotool({"mouseup", "1"});
    EXPECT_TRUE(LogHas("bulbclick"));
    // The host disables the bulb in its click handler, so this look follows from the click just
    // logged, with the pointer still over the glass.
    nextLook("disabled");
    // Four looks make six pairs, which also catches, say, a disabled bulb that looks like the
    // normal one.
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_NE(looks[a], looks[b]) << "looks " << a << " and " << b;
}

// Under a window manager: while the application is inactive, a stage that is not always on top
// drops below another program's window and comes back when the application is active again;
// one that is always on top stays. Without a window manager nobody keeps stacking layers.
TEST_P(StageOnPad, WhileTheApplicationIsInactiveOnlyAnAlwaysOnTopStageStaysAbove) {
    if (!GetParam())
        GTEST_SKIP() << "the stacking layers are the window manager's";
    for (const bool alwaysOnTop : {false, true}) {
        SCOPED_TRACE(alwaysOnTop ? "always on top" : "not always on top");
        // The second round needs fresh processes and an empty log: an "active 0" left from the
        // first round would satisfy the wait below at once.
        FHost.reset();
        FPad.reset();
        QFile::remove(FLog);
        // Another program's ordinary window over the stage's place.
        ASSERT_NO_FATAL_FAILURE(
            Start(alwaysOnTop ? std::vector<std::string>{} : std::vector<std::string>{"notontop"},
                  "window"));
        FDisplay.Activate(FPadWindow);
        ASSERT_TRUE(LogHas("active 0"));
        if (alwaysOnTop) {
            // The pad is raised over the host: what would bury a stage not kept on top.
            ASSERT_TRUE(WaitUntil([&] { return PadAboveHost(); }));
            EXPECT_TRUE(HoldsFor([&] { return FrogPixels(FDisplay.Screenshot(), FArea) > 2000; },
                                 std::chrono::milliseconds(500)));
            EXPECT_GT(FrogPixels(FDisplay.SaveScreenshot("stage-ontop-inactive"), FArea), 2000);
            continue;
        }
        // Zero means the pad's colour fills the stage's whole rectangle, with no part of the frog
        // left above it.
        EXPECT_TRUE(WaitUntil([&] { return FrogPixels(FDisplay.Screenshot(), FArea) == 0; }))
            << "the frog stayed above the other program's window";
        FDisplay.SaveScreenshot("stage-notontop-inactive");
        FDisplay.Activate(FHostWindow);
        ASSERT_TRUE(LogHas("active 1"));
        EXPECT_TRUE(WaitUntil([&] { return FrogPixels(FDisplay.Screenshot(), FArea) > 2000; }))
            << "the frog did not come back";
        FDisplay.SaveScreenshot("stage-notontop-active");
    }
}

INSTANTIATE_TEST_SUITE_P(, StageOnPad, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Becomes the end of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores and wants each name unique.
                             return info.param ? "WithOpenbox" : "WithoutWindowManager";
                         });

} // namespace
