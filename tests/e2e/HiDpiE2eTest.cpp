// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <functional>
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

QString Quote(const QString& s) {
    return "'" + QString(s).replace("'", "'\\''") + "'";
}

bool IsPad(const QImage& shot, QPoint p) {
    return shot.pixel(p) == PadColour;
}

// Some pixel within the distance of p (in both directions) shows the pad.
bool NearPad(const QImage& shot, QPoint p, int distance) {
    for (int dy = -distance; dy <= distance; ++dy)
        for (int dx = -distance; dx <= distance; ++dx)
            if (IsPad(shot, p + QPoint(dx, dy)))
                return true;
    return false;
}

// Every pixel of the area at the scale of 1 that passes the filter, against its 2 x 2 block at
// the scale of 2: the pixels that differ.
int DifferingBlocks(const QImage& small, const QImage& big, const QRect& area,
                    const std::function<bool(QPoint)>& compared) {
    int wrong = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!compared({x, y}))
                continue;
            for (int d = 0; d < Scale * Scale; ++d)
                wrong += big.pixel(QPoint(x, y) * Scale + QPoint(d % Scale, d / Scale)) !=
                         small.pixel(x, y);
        }
    return wrong;
}

// The leftmost pixel of the row inside the area that is not the pad, or -1.
int FirstShown(const QImage& shot, const QRect& area, int y) {
    for (int x = area.left(); x <= area.right(); ++x)
        if (!IsPad(shot, {x, y}))
            return x;
    return -1;
}

// The pixels of the shape's edge in the window (shown, with the pad beside them) that are not
// of the frame's colour.
int UnframedEdge(const QImage& shot, const QRect& window) {
    const QRgb frame = shot.pixel(window.center().x(), window.top());
    int unframed = 0;
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            unframed += !IsPad(shot, {x, y}) && shot.pixel(x, y) != frame &&
                        (IsPad(shot, {x - 1, y}) || IsPad(shot, {x + 1, y}) ||
                         IsPad(shot, {x, y - 1}) || IsPad(shot, {x, y + 1}));
    return unframed;
}

// The column of the tip of an arrow that points down: the first shown pixel in the window's last
// rows, or -1.
int ArrowTip(const QImage& shot, const QRect& window) {
    int tip = -1;
    for (int y = window.bottom(); y > window.bottom() - 4 * Scale && tip < 0; --y)
        tip = FirstShown(shot, window, y);
    return tip;
}

// A point inside OK, the button in the middle at the bottom of a balloon that points down: up
// the left side to the body's lowest row, then up the middle over the fill to the button's frame.
QPoint OkButton(const QImage& shot, const QRect& window) {
    int bodyBottom = window.bottom();
    while (bodyBottom > window.top() && IsPad(shot, {window.left() + 12 * Scale, bodyBottom}))
        --bodyBottom;
    int buttonBottom = bodyBottom - 4 * Scale;
    const QRgb fill = shot.pixel(window.center().x(), buttonBottom);
    while (buttonBottom > window.top() && shot.pixel(window.center().x(), buttonBottom) == fill)
        --buttonBottom;
    return {window.center().x(), buttonBottom - 5 * Scale};
}

// The game at QT_SCALE_FACTOR=2 over the click pad.
class HiDpi : public ::testing::Test {
protected:
    void SetUp() override {
        FLog = ScratchDir() + "/hidpi-clicks.log";
        FPad = FDisplay.Start({KV_TEST_BIN_DIR "/e2e_clickpad", FLog.toStdString()});
        ASSERT_NE(FDisplay.FindWindow("clickpad"), 0u);
        FGame = FDisplay.Start({(BinDir() + "/kvadrel").toStdString()}, BinDir().toStdString(),
                               {"QT_SCALE_FACTOR=" + std::to_string(Scale)});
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

// A check with errors: the frog's balloon stands above the doubled frog inside the screen, its
// frame along its shape, its arrow at the frog, and its doubled OK answers a click.
TEST_F(HiDpi, AfterACheckTheBalloonPointsAtTheDoubledFrogAndItsOKAnswers) {
    FDisplay.Click(CentredMenu.topLeft() + QPoint(96 + 104, 72 + 16) * Scale);
    const unsigned long exercise = FDisplay.FindWindow(CoordinatesCaption);
    ASSERT_NE(exercise, 0u);
    ASSERT_FALSE(FDisplay.WaitPainted(exercise).isNull());
    // "Проверка" with the answers the exercise opened with: errors.
    FDisplay.Click(FDisplay.WindowGeometry(exercise).topLeft() + QPoint(294, 248) * Scale);
    const unsigned long balloon = FDisplay.FindWindow(QStringLiteral("balloon"));
    ASSERT_NE(balloon, 0u);
    const QImage shot = FDisplay.WaitPainted(balloon);
    ASSERT_FALSE(shot.isNull());
    FDisplay.SaveScreenshot("hidpi-balloon-game");
    const QRect window = FDisplay.WindowGeometry(balloon);
    EXPECT_TRUE(QRect(QPoint(), Screen).contains(window)) << window.x() << "," << window.y();
    EXPECT_EQ(UnframedEdge(shot, window), 0) << "pixels of the shape's edge without the frame";
    const int tipX = ArrowTip(shot, window);
    EXPECT_TRUE(FrogArea.contains(tipX, FrogArea.top())) << tipX;
    FDisplay.Click(OkButton(shot, window));
    EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }));
}

