// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QRect CentredMenu(312, 234, 399, 300);
const QString DesktopEntry = QStringLiteral("/usr/share/applications/ru.kvadrel.Kvadrel.desktop");

// The Debian package made once for all the tests here, as `make package` makes it; its file
// list is printed for whoever reads the test's output.
class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString folder = ScratchDir() + "/package";
        int status = -1;
        FLog = e2e::Run(
            {KV_CPACK, "--config", KV_BUILD_DIR "/CPackConfig.cmake", "-B", folder.toStdString()},
            &status);
        // Exactly one package must result. With none or several, FDeb stays empty, the queries
        // below are skipped, and SetUp fails each test with the cpack log.
        const QStringList debs = QDir(folder).entryList({"*.deb"}, QDir::Files);
        if (status == 0 && debs.size() == 1)
            FDeb = folder + "/" + debs.front();
        if (FDeb.isEmpty())
            return;
        FContents = QString::fromStdString(e2e::Run({"dpkg-deb", "-c", FDeb.toStdString()}));
        std::printf("dpkg-deb -c %s\n%s", qPrintable(QFileInfo(FDeb).fileName()),
                    qPrintable(FContents));
        std::printf("Depends: %s\n", qPrintable(Field("Depends")));
    }
    void SetUp() override { ASSERT_FALSE(FDeb.isEmpty()) << FLog; }

    static QString Field(const QString& name) {
        return QString::fromStdString(
                   e2e::Run({"dpkg-deb", "-f", FDeb.toStdString(), name.toStdString()}))
            .trimmed();
    }
    // The package's files and links, as absolute paths.
    static QStringList Files() {
        QStringList files;
        for (const QString& line : FContents.split('\n', Qt::SkipEmptyParts)) {
            // Directory lines start with 'd' in the listing's mode column. They are left out
            // because other packages share directories such as /usr/bin.
            if (line.startsWith('d'))
                continue;
            // The columns are mode, owner, size, date, time and path, so the path is field 5,
            // counted from 0. Its leading dot is cut: "./usr/bin/kvadrel" becomes
            // "/usr/bin/kvadrel". For a link, the arrow and target fall into later fields.
            const QString path = line.section(QRegularExpression("\\s+"), 5, 5);
            files << path.mid(1);
        }
        return files;
    }

    // Static because SetUpTestSuite fills them before a fixture object exists, and the tests share
    // the result.
    static inline std::string FLog;
    static inline QString FDeb;
    static inline QString FContents;
};

TEST_F(Package, HoldsTheProgramItsDataAndItsDesktopFilesUnderUsr) {
    const QStringList files = Files();
    for (const char* path :
         {"/usr/bin/kvadrel", "/usr/share/kvadrel/bg.dat", "/usr/share/kvadrel/rana.aal",
          "/usr/" KV_INSTALL_MODULEDIR "/" KV_AUDIO_MODULE_NAME,
          "/usr/" KV_INSTALL_MODULEDIR "/" KV_CHART_MODULE_NAME,
          "/usr/share/applications/ru.kvadrel.Kvadrel.desktop",
          "/usr/share/metainfo/ru.kvadrel.Kvadrel.metainfo.xml",
          "/usr/share/icons/hicolor/16x16/apps/kvadrel.png",
          "/usr/share/icons/hicolor/256x256/apps/kvadrel.png", "/usr/bin/actortool",
          "/usr/share/man/man6/kvadrel.6.gz", "/usr/share/man/man1/actortool.1.gz",
          "/usr/share/doc/kvadrel/copyright", "/usr/share/doc/kvadrel/changelog.gz"})
        EXPECT_TRUE(files.contains(path)) << path;
    for (const QString& file : files)
        EXPECT_TRUE(file.startsWith("/usr/")) << file.toStdString();
    EXPECT_EQ(Field("Package"), "kvadrel");
}

// The package tools found these from the links of the program and of its sound and chart
// modules; none is written by hand.
TEST_F(Package, DependsOnThePackagesOfTheLibrariesItLinks) {
    const QString depends = Field("Depends");
    for (const char* package : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6",
                                "libqt6charts6", "libc6"})
        EXPECT_TRUE(depends.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(package))))
            << package << " in " << depends.toStdString();
}

