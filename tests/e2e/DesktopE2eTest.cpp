// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a desktop meets it: the class of its windows, a quiet standard error, and a
// Wayland session that asks Qt for its Wayland platform.
#include "E2eHarness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegion>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QPoint CoordinatesButton(200, 88);
const QPoint PicturesButton(200, 128);
const QPoint ExitButton(200, 224);

std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The game, its standard error going to a file of the test's.
std::unique_ptr<TProcess> StartGame(const std::vector<std::string>& env, const QString& errors) {
    const std::string program = (BinDir() + "/kvadrel").toStdString();
    return std::make_unique<TProcess>(std::vector<std::string>{"/bin/sh", "-c",
                                                               "exec \"$0\" 2>\"$1\"", program,
                                                               errors.toStdString()},
                                      env, BinDir().toStdString());
}

TEST(Desktop, TheWindowsClassIsKvadrelInAscii) {
    TDisplay display(true);
    auto game = display.Start({(BinDir() + "/kvadrel").toStdString()}, BinDir().toStdString());
    const unsigned long menu = display.FindWindow(MenuCaption);
    ASSERT_NE(menu, 0u);
    int status = -1;
    const std::string wmClass = e2e::Run({"xprop", "-id", std::to_string(menu), "WM_CLASS"},
                                         &status, display.Env(), Patience);
    EXPECT_EQ(wmClass, "WM_CLASS(STRING) = \"kvadrel\", \"kvadrel\"\n");
    // The menu and the frog's stage, which shows after it.
    std::string found;
    EXPECT_TRUE(WaitUntil([&] {
        found = display.Xdotool({"search", "--onlyvisible", "--class", "^kvadrel$"});
        return found.find(std::to_string(menu)) != std::string::npos &&
               QString::fromStdString(found).trimmed().split('\n').size() >= 2;
    })) << found;
}

// Menu, both exercises and back, Выход: the program says nothing of its own on standard error
// (here with no sound server, as on many machines).
TEST(Desktop, ANormalRunSaysNothingOnStandardError) {
    TDisplay display(true);
    const QString errors = ScratchDir() + "/quiet-run-stderr.txt";
    auto game = StartGame(display.Env(), errors);
    unsigned long menu = display.FindWindow(MenuCaption);
    ASSERT_NE(menu, 0u);
    ASSERT_FALSE(display.WaitPainted(menu).isNull());
    const QPoint origin = display.WindowGeometry(menu).topLeft();
    const struct {
        QPoint Button;
        QString Caption;
    } exercises[] = {{CoordinatesButton, QStringLiteral("Поставь координаты")},
                     {PicturesButton, QStringLiteral("Расставь картинки")}};
    for (const auto& exercise : exercises) {
        display.Click(origin + exercise.Button);
        const unsigned long window = display.FindWindow(exercise.Caption);
        ASSERT_NE(window, 0u) << exercise.Caption.toStdString();
        ASSERT_FALSE(display.WaitPainted(window).isNull());
        display.Close(window);
        ASSERT_TRUE(WaitUntil([&] { return display.FindWindow(exercise.Caption, {}) == 0; }));
        menu = display.FindWindow(MenuCaption);
        ASSERT_NE(menu, 0u);
        ASSERT_FALSE(display.WaitPainted(menu).isNull());
    }
    display.Click(origin + ExitButton);
    EXPECT_EQ(game->Wait(), 0);
    EXPECT_EQ(ReadAll(errors), "");
}