// The balloon and the hint bulb shown by their small programs over the click pad, once at the
// scale of 1 and once at the scale of 2, on the same screen.
class HiDpiParts : public ::testing::Test {
protected:
    void SetUp() override {
        // The scratch folder is the test program's: an earlier test's presses are not ours.
        QFile::remove(FPadLog);
        FPad = FDisplay.Start({KV_TEST_BIN_DIR "/e2e_clickpad", FPadLog.toStdString()});
        const unsigned long pad = FDisplay.FindWindow("clickpad");
        ASSERT_NE(pad, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(pad).isNull());
    }

    // Starts the program at the scale, what it prints written to the file out.
    std::unique_ptr<TProcess> StartAt(int scale, const QStringList& argv, const QString& out) {
        std::vector<std::string> env = FDisplay.Env();
        env.push_back("QT_SCALE_FACTOR=" + std::to_string(scale));
        QString command = "exec";
        for (const QString& a : argv)
            command += ' ' + Quote(a);
        command += " > " + Quote(out);
        return std::make_unique<TProcess>(
            std::vector<std::string>{"/bin/sh", "-c", command.toStdString()}, env);
    }

    // The first line of the file that begins with word, waiting for it.
    static QString WaitLine(const QString& path, const QString& word) {
        QString found;
        WaitUntil([&] {
            for (const QString& line : ReadLog(path).split('\n', Qt::SkipEmptyParts))
                if (line == word || line.startsWith(word + ' '))
                    return !(found = line).isEmpty();
            return false;
        });
        return found;
    }

    // The screen once the area shows more than the given pixels that are not the pad and is
    // the same in two screenshots in a row.
    QImage WaitSettled(const QRect& area, int shown) const {
        QImage previous;
        return FDisplay.WaitForScreen([&](const QImage& screen) {
            const QImage seen = screen.copy(area);
            const bool settled = seen == previous;
            previous = seen;
            return settled && PixelsOtherThan(screen, area, PadColour) > shown;
        });
    }

    // The pad's log holds exactly one press, at the point.
    void ExpectPadPressAt(QPoint point) const {
        EXPECT_TRUE(WaitUntil([&] { return !ReadLog(FPadLog).isEmpty(); }));
        EXPECT_EQ(ReadLog(FPadLog), QStringLiteral("press %1 %2\n").arg(point.x()).arg(point.y()));
    }

    TDisplay FDisplay{false, Screen};
    QString FPadLog = ScratchDir() + "/parts-pad.log";
    std::unique_ptr<TProcess> FPad;
};

// The window of a balloondemo facts line ("shown placement=P window=X,Y,W,H ...").
QRect FactsWindow(const QString& line) {
    const QString field = line.section(QStringLiteral(" window="), 1).section(' ', 0, 0);
    const QStringList p = field.split(',');
    return p.size() == 4 ? QRect(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()) : QRect();
}

