// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a character manifest into the writer's description, and the errors a person making
// a character meets: each must name the manifest line that is wrong.
#include "EManifestError.h"
#include "TActorManifest.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Writes small manifests to disk, reads them with TActorManifest and checks either the
// TActorDescription that comes back or the text of the EManifestError thrown. SetUp first fills a
// temporary folder with a palette, pictures and sounds, some of them wrong on purpose; Read puts
// the manifest beside them, so the bare file names in its text lead there. Error wraps Read and
// turns the outcome into a string for the table of faulty manifests. These colours go into both
// the palette and the pictures, which lets a pixel be followed to its palette index.
const QRgb Key = qRgb(255, 0, 255);
const QRgb Ink = qRgb(0, 0, 0);
const QRgb Leaf = qRgb(0, 160, 0);

// The first four lines of every manifest here; frames follow from line 5.
const QString Head = "size 4 4\npalette palette.png\nsound beep ok.wav\nanimation A\n";

class ActorManifest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // One pixel for each palette entry, left to right: Key is 0, Ink 1, and Leaf both 2 and 3.
        // The double entry is what lets a test tell a search by colour from an index that was
        // kept.
        QImage palette(4, 1, QImage::Format_RGB32);
        palette.setPixel(0, 0, Key);
        palette.setPixel(1, 0, Ink);
        palette.setPixel(2, 0, Leaf);
        palette.setPixel(3, 0, Leaf);
        palette.save(Path("palette.png"));

        QImage indexed(4, 4, QImage::Format_Indexed8);
        indexed.setColorTable({qRgba(255, 0, 255, 0), Ink, Leaf, Leaf});
        // Index 3 is the second Leaf; a reader that went by colour would turn it into 2.
        indexed.fill(3);
        indexed.save(Path("indexed.png"));

        QImage argb(4, 4, QImage::Format_ARGB32);
        argb.fill(Qt::transparent);
        argb.setPixel(1, 2, Leaf);
        argb.setPixel(2, 2, Ink);
        argb.save(Path("argb.png"));

        // Copied from a good picture so that one pixel alone is at fault. 200, 10, 10 is #c80a0a
        // in hexadecimal, the form the error must show.
        QImage foreign = argb.copy();
        foreign.setPixel(3, 1, qRgb(200, 10, 10));
        foreign.save(Path("foreign.png"));
        QImage seeThrough = argb.copy();
        // The colour is Leaf, which the palette has, so only the alpha of 100, neither 0 nor 255,
        // can be the reason for refusal.
        seeThrough.setPixel(0, 3, qRgba(0, 160, 0, 100));
        seeThrough.save(Path("seethrough.png"));
        // Only its size matters: one pixel wider than the manifest's 4 × 4.
        QImage(5, 4, QImage::Format_ARGB32).save(Path("big.png"));

        // The length 16 must be given, as the text holds zero bytes and would otherwise end at the
        // first. With the 28 zeros the file has 44 bytes, and the size field says 0x24 = 36, which
        // is 44 less the first 8.
        Write("ok.wav", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(28, '\0'));
        Write("bad.wav", "not a sound at all");
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        // ASSERT_TRUE returns without a value, so Write has to be void; a failure leaves Write but
        // not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TActorDescription Read(const QString& text) const {
        // WriteOnly empties the file first, so nothing of an earlier case is left when the next
        // one is written under the same name.
        Write("m.manifest", text.toUtf8());
        return TActorManifest::Read(Path("m.manifest"));
    }

    std::string Error(const QString& text) const {
        try {
            Read(text);
        } catch (const EManifestError& error) {
            return error.what();
        }
        // Holds none of the fragments the table looks for, so a faulty manifest that is accepted
        // fails its case. Exceptions of other types are not caught and fail the test as well.
        return "no error";
    }

    QTemporaryDir FDir;
};

