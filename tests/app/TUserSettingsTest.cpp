// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TUserSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Settings in a scratch folder, their reports collected.
struct TScratchSettings {
    QTemporaryDir Dir;
    QString Path = Dir.filePath("Kvadrel/kvadrel.conf");
    QStringList Reports;
    TUserSettings Settings{Path, [this](const QString& line) { Reports << line; }};
};

TEST(UserSettings, AreTheFileQtNamesForTheGame) {
    EXPECT_EQ(TUserSettings::UserFilePath(), QSettings("Kvadrel", "kvadrel").fileName());
    EXPECT_EQ(TUserSettings().FilePath(), TUserSettings::UserFilePath());
}

TEST(UserSettings, ARegularFileOrNoneIsReadAndWrittenQuietly) {
    TScratchSettings s;
    EXPECT_EQ(s.Settings.ReadBool("Frog/Mute"), std::nullopt);
    s.Settings.WriteBool("Frog/Mute", true);
    s.Settings.WriteBool("Frog/ReadAloud", false);
    EXPECT_EQ(s.Settings.ReadBool("Frog/Mute"), true);
    EXPECT_EQ(s.Settings.ReadBool("Frog/ReadAloud"), false);
    EXPECT_EQ(QSettings(s.Path, QSettings::IniFormat).value("Frog/Mute").toBool(), true);
    EXPECT_TRUE(s.Reports.isEmpty());
}

// A FIFO would block both the read and the write for ever; a folder or a link to nothing are
// no file either. Each is left alone, and said once however often it is asked for.
TEST(UserSettings, WhatIsNoRegularFileIsIgnoredAndSaidOnce) {
    const struct {
        const char* Why;
        std::function<bool(const QString&)> Make;
    } cases[] = {
        {"a FIFO",
         [](const QString& path) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
        {"a folder", [](const QString& path) { return QDir().mkpath(path); }},
        {"a link to nothing",
         [](const QString& path) { return QFile::link(path + ".missing", path); }},
    };
    for (const auto& c : cases) {
        TScratchSettings s;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(s.Path).path()));
        ASSERT_TRUE(c.Make(s.Path)) << c.Why;
        EXPECT_EQ(s.Settings.ReadBool("Frog/Mute"), std::nullopt) << c.Why;
        s.Settings.WriteBool("Frog/Mute", true);
        s.Settings.WriteBool("Frog/ReadAloud", true);
        EXPECT_EQ(s.Settings.ReadBool("Frog/Mute"), std::nullopt) << c.Why;
        EXPECT_EQ(s.Reports,
                  QStringList(QStringLiteral("the settings file %1 is not a regular file; it is "
                                             "ignored")
                                  .arg(QDir::toNativeSeparators(s.Path))))
            << c.Why;
    }
}

// Its folder cannot be made, as when a file stands where the folder should: the choices go,
// and that is said once.
TEST(UserSettings, ChoicesThatCannotBeWrittenAreSaidLostOnce) {
    TScratchSettings s;
    {
        QFile blocker(QFileInfo(s.Path).path());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    s.Settings.WriteBool("Frog/Mute", true);
    s.Settings.WriteBool("Frog/ReadAloud", true);
    EXPECT_EQ(s.Reports, QStringList(QStringLiteral("cannot write the settings file %1; choices "
                                                    "are not remembered")
                                         .arg(QDir::toNativeSeparators(s.Path))));
}

} // namespace
