// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real actortool on libraries made by the writer.
#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the tool as a separate process and judges it by exit status, standard output and standard
// error. The fixture gives each test a temporary directory with a small sample library, which some
// tests overwrite with damaged data before they run the tool. The statuses checked are 0 for
// success, 1 for a library that fails in whole or in part and 2 for an unknown command. RunTool
// collects all three results in a TRun, and the tests compare them with values worked out from the
// same sample description.
struct TRun {
    int Status;
    QString Out;
    QString Err;
};

// Blocks until the tool exits, for at most 60 seconds. A timeout is recorded as a non-fatal
// failure, so the test still goes on to its own checks.
TRun RunTool(const QStringList& args) {
    QProcess process;
    process.start(KV_ACTORTOOL, args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class ActorToolTest : public ::testing::Test {
protected:
    // Three animations of five 64 x 64 frames. The third one gets a second sound number, so that
    // its line in the info output has a list to show ("1,2") where the others have a single "1".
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
    // Five lines of descriptor come before one line for each of the three animations, so the
    // animations start at lines[5].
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
    // 15 frame images and one contact sheet for each animation, 18 files in all.
    EXPECT_EQ(files.size(), 3 * 5 + 3);
    // The animation number in a file name counts from 1 and the frame number from 0, so
    // 002-Wave-003 is Animations[1].Frames[3].
    const QImage frame(QDir(out).filePath("002-Wave-003.png"));
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(64, 64));
    const QImage expected = SampleActor::Make(3, 5, 64).Animations[1].Frames[3].Image;
    const QVector<QRgb> palette = SampleActor::Palette();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int index = expected.pixelIndex(x, y);
            const QRgb colour = frame.pixel(x, y);
            // Transparent pixels are compared by alpha alone, and their colour is left open. The
            // others must be fully opaque, hence the forced alpha byte.
            if (index == SampleActor::Transparent)
                ASSERT_EQ(qAlpha(colour), 0) << x << "," << y;
            else
                ASSERT_EQ(colour, palette[index] | 0xFF000000u) << x << "," << y;
        }
    }
    const QImage sheet(QDir(out).filePath("003-Sad-sheet.png"));
    // A single row with a 4 pixel gap before, between and after the frames: 4 + 5 * 68 = 344 wide
    // and 72 high.
    EXPECT_EQ(sheet.size(), QSize(4 + 5 * 68, 4 + 68));
}

TEST_F(ActorToolTest, ANonLibraryFailsWithTheLibrarysMessage) {
    const TRun missing = RunTool({"info", FDir.filePath("none.aal")});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_TRUE(missing.Err.contains("none.aal: File not found")) << missing.Err.toStdString();
    // The tool's own executable serves as a file that exists but holds no actor library.
    const TRun notLibrary = RunTool({"export", KV_ACTORTOOL, FDir.filePath("x")});
    EXPECT_EQ(notLibrary.Status, 1);
    EXPECT_TRUE(notLibrary.Err.contains("File is not a valid actor library"));
    EXPECT_EQ(RunTool({"frobnicate"}).Status, 2);
}

