// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An installed prefix in a scratch folder (anywhere, as a moved prefix would be): PREFIX/bin for
// the program, PREFIX/share/kvadrel for its data, with the data file in either place or both.
struct TPrefix {
    QTemporaryDir Root;
    QString Bin = Root.filePath("bin");
    QString Share = Root.filePath("share/kvadrel");

    TPrefix(bool beside, bool installed) {
        QDir().mkpath(Bin);
        QDir().mkpath(Share);
        if (beside)
            Touch(Bin + "/bg.dat");
        if (installed)
            Touch(Share + "/bg.dat");
    }
    static void Touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

struct TLookupCase {
    const char* Name;
    bool Beside;
    bool Installed;
    bool WantsInstalled;
};

class DataFileLookup : public ::testing::TestWithParam<TLookupCase> {};

TEST_P(DataFileLookup, PrefersTheFileBesideTheProgramThenTheDataFolder) {
    const TLookupCase& c = GetParam();
    TPrefix prefix(c.Beside, c.Installed);
    const QString want = (c.WantsInstalled ? prefix.Share : prefix.Bin) + "/bg.dat";
    EXPECT_EQ(DataFilePath("bg.dat", prefix.Bin), want);
}

// Neither: the place looked at first, which the error report then names.
INSTANTIATE_TEST_SUITE_P(Cases, DataFileLookup,
                         ::testing::Values(TLookupCase{"BesideOnly", true, false, false},
                                           TLookupCase{"InstalledOnly", false, true, true},
                                           TLookupCase{"Both", true, true, false},
                                           TLookupCase{"Neither", false, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Only what is a regular file, or leads to one, opens; a FIFO with no writer would block a plain
// open for ever, so that case returning at all is half of what it checks.
TEST(OpenDataFile, OpensRegularFilesOnlyAndNeverWaits) {
    QTemporaryDir dir;
    const QString regular = dir.filePath("regular");
    const QString fifo = dir.filePath("fifo");
    {
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(regular, dir.filePath("to-regular")));
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("to-fifo")));
    struct Case {
        const char* Name;
        bool Opens;
        const char* Why;
    } const cases[] = {
        {"regular", true, ""},
        {"to-regular", true, ""},
        {"fifo", false, "It is not a regular file."},
        {"to-fifo", false, "It is not a regular file."},
        {".", false, "It is not a regular file."},
        {"missing", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        QFile file(dir.filePath(c.Name));
        QString why;
        EXPECT_EQ(OpenDataFile(file, why), c.Opens) << c.Name;
        EXPECT_EQ(why, QString(c.Why)) << c.Name;
        EXPECT_EQ(file.isOpen(), c.Opens) << c.Name;
        if (c.Opens)
            EXPECT_EQ(file.readAll(), QByteArray("BM")) << c.Name;
    }
}

} // namespace
