// SPDX-License-Identifier: GPL-3.0-or-later
// The frog beside the exercise under openbox, on small and scaled screens, at every level of
// both exercises: neither the frog nor its balloons cover any of the exercise window's client
// area (board, strip, answer grid, buttons), and the frog is whole on the screen, after the
// window opens and after a check with errors. The geometry is the X server's.
#include "E2eHarness.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString DialogCaption = QStringLiteral("Сложность");
constexpr int StageSize = 128;

struct TSeatCase {
    QSize Screen;
    double Scale;
    int Level;
    bool Pictures;
};

std::string Name(const TSeatCase& c) {
    std::ostringstream name;
    name << c.Screen.width() << "x" << c.Screen.height() << "_scale" << int(c.Scale * 10)
         << "_level" << c.Level << (c.Pictures ? "_pictures" : "_coordinates");
    return name.str();
}

class Seat : public ::testing::TestWithParam<TSeatCase> {
protected:
    void SetUp() override {
        std::vector<std::string> env = FDisplay.Env();
        env.push_back("QT_SCALE_FACTOR=" + std::to_string(GetParam().Scale));
        env.push_back("XDG_CONFIG_HOME=" + (ScratchDir() + "/config").toStdString());
        env.push_back("XDG_DATA_HOME=" + (ScratchDir() + "/data").toStdString());
        FGame = std::make_unique<TProcess>(
            std::vector<std::string>{(BinDir() + "/kvadrel").toStdString()}, env,
            BinDir().toStdString());
        const unsigned long menu = FDisplay.FindWindow(MenuCaption);
        ASSERT_NE(menu, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(menu).isNull());
        FMenu = FDisplay.WindowGeometry(menu).topLeft();
    }
    QPoint Scaled(QPoint at) const {
        return QPoint(int(at.x() * GetParam().Scale), int(at.y() * GetParam().Scale));
    }
    void ChooseLevel() {
        const int level = GetParam().Level;
        if (level == 1)
            return;
        FDisplay.Click(FMenu + Scaled({200, 184}));
        const unsigned long dialog = FDisplay.FindWindow(DialogCaption);
        ASSERT_NE(dialog, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(dialog).isNull());
        FDisplay.Click(FDisplay.WindowGeometry(dialog).topLeft() +
                       Scaled({30, 16 + 32 * (level - 1)}));
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(DialogCaption, {}) == 0; }));
    }
    // The frog's stage: the visible window of the program's class of the stage's size.
    QRect Stage() const {
        const int side = int(StageSize * GetParam().Scale);
        const QStringList ids = QString::fromStdString(FDisplay.Xdotool({"search", "--onlyvisible",
                                                                         "--class", "^kvadrel$"}))
                                    .split('\n', Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            const QRect area = FDisplay.WindowGeometry(id.toULong());
            if (std::abs(area.width() - side) <= 1 && std::abs(area.height() - side) <= 1)
                return area;
        }
        return {};
    }
    // Waits until the frog has stopped hopping and a balloon is up; answers the balloon's area.
    QRect SettledBalloon() {
        QRect stage;
        EXPECT_TRUE(WaitUntil([&] {
            const QRect before = Stage();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            stage = Stage();
            return !stage.isNull() && stage == before;
        }));
        const unsigned long balloon = FDisplay.FindWindow(QStringLiteral("balloon"));
        EXPECT_NE(balloon, 0u);
        FDisplay.WaitPainted(balloon);
        return FDisplay.WindowGeometry(balloon);
    }
    // The parts of the exercise a child uses, on the screen: the board, the strip with «?»
    // over it, the answer grid and the row of buttons, from the window's layout at the level.
    std::vector<QRect> Parts(const QRect& client) const {
        const int n = 2 * GetParam().Level + 3;
        const int board = 33 * (n + 1) + 1;
        const int width = board + 173;
        const double scale = GetParam().Scale;
        std::vector<QRect> parts;
        for (const QRect& part :
             {QRect(8, 16, board, board), QRect(board + 18, 3, 33, 33 * n + 43),
              QRect(board + 61, 16, 102, board), QRect(8, board + 29, width - 18, 41)})
            parts.push_back(QRectF(part.x() * scale, part.y() * scale, part.width() * scale,
                                   part.height() * scale)
                                .toAlignedRect()
                                .translated(client.topLeft()));
        return parts;
    }
    void ExpectClear(const QRect& client, const QString& when) {
        const QRect balloon = SettledBalloon();
        const QRect stage = Stage();
        const std::string what =
            (QString::fromStdString(Name(GetParam())) + ", " + when).toStdString();
        FDisplay.SaveScreenshot(
            QStringLiteral("seat-%1-%2").arg(QString::fromStdString(Name(GetParam())), when));
        const auto show = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                   std::to_string(r.width()) + "x" + std::to_string(r.height());
        };
        for (const QRect& part : Parts(client)) {
            EXPECT_FALSE(balloon.intersects(part))
                << what << ": balloon " << show(balloon) << " over " << show(part);
            EXPECT_FALSE(stage.intersects(part))
                << what << ": frog " << show(stage) << " over " << show(part);
        }
        EXPECT_TRUE(QRect(QPoint(0, 0), GetParam().Screen).contains(stage))
            << what << ": frog " << show(stage);
    }

    TDisplay FDisplay{true, GetParam().Screen};
    std::unique_ptr<TProcess> FGame;
    QPoint FMenu;
};

