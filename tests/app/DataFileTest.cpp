// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
