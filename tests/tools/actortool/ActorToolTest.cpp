// Runs the real actortool on libraries made by the writer.
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int Status;
    QString Out;
    QString Err;
};

TRun RunTool(const QStringList& args) {
    QProcess process;
    process.start(KV_ACTORTOOL, args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class ActorToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FLibrary = FDir.filePath("sample.aal");
        TActorDescription actor = SampleActor::Make(3, 5, 64);
        actor.Animations[2].Frames[3].Sound = 2;
        actor.Sounds[2] = actor.Sounds[1];
        TActorLibraryWriter::WriteFile(actor, FLibrary);
    }

    QTemporaryDir FDir;
    QString FLibrary;
};

TEST_F(ActorToolTest, InfoListsTheDescriptorAndEveryAnimation) {
    const TRun run = RunTool({"info", FLibrary});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains("frame size: 64 x 64"));
    EXPECT_TRUE(run.Out.contains("transparent index: 0"));
    EXPECT_TRUE(run.Out.contains("animations: 3"));
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8) << run.Out.toStdString();
    // number, name, resource, end mode, follow-up, frames, sounds, categories
    EXPECT_EQ(lines[5].simplified(), "1 Idle 1 0 0 5 1 33,60");
    EXPECT_EQ(lines[6].simplified(), "2 Wave 2 1 1 5 1 6");
    EXPECT_EQ(lines[7].simplified(), "3 Sad 3 2 0 5 1,2 7");
}

TEST_F(ActorToolTest, ExportWritesTransparentFramesAndContactSheets) {
    const QString out = FDir.filePath("frames");
    const TRun run = RunTool({"export", FLibrary, out});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QStringList files = QDir(out).entryList({"*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 3 * 5 + 3);
    const QImage frame(QDir(out).filePath("002-Wave-003.png"));
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(64, 64));
    const QImage expected = SampleActor::Make(3, 5, 64).Animations[1].Frames[3].Image;
    const QVector<QRgb> palette = SampleActor::Palette();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int index = expected.pixelIndex(x, y);
            const QRgb colour = frame.pixel(x, y);
            if (index == SampleActor::Transparent)
                ASSERT_EQ(qAlpha(colour), 0) << x << "," << y;
            else
                ASSERT_EQ(colour, palette[index] | 0xFF000000u) << x << "," << y;
        }
    }
    const QImage sheet(QDir(out).filePath("003-Sad-sheet.png"));
    EXPECT_EQ(sheet.size(), QSize(4 + 5 * 68, 4 + 68));
}

TEST_F(ActorToolTest, ANonLibraryFailsWithTheLibrarysMessage) {
    const TRun missing = RunTool({"info", FDir.filePath("none.aal")});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_TRUE(missing.Err.contains("none.aal: File not found")) << missing.Err.toStdString();
    const TRun notLibrary = RunTool({"export", KV_ACTORTOOL, FDir.filePath("x")});
    EXPECT_EQ(notLibrary.Status, 1);
    EXPECT_TRUE(notLibrary.Err.contains("File is not a valid actor library"));
    EXPECT_EQ(RunTool({"frobnicate"}).Status, 2);
}

} // namespace