TEST_P(Seat, NeitherTheFrogNorItsBalloonsCoverTheExercise) {
    ChooseLevel();
    ASSERT_FALSE(HasFatalFailure());
    const bool pictures = GetParam().Pictures;
    FDisplay.Click(FMenu + Scaled({200, (pictures ? 112 : 72) + 16}));
    const unsigned long window = FDisplay.FindWindow(
        pictures ? QStringLiteral("Расставь картинки") : QStringLiteral("Поставь координаты"));
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(FDisplay.WaitPainted(window).isNull());
    ExpectClear(FDisplay.WindowGeometry(window), "opened");

    // "Проверка" with nothing answered: errors, the count, then after OK the next step.
    const QRect client = FDisplay.WindowGeometry(window);
    const int n = 2 * GetParam().Level + 3;
    const int board = 33 * (n + 1) + 1;
    const int width = board + 61 + 112;
    FDisplay.Click(client.topLeft() + Scaled({width - 10 - 68, board + 29 + 20}));
    ExpectClear(FDisplay.WindowGeometry(window), "checked");
    FDisplay.Key("Return");
    // The count goes and the next step comes in the same balloon window.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ExpectClear(FDisplay.WindowGeometry(window), "next-step");

    // Closed, the exercise sends the frog home: 150 points from the screen's right and bottom.
    FDisplay.Close(window);
    const double scale = GetParam().Scale;
    const QPoint home(int((GetParam().Screen.width() / scale - 150) * scale),
                      int((GetParam().Screen.height() / scale - 150) * scale));
    QRect stage;
    EXPECT_TRUE(WaitUntil([&] {
        stage = Stage();
        return (stage.topLeft() - home).manhattanLength() <= 2;
    })) << "the frog at "
        << stage.x() << ", " << stage.y() << ", not home";
}

// 800 x 600 at the scale of 1.5 is left out: its 533 x 400 points are narrower than the
// easy level's window with the frog beside it, and the hard level's window alone is larger
// than the screen.
std::vector<TSeatCase> Cases() {
    std::vector<TSeatCase> cases;
    for (const auto& [screen, scale] :
         {std::pair{QSize(1024, 768), 1.0}, std::pair{QSize(800, 600), 1.0},
          std::pair{QSize(1024, 768), 1.5}})
        for (int level = 1; level <= 3; ++level)
            for (bool pictures : {false, true})
                cases.push_back({screen, scale, level, pictures});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, Seat, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return Name(info.param); });

} // namespace
