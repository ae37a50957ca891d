#include "E2eHarness.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

const QRgb Desktop = qRgb(0, 0, 0);

bool IsDesktop(const QImage& shot, QPoint p) {
    return (shot.pixel(p) & 0xFFFFFF) == (Desktop & 0xFFFFFF);
}

int FrogPixels(const QImage& shot, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += IsDesktop(shot, {x, y}) ? 0 : 1;
    return count;
}

// The frog's pixel nearest the middle of the area, where a click surely lands on it.
QPoint FrogPointNearMiddle(const QImage& shot, const QRect& area) {
    const QPoint middle = area.center();
    QPoint best(-1, -1);
    int bestDistance = INT_MAX;
    for (int y = area.top() + 3; y <= area.bottom() - 3; ++y)
        for (int x = area.left() + 3; x <= area.right() - 3; ++x) {
            bool opaque = true;
            for (int d = -3; d <= 3 && opaque; ++d)
                opaque = !IsDesktop(shot, {x + d, y}) && !IsDesktop(shot, {x, y + d});
            const int distance = (QPoint(x, y) - middle).manhattanLength();
            if (opaque && distance < bestDistance) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    return best;
}

QString ReadLog(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The frog at rest on its stage beside a window whose line edit has the focus, under a window
// manager, with nothing else on the black screen.
class StageE2e : public ::testing::Test {
protected:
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

    bool LogHas(const QString& line, std::chrono::seconds timeout = std::chrono::seconds(30)) {
        return WaitUntil([&] { return ReadLog(FLog).split('\n').contains(line); }, timeout);
    }

    // Waits until the frog shows on the stage and answers the stage's place.
    QRect WaitForFrog() {
        QRect area;
        EXPECT_TRUE(WaitUntil(
            [&] {
                area = FDisplay.WindowGeometry(FStage);
                return !area.isEmpty() && FrogPixels(FDisplay.Screenshot(), area) > 500;
            },
            std::chrono::seconds(60)));
        return area;
    }

    TDisplay FDisplay{true};
    QString FLog;
    std::unique_ptr<TProcess> FHost;
    unsigned long FStage = 0;
    unsigned long FHostWindow = 0;
};

TEST_F(StageE2e, TheFrogIsDrawnWithTheDesktopShowingAroundItsOutline) {
    const QRect area = WaitForFrog();
    EXPECT_EQ(area.topLeft(), QPoint(100, 150));
    const QImage shot = FDisplay.SaveScreenshot("stage-frog");
    const int frog = FrogPixels(shot, area);
    EXPECT_GT(frog, 2000) << "a frog, not a few stray pixels";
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
    FDisplay.Key("a");
    FDisplay.Key("b");
    EXPECT_TRUE(LogHas("text ab")) << "the keys went elsewhere: " << ReadLog(FLog).toStdString();

    const QPoint by(150, 100);
    FDisplay.Drag(frog, frog + by, 1);
    EXPECT_TRUE(
        WaitUntil([&] { return FDisplay.WindowGeometry(FStage).topLeft() == area.topLeft() + by; },
                  std::chrono::seconds(30)))
        << FDisplay.WindowGeometry(FStage).x() << "," << FDisplay.WindowGeometry(FStage).y();
    EXPECT_TRUE(LogHas("dragstart"));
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
    void SetUp() override {
        FLog = ScratchDir() + "/stage.log";
        FHost = FDisplay.Start({KV_TEST_BIN_DIR "/e2e_stagehost", FLog.toStdString(),
                                (BinDir() + "/rana.aal").toStdString(), "modal"});
        FStage = FDisplay.FindWindow("stage", std::chrono::seconds(60));
        ASSERT_NE(FStage, 0u);
        ASSERT_NE(FDisplay.FindWindow(QStringLiteral("Ошибка"), std::chrono::seconds(60)), 0u);
    }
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

    FDisplay.Click(button);
    FDisplay.Click(frog);
    EXPECT_TRUE(LogHas("click focus=0")) << ReadLog(FLog).toStdString();
    const QPoint by(150, 100);
    FDisplay.Drag(frog, frog + by, 1);
    const QPoint end = area.topLeft() + by;
    EXPECT_TRUE(LogHas(QStringLiteral("dragstop %1 %2").arg(end.x()).arg(end.y())))
        << ReadLog(FLog).toStdString();
    FDisplay.SaveScreenshot("stage-under-modal");
    EXPECT_FALSE(ReadLog(FLog).contains("hostclick")) << "the window under the box took a click";
    EXPECT_FALSE(ReadLog(FLog).contains("boxclosed")) << "the frog's clicks closed the box";

    // The box still has the keyboard: Enter answers it, and the window is usable again.
    FDisplay.Key("Return");
    EXPECT_TRUE(LogHas("boxclosed 1")) << ReadLog(FLog).toStdString();
    FDisplay.Click(button);
    EXPECT_TRUE(LogHas("hostclick")) << ReadLog(FLog).toStdString();
}
