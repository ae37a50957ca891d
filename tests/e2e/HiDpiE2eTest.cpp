#include "E2eHarness.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <thread>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString CoordinatesCaption = QStringLiteral("Поставь координаты");
constexpr int Scale = 2;
// A 2048 x 1536 screen at the scale of 2 is 1024 x 768 in Qt's units, the screen the other
// tests have at the scale of 1: the same picture, twice as large.
const QSize Screen(1024 * Scale, 768 * Scale);
const QRect CentredMenu(QPoint(312, 234) * Scale, QSize(399, 300) * Scale);
// The frog's 128 x 128 stage, 150 in from the bottom right corner.
const QRect FrogArea(QPoint(1024 - 150, 768 - 150) * Scale, QSize(128, 128) * Scale);
const QRect ButtonsArea(96, 72, 209, 169);
const QRgb PadColour = qRgb(0x2E, 0x86, 0xC1);
// The first exercise's client area at level 1, at the scale of 1.
const QSize CoordinatesClient(372, 279);

QString ReadLog(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every 2 x 2 block of the area, from its top left corner, is of one colour: a picture doubled
// without smoothing, and a shape whose edges fall between blocks.
bool DoubledPixelArt(const QImage& shot, const QRect& area) {
    for (int y = area.top(); y < area.bottom(); y += Scale)
        for (int x = area.left(); x < area.right(); x += Scale) {
            const QRgb colour = shot.pixel(x, y);
            if (shot.pixel(x + 1, y) != colour || shot.pixel(x, y + 1) != colour ||
                shot.pixel(x + 1, y + 1) != colour)
                return false;
        }
    return true;
}

int PixelsOtherThan(const QImage& shot, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += shot.pixel(x, y) == colour ? 0 : 1;
    return count;
}

// The game at QT_SCALE_FACTOR=2 over the click pad.
class HiDpi : public ::testing::Test {
protected:
    void SetUp() override {
        FLog = ScratchDir() + "/hidpi-clicks.log";
        FPad = FDisplay.Start({KV_TEST_BIN_DIR "/e2e_clickpad", FLog.toStdString()});
        ASSERT_NE(FDisplay.FindWindow("clickpad"), 0u);
        std::vector<std::string> env = FDisplay.Env();
        env.push_back("QT_SCALE_FACTOR=" + std::to_string(Scale));
        FGame = std::make_unique<TProcess>(
            std::vector<std::string>{(BinDir() + "/kvadrel").toStdString()}, env,
            BinDir().toStdString());
        FMenu = FDisplay.FindWindow(MenuCaption);
        ASSERT_NE(FMenu, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(FMenu).isNull());
    }

    TDisplay FDisplay{false, Screen};
    QString FLog;
    std::unique_ptr<TProcess> FPad;
    std::unique_ptr<TProcess> FGame;
    unsigned long FMenu = 0;
};

// Every pixel of the background outside the buttons shows as a 2 x 2 block of the picture's own
// colour where the picture is, and the pad beneath where it is fuchsia: the shape is the
// picture's, twice as large, and the picture is not smoothed.
TEST_F(HiDpi, TheMenuIsTwiceAsLargeWithItsShapeAndItsPictureUnblurred) {
    EXPECT_EQ(FDisplay.WindowGeometry(FMenu), CentredMenu);
    const QImage bg = QImage(BinDir() + "/bg.dat", "BMP").convertToFormat(QImage::Format_RGB32);
    const QImage shot = FDisplay.SaveScreenshot("hidpi-menu");
    int wrong = 0;
    for (int y = 0; y < bg.height(); ++y)
        for (int x = 0; x < bg.width(); ++x) {
            if (ButtonsArea.adjusted(-2, -2, 2, 2).contains(x, y))
                continue;
            const QRgb want = bg.pixel(x, y) == qRgb(255, 0, 255) ? PadColour : bg.pixel(x, y);
            for (int d = 0; d < Scale * Scale; ++d)
                wrong += shot.pixel(CentredMenu.topLeft() + QPoint(x, y) * Scale +
                                    QPoint(d % Scale, d / Scale)) != want;
        }
    EXPECT_EQ(wrong, 0);
}

// The frog sits at its point, twice as large, its pixel art doubled and its outline with it.
TEST_F(HiDpi, TheFrogIsTwiceAsLargeAtItsPointWithItsPixelArtUnblurred) {
    const QImage shot = FDisplay.WaitForScreen([](const QImage& screen) {
        return PixelsOtherThan(screen, FrogArea, PadColour) > 4 * 2000 &&
               DoubledPixelArt(screen, FrogArea);
    });
    FDisplay.SaveScreenshot("hidpi-frog");
    EXPECT_GT(PixelsOtherThan(shot, FrogArea, PadColour), 4 * 2000);
    EXPECT_TRUE(DoubledPixelArt(shot, FrogArea));
    EXPECT_EQ(PixelsOtherThan(shot, FrogArea.adjusted(-8, -8, 8, 8), PadColour),
              PixelsOtherThan(shot, FrogArea, PadColour))
        << "nothing of the frog outside its doubled stage";
}

// A click outside the outline reaches the window beneath.
TEST_F(HiDpi, AClickOutsideTheOutlineFallsThrough) {
    const QPoint outside = CentredMenu.topLeft() + QPoint(3, 3);
    FDisplay.Click(outside);
    EXPECT_TRUE(WaitUntil([&] { return !ReadLog(FLog).isEmpty(); }));
    EXPECT_EQ(ReadLog(FLog), QStringLiteral("press %1 %2\n").arg(outside.x()).arg(outside.y()));
}

// The buttons answer where they are drawn, and the exercise is twice as large too.
TEST_F(HiDpi, AButtonAnswersAllOverItsDrawingAndOpensADoubledExercise) {
    // Near the lower right corner of "Поставь координаты", a spot only the doubled button has.
    FDisplay.Click(CentredMenu.topLeft() + QPoint(96 + 200, 72 + 30) * Scale);
    const unsigned long exercise = FDisplay.FindWindow(CoordinatesCaption);
    ASSERT_NE(exercise, 0u);
    QRect client;
    EXPECT_TRUE(WaitUntil([&] {
        client = FDisplay.WindowGeometry(exercise);
        return client.size() == CoordinatesClient * Scale;
    })) << client.width()
        << " x " << client.height();
    FDisplay.WaitPainted(exercise);
    FDisplay.SaveScreenshot("hidpi-exercise");
}

} // namespace