// Weston on no hardware, with XWayland: a Wayland session of the test's own. Weston picks the
// X display itself and names it in its log.
class TWestonSession {
public:
    TWestonSession() {
        FRuntime = ScratchDir() + "/weston-runtime";
        QDir().mkpath(FRuntime);
        QFile::setPermissions(FRuntime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        QFile config(ScratchDir() + "/weston.ini");
        if (!config.open(QIODevice::WriteOnly))
            return;
        // A plain desktop of one colour, no panel, so that every other pixel is a window's.
        config.write("[core]\nxwayland=true\n[shell]\nbackground-color=0xff3366aa\n"
                     "panel-position=none\n");
        config.close();
        FLog = ScratchDir() + "/weston.log";
        // --debug lets weston-screenshooter read the screen.
        FWeston = std::make_unique<TProcess>(
            std::vector<std::string>{
                "weston", "--backend=headless-backend.so", "--use-pixman", "--width=1024",
                "--height=768", "--socket=kv-wayland", "--xwayland", "--debug",
                "--config=" + config.fileName().toStdString(), "--log=" + FLog.toStdString()},
            std::vector<std::string>{"XDG_RUNTIME_DIR=" + FRuntime.toStdString()});
        const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        WaitUntil([&] {
            const QRegularExpressionMatch match =
                listening.match(QString::fromStdString(ReadAll(FLog)));
            if (match.hasMatch())
                FDisplay = match.captured(1).toStdString();
            return !FDisplay.empty() || !FWeston->IsRunning();
        });
    }

    bool Started() const { return !FDisplay.empty(); }
    std::string Log() const { return ReadAll(FLog); }
    std::vector<std::string> Env() const {
        return {"XDG_RUNTIME_DIR=" + FRuntime.toStdString(), "WAYLAND_DISPLAY=kv-wayland",
                "DISPLAY=" + FDisplay, "HOME=" + ScratchDir().toStdString()};
    }
    // What the compositor shows; weston-screenshooter writes it into the folder it runs in.
    QImage Screenshot() const {
        const QString folder = ScratchDir() + "/weston-shots";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        TProcess shooter({"weston-screenshooter"}, Env(), folder.toStdString());
        if (shooter.Wait(10000) != 0)
            return {};
        const QStringList shots = QDir(folder).entryList({"*.png"});
        return shots.isEmpty()
                   ? QImage()
                   : QImage(folder + "/" + shots.first()).convertToFormat(QImage::Format_RGB32);
    }

    // Two screenshots in a row alike that satisfy the condition: the windows have settled.
    QImage Settled(const std::function<bool(const QImage&)>& condition) const {
        QImage shot;
        const bool settled = WaitUntil([&] {
            const QImage previous = shot;
            shot = Screenshot();
            return !shot.isNull() && shot == previous && condition(shot);
        });
        return settled ? shot : QImage();
    }

private:
    QString FRuntime;
    QString FLog;
    std::string FDisplay;
    std::unique_ptr<TProcess> FWeston;
};

const QRgb Desktop = qRgb(0x33, 0x66, 0xAA);

// Strongly unlike the desktop: a window's pixel, not a window's soft shadow on the desktop.
bool Painted(QRgb pixel) {
    return std::abs(qRed(pixel) - qRed(Desktop)) + std::abs(qGreen(pixel) - qGreen(Desktop)) +
               std::abs(qBlue(pixel) - qBlue(Desktop)) >
           90;
}

// How many pixels of the area outside the windows' rectangles are not the desktop's.
int PixelsOtherThanOutside(const QImage& shot, const QRect& area, const QRegion& windows) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += !windows.contains(QPoint(x, y)) && shot.pixel(x, y) != Desktop ? 1 : 0;
    return count;
}

