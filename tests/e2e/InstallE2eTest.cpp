// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"
#include "chart/TChartModule.h"
#include "chart/TProgressChart.h"
#include "sound/TAudioModule.h"
#include "sound/TSpeechHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QSettings>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString CoordinatesCaption = QStringLiteral("Поставь координаты");
const QRect CentredMenu(312, 234, 399, 300);
const QRgb PadColour = qRgb(0x2E, 0x86, 0xC1);
const QString AppId = QStringLiteral("ru.kvadrel.Kvadrel");
const QList<int> IconSizes{16, 22, 24, 32, 48, 64, 128, 256};
// Where the frog sits on a 1024 x 768 screen: 150 pixels in from the bottom right corner.
const QRect FrogArea(1024 - 150, 768 - 150, 128, 128);
// The first exercise's answer cells at level 1 in its client area: the first row's X and Y and
// the second row's X.
const QRect AnswerCells[] = {{261, 34, 49, 32}, {311, 34, 49, 32}, {261, 67, 49, 32}};

// Whether a white answer cell shows something inside its edges: the digit typed into it.
bool Inked(const QImage& shot, const QRect& cell) {
    return PixelsOtherThan(shot, cell.adjusted(4, 4, -4, -4), qRgb(0xFF, 0xFF, 0xFF)) > 0;
}

// The game installed once into a scratch prefix for all the tests here, as `make install
// PREFIX=...` does it.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        int status = -1;
        FInstallLog = e2e::Run(
            {KV_CMAKE, "--install", KV_BUILD_DIR, "--prefix", Prefix().toStdString()}, &status);
        FInstallStatus = status;
    }
    void SetUp() override { ASSERT_EQ(FInstallStatus, 0) << FInstallLog; }

    static QString Prefix() { return ScratchDir() + "/prefix"; }
    static QString DesktopEntry() { return Prefix() + "/share/applications/" + AppId + ".desktop"; }

    static QString DesktopKey(const QString& key) {
        QSettings entry(DesktopEntry(), QSettings::IniFormat);
        return entry.value("Desktop Entry/" + key).toString();
    }

    // The desktop entry's command as a launcher runs it: field codes dropped, the program found
    // on the PATH, started from a folder that holds none of the game's files.
    std::unique_ptr<TProcess> StartFromDesktopEntry(const TDisplay& display) {
        QStringList command = DesktopKey("Exec").split(' ', Qt::SkipEmptyParts);
        command.removeIf([](const QString& word) { return word.startsWith('%'); });
        std::vector<std::string> argv;
        for (const QString& word : command)
            argv.push_back(word.toStdString());
        std::vector<std::string> env = display.Env();
        env.push_back("PATH=" + (Prefix() + "/bin:").toStdString() + getenv("PATH"));
        const QString elsewhere = ScratchDir() + "/elsewhere";
        QDir().mkpath(elsewhere);
        return std::make_unique<TProcess>(argv, env, elsewhere.toStdString());
    }

    static inline std::string FInstallLog;
    static inline int FInstallStatus = -1;
};

TEST_F(Installed, PutsTheProgramInBinAndItsDataInTheDataFolder) {
    EXPECT_EQ(QDir(Prefix() + "/bin").entryList(QDir::Files), (QStringList{"actortool", "kvadrel"}))
        << "nothing but the programs lies in bin";
    EXPECT_TRUE(QFileInfo(Prefix() + "/bin/kvadrel").isExecutable());
    EXPECT_EQ(QDir(Prefix() + "/share/kvadrel").entryList(QDir::Files),
              (QStringList{"bg.dat", "rana.aal"}));
    // The sound module lies where the installed program looks for it, and loads from there.
    const QString module = TAudioModule::PathFor(Prefix() + "/bin");
    EXPECT_EQ(module, Prefix() + "/" KV_INSTALL_MODULEDIR "/" KV_AUDIO_MODULE_NAME);
    EXPECT_NE(TAudioModule(module).Output(), nullptr) << module.toStdString();
    // So does the speech helper, beside it.
    const QString helper = TSpeechHelper::PathFor(Prefix() + "/bin");
    EXPECT_EQ(helper, Prefix() + "/" KV_INSTALL_MODULEDIR "/kvadrel-speech");
    EXPECT_TRUE(QFileInfo(helper).isExecutable()) << helper.toStdString();
    // And the progress chart's module, which loads with Qt Charts and offers its window.
    const QString chart = TChartModule::PathFor(Prefix() + "/bin");
    EXPECT_EQ(chart, Prefix() + "/" KV_INSTALL_MODULEDIR "/" KV_CHART_MODULE_NAME);
    QLibrary chartLibrary(chart);
    EXPECT_TRUE(chartLibrary.load()) << qPrintable(chartLibrary.errorString());
    EXPECT_NE(chartLibrary.resolve(ProgressChartFactoryName), nullptr);
    for (int size : IconSizes) {
        const QString icon =
            QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/kvadrel.png").arg(Prefix()).arg(size);
        EXPECT_EQ(QImage(icon).size(), QSize(size, size)) << icon.toStdString();
    }
    EXPECT_EQ(DesktopKey("Icon"), "kvadrel");
}