// The frog's balloon as a check with errors shows it, beside the same stage at both scales: in the
// same place in Qt's units; its shape and the frame painted along it doubled together (every
// pixel near the outline a 2 x 2 block of its colour at the scale of 1), the frame on the
// shape's edge all round; the arrow at the frog; a click just beside the arrow reaches the pad
// and a click on OK answers.
TEST_F(HiDpiParts, TheBalloonIsTwiceAsLargeWithItsFrameOnItsShapeAndAnswersWhereItIsDrawn) {
    const QStringList demo = {BinDir() + "/balloondemo",
                              "--modal",
                              "--text",
                              QStringLiteral("Количество ошибок: 3. "),
                              "--stage",
                              "700,500"};
    const QRect stage(QPoint(700, 500) * Scale, QSize(128, 128) * Scale);
    QImage small;
    QRect window;
    {
        const QString out = ScratchDir() + "/balloon-1.out";
        const auto process = StartAt(1, demo, out);
        window = FactsWindow(WaitLine(out, "shown"));
        ASSERT_FALSE(window.isEmpty()) << ReadLog(out).toStdString();
        small = FDisplay.WaitPainted(FDisplay.FindWindow("balloon"));
        ASSERT_FALSE(small.isNull());
    }
    ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }));

    const QString out = ScratchDir() + "/balloon-2.out";
    const auto process = StartAt(2, demo, out);
    EXPECT_EQ(FactsWindow(WaitLine(out, "shown")), window) << ReadLog(out).toStdString();
    const unsigned long balloon = FDisplay.FindWindow("balloon");
    ASSERT_NE(balloon, 0u);
    const QRect big(window.topLeft() * Scale, window.size() * Scale);
    EXPECT_EQ(FDisplay.WindowGeometry(balloon), big);
    EXPECT_TRUE(QRect(QPoint(), Screen).contains(big));
    const QImage shot = FDisplay.WaitPainted(balloon);
    ASSERT_FALSE(shot.isNull());
    FDisplay.SaveScreenshot("hidpi-balloon");

    // The frame's own pixels and the fill just inside them; the content's text is drawn anew
    // at the finer resolution and is not compared.
    const auto nearOutline = [&](QPoint p) { return NearPad(small, p, 2); };
    EXPECT_EQ(DifferingBlocks(small, shot, window, nearOutline), 0);
    // The icon in the top left corner, a picture of the balloon's own: doubled, not smoothed.
    EXPECT_EQ(DifferingBlocks(small, shot, QRect(window.topLeft(), QSize(48, 48)),
                              [](QPoint) { return true; }),
              0)
        << "the icon";
    EXPECT_EQ(UnframedEdge(shot, big), 0) << "pixels of the shape's edge without the frame";

    // Above the frog: the arrow's tip over the stage, the frog below.
    const int tipX = ArrowTip(shot, big);
    ASSERT_GE(tipX, 0) << "no arrow at the bottom of the window";
    EXPECT_TRUE(stage.contains(tipX, stage.top()));
    EXPECT_GT(PixelsOtherThan(shot, QRect(tipX, stage.top(), 1, stage.height()), PadColour), 40);

    // One logical pixel beside the arrow's straight edge.
    const int y = big.bottom() - 6 * Scale;
    const QPoint beside(FirstShown(shot, big, y) - Scale, y);
    ASSERT_TRUE(big.contains(beside));
    ASSERT_TRUE(IsPad(shot, beside));
    FDisplay.Click(beside);
    ExpectPadPressAt(beside);

    FDisplay.Click(OkButton(shot, big));
    EXPECT_EQ(WaitLine(out, "result"), "result 1");
    EXPECT_EQ(process->Wait(10000), 0);
}

// The hint bulb in the stage's top right corner: its pixel art and its outline doubled pixel for
// pixel (the pad beneath where its glyph is transparent); a click on its glass is its click,
// one just beside its outline reaches the pad.
TEST_F(HiDpiParts, TheHintBulbIsItsPixelArtDoubledAndAnswersOnlyOnItsShape) {
    const auto bulb = [](int scale) {
        return QRect(QPoint(100 + 128 - 20, 150) * scale, QSize(20, 28) * scale);
    };
    const auto host = [](const QString& log) {
        return QStringList{KV_TEST_BIN_DIR "/e2e_stagehost", log, BinDir() + "/rana.aal", "bulb"};
    };
    QImage small;
    {
        const auto process = StartAt(1, host(ScratchDir() + "/bulb-1.log"), "/dev/null");
        small = WaitSettled(bulb(1), 100);
    }
    const QString log = ScratchDir() + "/bulb-2.log";
    const auto process = StartAt(2, host(log), "/dev/null");
    const QImage shot = WaitSettled(bulb(2), 4 * 100);
    FDisplay.SaveScreenshot("hidpi-bulb");
    EXPECT_GT(PixelsOtherThan(small, bulb(1), PadColour), 100);
    EXPECT_EQ(DifferingBlocks(small, shot, bulb(1), [](QPoint) { return true; }), 0);

    // Across the glass, a third of the way down.
    const int y = bulb(2).top() + bulb(2).height() / 3;
    const int left = FirstShown(shot, bulb(2), y);
    ASSERT_GT(left, bulb(2).left());
    EXPECT_TRUE(WaitUntil([&] { return ReadLog(log).contains("active 1"); }));
    FDisplay.Click({bulb(2).center().x(), y});
    EXPECT_TRUE(WaitUntil([&] { return ReadLog(log).contains("bulbclick"); }));
    FDisplay.Click({left - 1, y});
    ExpectPadPressAt({left - 1, y});
}

} // namespace