QRect PaintedBounds(const QImage& shot, const QRect& area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Painted(shot.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A session such as sway's or KDE's, which sets QT_QPA_PLATFORM=wayland for every program: the
// game goes through XWayland, says so once, and stands where it stands on X11: the menu in the
// middle, the frog at the bottom right over the desktop (Weston composites no X shapes: what
// keeps the squares around them off the screen is the windows' translucency).
TEST(Desktop, AWaylandSessionRunsTheGameThroughXWayland) {
    TWestonSession session;
    if (!session.Started())
        GTEST_SKIP() << "Weston with XWayland could not start here:\n" << session.Log();
    std::vector<std::string> env = session.Env();
    env.push_back("QT_QPA_PLATFORM=wayland");
    const QString errors = ScratchDir() + "/wayland-stderr.txt";
    auto game = StartGame(env, errors);

    const QRect centred(312, 234, 399, 300);
    const QRect frog(1024 - 150, 768 - 150, 128, 128);
    const QImage shot =
        session.Settled([&](const QImage& shot) { return !PaintedBounds(shot, frog).isEmpty(); });
    shot.save(QStringLiteral(KV_SHOTS_DIR) + "/wayland-session.png");
    ASSERT_FALSE(shot.isNull()) << "the game's windows did not settle on the screen; its stderr:\n"
                                << ReadAll(errors) << "weston's log:\n"
                                << session.Log();
    EXPECT_TRUE(game->IsRunning());
    EXPECT_EQ(ReadAll(errors),
              "kvadrel: QT_QPA_PLATFORM=wayland is not used: it runs through XWayland\n");

    // The menu: its painted part in the middle of the screen, nothing of it elsewhere but the
    // shadow Weston gives every window it manages, a few pixels to the right and below.
    const QRect menu = PaintedBounds(shot, QRect(0, 0, 1024, frog.top()));
    EXPECT_TRUE(centred.adjusted(-2, -2, 12, 12).contains(menu))
        << menu.x() << "," << menu.y() << " " << menu.width() << "x" << menu.height();
    EXPECT_GE(menu.width(), 380);
    EXPECT_GE(menu.height(), 280);
    // The frog: at its point, over the desktop; around its outline (the stage's corners) and
    // all about it the desktop shows, not a square and not a shadow.
    const QRect frogPainted =
        PaintedBounds(shot, QRect(centred.right() + 1, frog.top() - 40, 1024 - centred.right() - 1,
                                  768 - frog.top() + 40));
    EXPECT_TRUE(frog.contains(frogPainted)) << frogPainted.x() << "," << frogPainted.y();
    EXPECT_GE(frogPainted.width(), 64);
    for (const QPoint& corner :
         {frog.topLeft(), frog.topRight() - QPoint(11, 0), frog.bottomLeft() - QPoint(0, 11),
          frog.bottomRight() - QPoint(11, 11)})
        EXPECT_EQ(PixelsOtherThan(shot, QRect(corner, QSize(12, 12)), Desktop), 0)
            << "the stage's corner at " << corner.x() << "," << corner.y();
    EXPECT_EQ(PixelsOtherThanOutside(shot, frog.adjusted(-24, -24, 24, 24) & shot.rect(), frog), 0)
        << "pixels about the stage that are not the desktop's";
}

// balloondemo shows the frog where the game does, with a message balloon beside it.
TEST(Desktop, AWaylandSessionShowsTheBalloonBesideTheFrog) {
    TWestonSession session;
    if (!session.Started())
        GTEST_SKIP() << "Weston with XWayland could not start here:\n" << session.Log();
    std::vector<std::string> env = session.Env();
    env.push_back("QT_QPA_PLATFORM=wayland");
    const QString facts = ScratchDir() + "/wayland-balloon-facts.txt";
    const std::string program = (BinDir() + "/balloondemo").toStdString();
    TProcess demo({"/bin/sh", "-c", "exec \"$0\" >\"$1\"", program, facts.toStdString()}, env,
                  BinDir().toStdString());
    const QRegularExpression shown(QStringLiteral("^shown .*window=(\\d+),(\\d+),(\\d+),(\\d+)"));
    QRegularExpressionMatch match;
    ASSERT_TRUE(WaitUntil([&] {
        match = shown.match(QString::fromStdString(ReadAll(facts)));
        return match.hasMatch();
    })) << ReadAll(facts);
    const QRect balloon(match.captured(1).toInt(), match.captured(2).toInt(),
                        match.captured(3).toInt(), match.captured(4).toInt());
    const QRect frog(1024 - 150, 768 - 150, 128, 128);
    const QRect corner(512, 384, 512, 384);
    const QImage shot = session.Settled([&](const QImage& shot) {
        return PaintedBounds(shot, balloon).width() > balloon.width() / 2 &&
               !PaintedBounds(shot, frog).isEmpty();
    });
    shot.save(QStringLiteral(KV_SHOTS_DIR) + "/wayland-balloon.png");
    ASSERT_FALSE(shot.isNull()) << "the balloon did not settle on the screen";
    EXPECT_FALSE(frog.contains(balloon.center())) << "the balloon stands over the frog";
    EXPECT_TRUE(balloon.adjusted(-40, -40, 40, 40).intersects(frog))
        << "the balloon is by the frog";
    // Of this corner of the screen only the frog and its balloon are painted; the rest is the
    // desktop's.
    EXPECT_EQ(PixelsOtherThanOutside(shot, corner, QRegion(balloon) | frog), 0);
}

} // namespace