TEST_F(Installed, DesktopEntryAndMetadataPassTheirValidators) {
    int status = -1;
    const std::string entry =
        e2e::Run({"desktop-file-validate", DesktopEntry().toStdString()}, &status);
    EXPECT_EQ(status, 0) << entry;
    EXPECT_EQ(entry, "") << "no hints either";
    const QString metainfo = Prefix() + "/share/metainfo/" + AppId + ".metainfo.xml";
    const std::string report = e2e::Run(
        {"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.toStdString()}, &status);
    std::printf("%s", report.c_str());
    EXPECT_EQ(status, 0) << report;
}

// The menu opens shaped by its background, which only the data folder holds; its window says
// it belongs to the desktop entry. The screenshots are those the AppStream metadata shows.
TEST_F(Installed, StartsFromItsDesktopEntryWithTheDataFromTheDataFolder) {
    TDisplay display(true);
    auto pad = display.Start({KV_TEST_BIN_DIR "/e2e_clickpad"});
    const unsigned long padWindow = display.FindWindow("clickpad");
    ASSERT_NE(padWindow, 0u);
    ASSERT_FALSE(display.WaitPainted(padWindow).isNull());
    auto game = StartFromDesktopEntry(display);
    const unsigned long menu = display.FindWindow(MenuCaption);
    ASSERT_NE(menu, 0u) << "no error report stands in its way";
    EXPECT_EQ(display.WindowGeometry(menu), CentredMenu);
    ASSERT_FALSE(display.WaitPainted(menu).isNull());
    // The frog belongs in the screenshot too.
    display.WaitForScreen(
        [](const QImage& shot) { return PixelsOtherThan(shot, FrogArea, PadColour) > 2000; });

    const QImage bg =
        QImage(Prefix() + "/share/kvadrel/bg.dat", "BMP").convertToFormat(QImage::Format_RGB32);
    const QImage shot = display.SaveScreenshot("installed-menu");
    EXPECT_EQ(shot.pixel(CentredMenu.topLeft() + QPoint(2, 2)), PadColour) << "a shaped menu";
    EXPECT_EQ(shot.pixel(CentredMenu.topLeft() + QPoint(200, 40)), bg.pixel(200, 40));
    shot.save(QStringLiteral(KV_APPSTREAM_SHOTS_DIR "/kvadrel-menu.png"));

    const std::string wmClass =
        e2e::Run({"xprop", "-id", std::to_string(menu), "WM_CLASS"}, nullptr, display.Env());
    EXPECT_NE(wmClass.find("\"" + DesktopKey("StartupWMClass").toStdString() + "\""),
              std::string::npos)
        << wmClass;

    display.Click(CentredMenu.topLeft() + QPoint(96 + 104, 72 + 16));
    const unsigned long exercise = display.FindWindow(CoordinatesCaption);
    ASSERT_NE(exercise, 0u);
    // Centred on the screen again once the window manager has framed it.
    QRect client;
    ASSERT_TRUE(WaitUntil([&] {
        client = display.WindowGeometry(exercise);
        return std::abs(client.center().x() - 512) <= 2 && std::abs(client.center().y() - 394) <= 3;
    }));
    display.Activate(exercise);
    ASSERT_FALSE(display.WaitPainted(exercise).isNull());
    // A child's first answers in the table (its first X cell at level 1), for the screenshot.
    display.Click(client.topLeft() + AnswerCells[0].center());
    for (const char* key : {"2", "Return", "1", "Return", "3", "Return"})
        display.Key(key);
    display.WaitForScreen([&](const QImage& shot) {
        for (const QRect& cell : AnswerCells)
            if (!Inked(shot, cell.translated(client.topLeft())))
                return false;
        return true;
    });
    display.SaveScreenshot("installed-exercise")
        .save(QStringLiteral(KV_APPSTREAM_SHOTS_DIR "/kvadrel-exercise.png"));
}

// The frog's library, too, is found in the data folder.
TEST_F(Installed, TheFrogSitsAtItsPointWithItsLibraryFromTheDataFolder) {
    TDisplay display;
    auto game = StartFromDesktopEntry(display);
    ASSERT_NE(display.FindWindow(MenuCaption), 0u) << "no error report stands in its way";
    // The X server's root is black: whatever else shows at the frog's point is the frog.
    display.WaitForScreen(
        [](const QImage& shot) { return PixelsOtherThan(shot, FrogArea, qRgb(0, 0, 0)) > 2000; });
    const QImage shot = display.SaveScreenshot("installed-frog");
    EXPECT_GT(PixelsOtherThan(shot, FrogArea, qRgb(0, 0, 0)), 2000);
}

} // namespace