// Debian's own checker finds nothing wrong and nothing to warn of, and of its remarks of every
// level only those listed here, each for its reason.
const QStringList AcceptedLintianRemarks{
    // rana.aal is the frog's data in the form of a Windows library, which the program reads
    // and never loads or runs; a table of exception handlers for the Windows loader in it
    // would guard nothing.
    "portable-executable-missing-security-features",
    // The speech helper is the game's private program, run by it alone: it lies in the game's
    // own folder under /usr/lib beside the sound module, where Debian's policy lets a package
    // keep its private executables (the remark is an experimental one).
    "executable-in-usr-lib",
};

TEST_F(Package, PassesLintianWithoutErrorsOrWarnings) {
    int status = -1;
    const QString report = QString::fromStdString(
        e2e::Run({"lintian", "--pedantic", "--display-info", "--display-experimental", "--fail-on",
                  "error,warning", "--tag-display-limit", "0", FDeb.toStdString()},
                 &status));
    std::printf("lintian:\n%s", qPrintable(report));
    EXPECT_EQ(status, 0) << report.toStdString();
    for (const QString& line : report.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("N:"))
            continue;
        EXPECT_TRUE(AcceptedLintianRemarks.contains(line.section(' ', 2, 2))) << line.toStdString();
    }
}

// Into the machine itself, so only as root and only where no kvadrel is installed already.
TEST_F(Package, InstallsStartsFromItsDesktopEntryAndUninstallsCleanly) {
    if (geteuid() != 0)
        GTEST_SKIP() << "installing a package needs root";
    int status = -1;
    // A zero status means dpkg knows the package. The test then stays out, since its purge would
    // remove that installation.
    e2e::Run({"dpkg-query", "-W", "kvadrel"}, &status);
    if (status == 0)
        GTEST_SKIP() << "a kvadrel package is installed already; it is left alone";

    // Another apt or dpkg may hold the lock for a while: wait for it as apt does.
    std::string log;
    // Failure of whatever kind is retried until the time is up, and log keeps the output of the
    // last attempt for the message.
    ASSERT_TRUE(WaitUntil(
        [&] {
            log = e2e::Run({"dpkg", "-i", FDeb.toStdString()}, &status);
            return status == 0;
        },
        std::chrono::minutes(5)))
        << log;

    // A desktop file has INI syntax, so the group and key form the path. Only the command before
    // the first space is kept, without its arguments.
    QSettings entry(DesktopEntry, QSettings::IniFormat);
    const QString exec = entry.value("Desktop Entry/Exec").toString().section(' ', 0, 0);
    {
        // The block ends the game and its display before the package is purged.
        TDisplay display;
        const QString elsewhere = ScratchDir() + "/elsewhere";
        QDir().mkpath(elsewhere);
        // Started from an unrelated folder, so the game cannot find its data merely by the working
        // directory.
        auto game = std::make_unique<TProcess>(std::vector<std::string>{exec.toStdString()},
                                               display.Env(), elsewhere.toStdString());
        const unsigned long menu = display.FindWindow(MenuCaption);
        // EXPECT and not ASSERT from here to the purge: a fatal failure would leave the test at
        // once, with the package still installed.
        EXPECT_NE(menu, 0u) << "the menu of the installed game, with no error report before it";
        if (menu != 0) {
            EXPECT_EQ(display.WindowGeometry(menu), CentredMenu);
            EXPECT_FALSE(display.WaitPainted(menu).isNull());
        }
        display.SaveScreenshot("package-menu");
        // "Выход" ends the game.
        display.Click(CentredMenu.topLeft() + QPoint(96 + 104, 208 + 16));
        EXPECT_EQ(game->Wait(), 0);
    }

    ASSERT_TRUE(WaitUntil(
        [&] {
            log = e2e::Run({"dpkg", "--purge", "kvadrel"}, &status);
            return status == 0;
        },
        std::chrono::minutes(5)))
        << log;
    // The list comes from the package's own listing, read before installation. It has no
    // directories, so the package's two own ones are checked separately below.
    for (const QString& file : Files())
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString() << " is left behind";
    EXPECT_FALSE(QFileInfo::exists("/usr/share/kvadrel"));
    EXPECT_FALSE(QFileInfo::exists("/usr/" KV_INSTALL_MODULEDIR));
}

} // namespace
