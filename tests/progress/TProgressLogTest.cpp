// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/TProgressLog.h"

#include "ProgressFixtures.h"
#include "progress/RecordLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Runs TProgressLog against real files in a temporary folder that each test gets for itself. A
// test brings the file into some state, by appending through a log or by writing raw bytes, then
// loads it and compares the records, the bytes on disk and the warnings. Loading comes before
// appending, as it is the step that mends or sets aside what it finds. A second log on the same
// folder stands for the next start of the game. Logs share the fixture's list of warnings, so
// tests that count them per round clear it first.
class ProgressLog : public ::testing::Test {
protected:
    QString Folder() const { return FTemp.filePath(QStringLiteral("kvadrel")); }
    QString File() const { return Folder() + QStringLiteral("/progress.csv"); }

    // The callback holds a pointer to the fixture, so a log must not outlive the test that made
    // it.
    TProgressLog Log(const QString& folder) {
        return TProgressLog(folder, [this](const QString& line) { Warnings << line; });
    }
    TProgressLog Log() { return Log(Folder()); }

    // Opening for writing empties the file first, so the bytes replace what was there. A failed
    // assertion here leaves only this helper, and the test goes on.
    void Write(const QByteArray& bytes) const {
        QDir().mkpath(Folder());
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty, so this does not tell a missing file from an
    // empty one.
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList SetAside() const {
        return QDir(Folder()).entryList({QStringLiteral("progress.csv.damaged-*")}, QDir::Files);
    }

    QTemporaryDir FTemp;
    QStringList Warnings;
};

TEST_F(ProgressLog, KeepsWhatIsAppendedAcrossRunsAsAHeaderAndOneLinePerCheck) {
    const std::vector<TCheckRecord> checks = {Check(2, 1, 1, 0, 1, QPoint(19, 7)),
                                              Check(2, 2, 1, 3)};
    {
        TProgressLog log = Log();
        EXPECT_TRUE(log.Load().empty());
        for (const TCheckRecord& c : checks)
            log.Append(c);
    }
    EXPECT_EQ(Read(File()),
              RecordLine::Header() + RecordLine::Format(checks[0]) + RecordLine::Format(checks[1]));
    // A fresh log has nothing in memory, so these records can only come from the file.
    EXPECT_EQ(Log().Load(), checks);
    EXPECT_TRUE(Warnings.isEmpty()) << Warnings.join('\n').toStdString();
}

// A crash or a power cut in the middle of a write leaves at worst the last line torn, or a
// tail of zeros the file system had not filled yet: that line is dropped, the rest stays, and
// the next line appended starts a line of its own.
TEST_F(ProgressLog, ATornLastLineIsDroppedAndTheNextAppendStartsClean) {
    const QByteArray kept = RecordLine::Header() + RecordLine::Format(Check(2, 1, 1, 0, 1));
    // None of these tails ends in a newline, which is what marks a line as torn. The damaged files
    // of the next test all end in one.
    const QByteArray tails[] = {"2027-01-02T12:00", QByteArray(40, '\0'), "\r"};
    for (const QByteArray& tail : tails) {
        Write(kept + tail);
        TProgressLog log = Log();
        EXPECT_EQ(log.Load().size(), 1u);
        // Loading itself cuts the tail off, before anything is appended.
        EXPECT_EQ(Read(File()), kept) << "mended";
        log.Append(Check(3, 2, 1, 2));
        // Had the tail stayed, the new line would have run on from it and been lost with it.
        EXPECT_EQ(Log().Load().size(), 2u);
    }
    // Even the header alone may be torn.
    Write(RecordLine::Header().left(9));
    TProgressLog log = Log();
    EXPECT_TRUE(log.Load().empty());
    log.Append(Check(3, 2, 1, 2));
    // One record read back means that the header was written whole again before the line.
    EXPECT_EQ(Log().Load().size(), 1u);
    EXPECT_TRUE(Warnings.isEmpty()) << Warnings.join('\n').toStdString();
    EXPECT_TRUE(SetAside().isEmpty());
}

TEST_F(ProgressLog, ADamagedFileIsSetAsideWithOneLineAndANewOneStarted) {
    QByteArray noise(4096, '\0');
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator random(27);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    // The newline keeps the noise from passing for a torn last line.
    noise += '\n';
    const QByteArray good = RecordLine::Format(Check(2, 1, 1, 0, 1));
    const QByteArray damaged[] = {
        noise,
        "time,exercise\n" + good,                                          // another header
        RecordLine::Header() + good + "2027-01-02T12:00:00Z,1,9\n" + good, // a bad line within
        good,                                                              // no header
    };
    for (const QByteArray& bytes : damaged) {
        // Files set aside in earlier rounds are removed, so that exactly one can be expected
        // below.
        for (const QString& old : SetAside())
            QFile::remove(QDir(Folder()).filePath(old));
        Warnings.clear();
        Write(bytes);
        TProgressLog log = Log();
        EXPECT_TRUE(log.Load().empty());
        ASSERT_EQ(Warnings.size(), 1);
        EXPECT_TRUE(Warnings[0].contains(QStringLiteral("damaged"))) << Warnings[0].toStdString();
        EXPECT_FALSE(Warnings[0].contains('\n'));
        const QStringList aside = SetAside();
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(Read(QDir(Folder()).filePath(aside[0])), bytes) << "kept as it was";
        // The warning names the new file, so the old record can be found.
        EXPECT_TRUE(Warnings[0].contains(aside[0]));

        log.Append(Check(3, 1, 1, 0, 2));
        // Damage does not stop the keeping of records: the new file takes this check at once.
        EXPECT_TRUE(log.Kept());
        EXPECT_EQ(Log().Load().size(), 1u);
    }
}

// Wherever the record cannot be kept (its folder is a file, the folder cannot be made, the
// file is a device), the game is told nothing but that, once, and goes on.
TEST_F(ProgressLog, WhatCannotBeKeptIsSaidOnceAndNothingElseHappens) {
    QFile blocker(FTemp.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    const QString device = FTemp.filePath(QStringLiteral("device"));
    QDir().mkpath(device);
    // The device never comes to an end, so a log that read its file to the end without looking at
    // its kind would hang here.
    ASSERT_EQ(::symlink("/dev/zero", qPrintable(device + QStringLiteral("/progress.csv"))), 0);
    const QString folders[] = {blocker.fileName(), blocker.fileName() + QStringLiteral("/kvadrel"),
                               device};
    for (const QString& folder : folders) {
        Warnings.clear();
        TProgressLog log = Log(folder);
        // Four calls in a row can each run into the trouble, yet only one warning may come of
        // them.
        log.Load();
        log.Append(Check(2, 1, 1, 0, 1));
        log.Append(Check(2, 1, 1, 1));
        log.Clear();
        EXPECT_FALSE(log.Kept()) << folder.toStdString();
        ASSERT_EQ(Warnings.size(), 1) << folder.toStdString();
        EXPECT_TRUE(Warnings[0].startsWith(QStringLiteral("progress is not kept")))
            << Warnings[0].toStdString();
    }
    // The file standing where a folder was wanted must keep its contents.
    EXPECT_EQ(Read(blocker.fileName()), QByteArray("not a folder"));
}

// The disk fills in the middle of a line: it is said once, nothing more is tried, and the torn
// line is gone at the next start.
TEST_F(ProgressLog, AFullDiskStopsTheRecordAndTheNextStartMendsIt) {
    TProgressLog log = Log();
    log.Load();
    log.Append(Check(2, 1, 1, 0, 1));
    const qint64 before = QFileInfo(File()).size();
    // A file size limit fails writes past it as a full disk does.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    // The old limit is kept so that it can be put back; only the soft limit is lowered, as an
    // ordinary process may not raise a lowered hard one again.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Room for ten more bytes lets the next line begin but not end, so the write stops partway.
    const rlimit full{rlim_t(before + 10), limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    log.Append(Check(2, 1, 1, 0, 2, QPoint(3, 3)));
    log.Append(Check(2, 1, 1, 0, 3));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Limit and signal are both restored before the checks, since they hold for the whole process
    // and would spoil later writes.
    std::signal(SIGXFSZ, ignored);
    EXPECT_FALSE(log.Kept());
    ASSERT_EQ(Warnings.size(), 1);
    EXPECT_TRUE(Warnings[0].startsWith(QStringLiteral("progress is not kept")));
    EXPECT_EQ(QFileInfo(File()).size(), before + 10) << "a torn line";
    EXPECT_EQ(Log().Load().size(), 1u);
    // The next start cut off exactly the ten torn bytes, and the first record is whole.
    EXPECT_EQ(QFileInfo(File()).size(), before);
}

TEST_F(ProgressLog, AReadOnlyFolderStillShowsWhatItHolds) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes anywhere";
    {
        TProgressLog log = Log();
        log.Load();
        log.Append(Check(2, 1, 1, 0, 1, QPoint(19, 7)));
    }
    // Reading and entering the folder stay allowed and writing to it does not, so the old record
    // can be shown but no new one kept.
    ASSERT_TRUE(QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner));
    TProgressLog log = Log();
    EXPECT_EQ(log.Load().size(), 1u);
    log.Append(Check(3, 1, 1, 0, 2));
    EXPECT_EQ(Warnings.size(), 1);
    // Write permission returns so that the temporary folder can be removed; the one record found
    // next shows that the refused check left no trace.
    QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Log().Load().size(), 1u);
}

TEST_F(ProgressLog, ClearingLeavesAnEmptyRecordAndAnEmptyFolderKeepsNothingSilently) {
    TProgressLog log = Log();
    log.Load();
    log.Append(Check(2, 1, 1, 0, 1));
    log.Clear();
    // Clearing leaves the header, so the next load meets an ordinary file and not a damaged one.
    EXPECT_EQ(Read(File()), RecordLine::Header());
    EXPECT_TRUE(Log().Load().empty());

    TProgressLog none = Log(QString());
    none.Load();
    none.Append(Check(2, 1, 1, 0, 1));
    // Kept answers false here too, but without the warning that a folder which fails would bring.
    EXPECT_FALSE(none.Kept());
    EXPECT_TRUE(Warnings.isEmpty());
}

} // namespace