TEST_F(ActorManifest, ReadsAnimationsFramesBranchesSoundsAndFollowUps) {
    const TActorDescription actor = Read("# a comment line\n"
                                         "size 4 4\n"
                                         "palette palette.png\n"
                                         "transparent 0\n"
                                         "sound beep ok.wav\n"
                                         "animation First\n"
                                         "categories 6 33\n"
                                         "endmode 1\n"
                                         "followup Second   # named before it exists\n"
                                         "frame indexed.png 7 sound=beep branch=30:1 "
                                         "branch=20:0 exit=1\n"
                                         "frame argb.png 0\n"
                                         "animation Second\n"
                                         "frame indexed.png 12\n");
    EXPECT_EQ(actor.Width, 4);
    EXPECT_EQ(actor.Palette, (QVector<QRgb>{Key, Ink, Leaf, Leaf}));
    ASSERT_EQ(actor.Sounds.size(), 1u);
    EXPECT_TRUE(actor.Sounds.at(1).startsWith("RIFF"));
    ASSERT_EQ(actor.Animations.size(), 2u);

    const TAnimationDescription& first = actor.Animations[0];
    EXPECT_EQ(first.Name, "First");
    EXPECT_EQ(first.Categories, (std::set<uint8_t>{6, 33}));
    EXPECT_EQ(first.EndMode, 1);
    // Animations are numbered from 1 in a follow-up: Second is 2, though it stands at
    // Animations[1]. Sounds count from 1 too, but frames from 0.
    EXPECT_EQ(first.FollowUp, 2);
    ASSERT_EQ(first.Frames.size(), 2u);
    const TFrameDescription& frame = first.Frames[0];
    EXPECT_EQ(frame.Duration, 7);
    EXPECT_EQ(frame.Sound, 1);
    ASSERT_EQ(frame.Branches.size(), 2u);
    // Branches keep the order of the line: 30:1, probability 30 to frame 1, was written before
    // 20:0.
    EXPECT_EQ(frame.Branches[0].Probability, 30);
    EXPECT_EQ(frame.Branches[0].Target, 1);
    EXPECT_EQ(frame.ExitBranch, std::optional<uint8_t>(1));
    EXPECT_EQ(first.Frames[1].Duration, 0);
    // A frame without exit= has no value at all, which is not the same as an exit to frame 0.
    EXPECT_FALSE(first.Frames[1].ExitBranch);
}

TEST_F(ActorManifest, MapsColoursToPaletteIndicesAndKeepsAnIndexedFramesOwnChoice) {
    // Head has no "transparent" line, so this also shows that the transparent index is 0 when none
    // is named.
    const TActorDescription actor = Read(Head + "frame argb.png 5\nframe indexed.png 5\n");
    const QImage& fromArgb = actor.Animations[0].Frames[0].Image;
    EXPECT_EQ(fromArgb.pixelIndex(0, 0), 0); // fully transparent: the transparent index
    EXPECT_EQ(fromArgb.pixelIndex(1, 2), 2); // the first entry with that colour
    EXPECT_EQ(fromArgb.pixelIndex(2, 2), 1);
    // Entry 3 has the same colour as entry 2; an indexed frame that uses 3 keeps 3.
    EXPECT_EQ(actor.Animations[0].Frames[1].Image.pixelIndex(0, 0), 3);
}

TEST_F(ActorManifest, ErrorsNameTheLineAndWhatIsWrong) {
    const struct {
        QString Text;
        const char* Where;
        const char* What;
    } cases[] = {
        {Head + "frame missing.png 5\n",
         "m.manifest:5:", "cannot read the frame picture missing.png"},
        {Head + "frame indexed.png 5\nframe big.png 5\n", "m.manifest:6:", "is 5 × 4, not 4 × 4"},
        {Head + "frame foreign.png 5\n",
         "m.manifest:5:", "#c80a0a at (3, 1) of foreign.png is not in the palette"},
        {Head + "frame seethrough.png 5\n", "m.manifest:5:", "half transparent"},
        {Head + "frame indexed.png 5 branch=50:2\nframe indexed.png 5\n",
         "m.manifest:5:", "branch to frame 2, but animation A has frames 0 to 1"},
        {Head + "frame indexed.png 5\nframe indexed.png 5 exit=7\n",
         "m.manifest:6:", "exit to frame 7"},
        {Head + "frame indexed.png 5 branch=60:0 branch=50:0\n", "m.manifest:5:", "add up to 110"},
        {Head + "frame indexed.png 5 sound=honk\n", "m.manifest:5:", "sound honk is not declared"},
        {Head + "followup Nobody\nframe indexed.png 5\n", "m.manifest:5:", "follow-up Nobody"},
        {Head + "frame indexed.png 300\n", "m.manifest:5:", "duration \"300\""},
        {Head + "categories 80\n", "m.manifest:5:", "category \"80\""},
        {Head + "animation B\nframe indexed.png 5\n", "m.manifest:4:", "animation A has no frame"},
        {"size 4 4\npalette palette.png\nsound bad bad.wav\n",
         "m.manifest:3:", "not a RIFF WAVE file"},
        {"size 4 4\npalette palette.png\nframe indexed.png 5\n",
         "m.manifest:3:", "no animation line comes before"},
        {Head + "frame indexed.png 5\nwobble 3\n", "m.manifest:6:", "unknown keyword \"wobble\""},
    };
    for (const auto& c : cases) {
        const std::string error = Error(c.Text);
        // Place and reason are looked for separately, so the wording around them may change.
        EXPECT_THAT(error, HasSubstr(c.Where)) << c.Text.toStdString();
        EXPECT_THAT(error, HasSubstr(c.What)) << c.Text.toStdString();
    }
}

} // namespace