// A library whose animations are each damaged in their own way: info lists every animation
// and names each one's own cause, before any frame count goes through the decoder.
TEST_F(ActorToolTest, InfoNamesTheCauseOfEveryDamagedAnimation) {
    TActorDescription actor = SampleActor::Make(1, 2, 8);
    const TAnimationDescription good = actor.Animations[0];
    const std::vector<uint8_t> encoded = TActorLibraryWriter::EncodeAnimation(good, 8, 8);
    const auto compressed = [](std::vector<uint8_t> data) {
        return TLzrw1KHCompressor().CompressStream(data);
    };
    // Patches the encoded bytes before compressing them, so the stream itself stays well formed
    // and only the decoded content is at fault. The patched range must lie inside encoded.
    const auto withBytes = [&](size_t at, std::vector<uint8_t> values) {
        std::vector<uint8_t> data = encoded;
        std::copy(values.begin(), values.end(), data.begin() + static_cast<ptrdiff_t>(at));
        return compressed(data);
    };
    // For two frames this is offset 10. The two cases that patch here must trip different checks:
    // 10, 9 the range of frame numbers and 101, 0 the sum of probabilities.
    constexpr size_t branches = 4 + 2 * 2 + 2; // frame count, sounds and durations of 2 frames
    std::vector<uint8_t> longer = encoded;
    longer.push_back(0);
    const std::vector<uint8_t> whole = compressed(encoded);
    // The first three streams fail in the decoder and the rest in the checks of what was decoded.
    // The count is little-endian: the good bytes 2, 0, 0, 0 become 257 when 1, 1 is written over
    // the first two.
    const struct {
        std::vector<uint8_t> Resource;
        const char* Cause;
    } faults[] = {
        {std::vector<uint8_t>(whole.begin(), whole.end() - 2), "ends inside a block"},
        {{0, 0, 0, 0, 0xFF, 0xFF}, "has a block longer than 32784 bytes"},
        {{0, 0, 0, 0, 5, 0, 0, 0x80, 0x00, 0x01, 0x03}, "has a block whose items break the format"},
        {compressed(longer), "decodes to more bytes than its frames hold"},
        {withBytes(0, {0}), "announces 0 frames, not 1 to 256"},
        {withBytes(0, {1, 1}), "announces 257 frames, not 1 to 256"},
        {withBytes(0, {3}), "holds fewer bytes than its frames need"},
        {withBytes(branches, {10, 9}), "has a branch or exit branch past its last frame"},
        {withBytes(branches, {101, 0}),
         "has a frame whose branch probabilities add up to more than 100"},
        {compressed({1}), "holds fewer bytes than its frames need"},
    };
    for (const auto& fault : faults) {
        TAnimationDescription animation;
        animation.Name = "Bad";
        animation.Resource = fault.Resource;
        actor.Animations.push_back(animation);
    }
    actor.Animations.push_back(good);
    // Its frames are good, so the only cause left to report is the resource. The number 999 lies
    // far from those of the other animations and can't be mistaken for a position.
    actor.Animations.back().ResourceId = 999;
    actor.Animations.back().Resource = std::vector<uint8_t>{}; // a resource with nothing in it
    TActorLibraryWriter::WriteFile(actor, FLibrary);

    const TRun run = RunTool({"info", FLibrary});
    EXPECT_EQ(run.Status, 1);
    const QStringList errors = run.Err.split('\n', Qt::SkipEmptyParts);
    // Has to be fatal, because the loop below indexes errors by fault.
    ASSERT_EQ(errors.size(), std::size(faults) + 1) << run.Err.toStdString();
    for (size_t i = 0; i < std::size(faults); ++i) {
        // The undamaged animation is number 1, so fault 0 is animation 2. The marker %1 stands
        // twice in the text and one arg call fills both, which gives "animation 2: resource 2 ends
        // inside a block".
        const QString expected =
            QString("actortool: animation %1: resource %1 %2").arg(i + 2).arg(faults[i].Cause);
        EXPECT_EQ(errors[static_cast<qsizetype>(i)], expected);
    }
    EXPECT_EQ(
        errors.last(),
        QString("actortool: animation %1: resource 999 is missing").arg(std::size(faults) + 2));
    EXPECT_EQ(run.Out.split('\n', Qt::SkipEmptyParts).size(), 5 + 1 + std::size(faults) + 1)
        << "every animation has its line";
}

TEST_F(ActorToolTest, ARefusedLibraryIsReportedWithItsCause) {
    TActorDescription actor = SampleActor::Make(1, 1, 8);
    actor.Width = actor.Height = 65535;
    // A four-byte header and one empty block. Giving the resource directly keeps the frame size in
    // the descriptor independent of the sample's 8 x 8 image.
    actor.Animations[0].Resource = std::vector<uint8_t>{0, 0, 0, 0, 3, 0, 0, 0, 0};
    TActorLibraryWriter::WriteFile(actor, FLibrary);
    for (const QStringList& args :
         {QStringList{"info", FLibrary}, QStringList{"export", FLibrary, FDir.filePath("out")}}) {
        const TRun run = RunTool(args);
        EXPECT_EQ(run.Status, 1);
        // Compares the whole error output, so a further message from either command would fail the
        // test.
        EXPECT_EQ(run.Err, "actortool: " + FLibrary +
                               ": File is not a valid actor library (the frame size 65535 x 65535 "
                               "is beyond 2048 x 2048)\n");
    }
}

} // namespace
