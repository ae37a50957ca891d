// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TAssistantActor.h"

#include "actor/EActorError.h"
#include "actor/Lzrw1KH.h"
#include "actorwriter/TActorLibraryWriter.h"
#include "actorwriter/TPeDllBuilder.h"
#include "actorwriter/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Small actor libraries are written to a temporary folder, opened through one TAssistantActor and
// compared with the description they were written from. The helpers build that description in
// memory, the fixture writes it out and counts the open and close notifications, and the tests
// then ask for sizes, names, categories and resources. Invalid libraries come about in two ways:
// by changing the description or the writer's options before writing, or by overwriting bytes of a
// good file. In both cases the test compares the message and its separate cause word for word.
TFrameDescription Frame(int width, int height, uint8_t value) {
    TFrameDescription frame;
    // The cast comes before the multiplication, so the product is formed as size_t and not as int.
    frame.Pixels.assign(static_cast<size_t>(width) * height, value);
    return frame;
}

// Frame i is filled with the value i, so the three frames of Hop hold 0, 1 and 2 and can be told
// apart once encoded. The 4 x 3 size has to agree with the Width and Height that SmallActor sets.
TAnimationDescription Animation(const QByteArray& name, std::set<uint8_t> categories,
                                int frames = 1) {
    TAnimationDescription animation;
    animation.Name = name;
    animation.Categories = std::move(categories);
    for (int i = 0; i < frames; ++i)
        animation.Frames.push_back(Frame(4, 3, static_cast<uint8_t>(i)));
    return animation;
}

// Five animations; category 20 holds numbers 2, 4 and 5.
TActorDescription SmallActor() {
    TActorDescription actor;
    actor.Width = 4;
    actor.Height = 3;
    actor.TransparentIndex = 7;
    // The red part alone makes the 256 entries distinct. Entry 2 is (2, 253, 1), which the test of
    // a shortened palette relies on.
    for (int i = 0; i < 256; ++i)
        actor.Palette.push_back(qRgb(i, 255 - i, i / 2));
    // Animations are numbered from 1 in this order: Idle 1, Wave 2, Sad 3, WAVE 4, Hop 5. Two
    // names differ only in letter case, so that a lookup by name has two candidates.
    actor.Animations = {Animation("Idle", {33, 60}), Animation("Wave", {20, 0, 78}),
                        Animation("Sad", {7}), Animation("WAVE", {20}),
                        Animation("Hop", {20, 79}, 3)};
    // Index 1 here is animation number 2, while the follow-up on the next line is itself a number
    // counted from 1.
    actor.Animations[1].EndMode = 1;
    actor.Animations[1].FollowUp = 3;
    // An id unlike the animation's number, 5, shows whether a lookup goes by ResourceId or by
    // position.
    actor.Animations[4].ResourceId = 300;
    actor.Animations[4].Frames[0].Sound = 1;
    const std::vector<int16_t> samples = {0, 1000, -1000, 0};
    // The map key is the sound's number and matches the Sound set on Hop's first frame.
    actor.Sounds[1] = MakeWaveFile(samples, 8000);
    return actor;
}

// GoogleTest builds a new fixture for each test, so both counters start at 0 and no library is
// open. FActor is declared after FDir and is therefore destroyed before the folder is removed.
class TAssistantActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FActor.OnOpen = [this](TAssistantActor* sender) {
            EXPECT_EQ(sender, &FActor);
            ++FOpened;
        };
        FActor.OnClose = [this](TAssistantActor* sender) {
            EXPECT_EQ(sender, &FActor);
            EXPECT_FALSE(sender->IsEmpty()) << "OnClose comes before anything is freed";
            ++FClosed;
        };
    }

    // Returns the path so that the call can stand inside SetLibraryName. A second call with the
    // same name writes to the same path.
    QString Write(const QString& name, const TActorDescription& actor,
                  const TLibraryOptions& options = {}) {
        const QString path = FDir.filePath(name);
        TActorLibraryWriter::WriteFile(actor, path, options);
        return path;
    }

    // When nothing is thrown the word "opened" comes back, so a comparison with an error text
    // fails readably.
    QString ErrorOpening(const QString& path) {
        try {
            FActor.SetLibraryName(path);
        } catch (const EActorError& error) {
            return error.Message();
        }
        return "opened";
    }

    QTemporaryDir FDir;
    TAssistantActor FActor;
    int FOpened = 0;
    int FClosed = 0;
};

TEST_F(TAssistantActorTest, OpensWithTheDescriptorAndResourcesOfTheLibrary) {
    const TActorDescription description = SmallActor();
    FActor.SetLibraryName(Write("small.aal", description));

    ASSERT_FALSE(FActor.IsEmpty());
    EXPECT_EQ(FOpened, 1);
    EXPECT_EQ(FActor.ActorWidth(), 4);
    EXPECT_EQ(FActor.ActorHeight(), 3);
    EXPECT_EQ(FActor.TransparentIndex(), 7);
    EXPECT_EQ(FActor.AnimationCount(), 5);
    ASSERT_NE(FActor.Info(), nullptr);
    EXPECT_EQ(FActor.Info()->Mark.Value(), 200);
    EXPECT_EQ(FActor.Palette(), description.Palette);

    const TAnimationInfo* wave = FActor.AnimationInfo(2);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->NameBytes(), "Wave");
    // SmallActor sets no id for Wave, and the id then equals the animation's number.
    EXPECT_EQ(wave->ResourceId.Value(), 2);
    EXPECT_EQ(wave->EndMode, 1);
    EXPECT_EQ(wave->FollowUp.Value(), 3);
    EXPECT_TRUE(wave->Categories.Contains(20));
    EXPECT_FALSE(wave->Categories.Contains(21));
    // 0 and 6 lie just outside the valid numbers 1 to 5 and give null.
    EXPECT_EQ(FActor.AnimationInfo(0), nullptr);
    EXPECT_EQ(FActor.AnimationInfo(6), nullptr);
    EXPECT_EQ(FActor.CategoryCount(20), 3);
    EXPECT_EQ(FActor.CategoryCount(0), 1);

    // The engine's view: the animation resources by ResourceId and the sounds by number.
    const uint16_t hopResource = FActor.AnimationInfo(5)->ResourceId.Value();
    EXPECT_EQ(hopResource, 300);
    // The stored resource is compressed, so it is unpacked first and then compared with a fresh
    // encoding of the same animation. Comparing the unpacked bytes keeps the test independent of
    // how the packer chose its matches.
    TByteReader resource(FActor.Module()->AnimationResource(hopResource));
    std::vector<uint8_t> decoded;
    ASSERT_EQ(DecompressStream(resource, decoded), drOk);
    EXPECT_EQ(decoded, TActorLibraryWriter::EncodeAnimation(description.Animations[4], 4, 3));
    const std::span<const uint8_t> sound = FActor.Module()->SoundResource(1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sound.data()), sound.size()),
              description.Sounds.at(1));
    // An unknown sound number gives an empty span, not an exception.
    EXPECT_TRUE(FActor.Module()->SoundResource(2).empty());
    EXPECT_TRUE(FActor.Module()->Image().FindResource("wave", 1).size() == sound.size());
}

TEST_F(TAssistantActorTest, FindsTheHighestAnimationOfAName) {
    FActor.SetLibraryName(Write("small.aal", SmallActor()));
    // The comparison ignores letter case, so both 2 and 4 match and the higher number wins.
    EXPECT_EQ(FActor.IndexOfAnimation("wave"), 4);
    EXPECT_EQ(FActor.IndexOfAnimation("IDLE"), 1);
    EXPECT_EQ(FActor.IndexOfAnimation("Hop"), 5);
    // A mere prefix of Hop is no match; 0 means that nothing was found.
    EXPECT_EQ(FActor.IndexOfAnimation("Ho"), 0);
    EXPECT_EQ(FActor.IndexOfAnimation(""), 0);
}

TEST_F(TAssistantActorTest, FindsTheNthMemberOfACategory) {
    FActor.SetLibraryName(Write("small.aal", SmallActor()));
    // Category 20 has the members 2, 4 and 5. An N up to the count picks directly; a larger one is
    // reduced to its remainder: 4 and 5 leave 1 and 2, giving animations 2 and 4. A remainder of 0
    // stands for the first member, so 6 gives 2 and not 5, and 9 in category 7 gives 3. An N of 0
    // finds nothing even in category 78, which Wave belongs to, and category 79 answers 0 although
    // Hop was given it.
    const struct {
        uint8_t Category;
        uint16_t N;
        uint16_t Expected;
    } cases[] = {
        {20, 1, 2}, {20, 2, 4}, {20, 3, 5}, {20, 4, 2}, {20, 5, 4}, {20, 6, 2},
        {7, 1, 3},  {7, 9, 3},  {8, 1, 0},  {0, 0, 0},  {78, 0, 0}, {79, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FActor.FindAnimation(c.Category, c.N), c.Expected)
            << "category " << int(c.Category) << ", n " << c.N;
}

TEST_F(TAssistantActorTest, RandomPickIsUniformOverTheCategory) {
    FActor.SetLibraryName(Write("small.aal", SmallActor()));
    std::map<uint16_t, int> picks;
    // Each of the three members is expected 10000 times. The standard deviation is the root of
    // 30000 x 1/3 x 2/3, about 82, so a tolerance of 500 makes a chance failure very unlikely.
    constexpr int draws = 30000;
    for (int i = 0; i < draws; ++i)
        ++picks[FActor.FindAnimation(20)];
    // Checked before the loop, because picks[number] would itself insert a member that was never
    // drawn. It also rules out a draw of 0 or of a number outside the category.
    ASSERT_THAT(picks, ::testing::SizeIs(3));
    for (const uint16_t number : {2, 4, 5}) // six standard deviations either way
        EXPECT_NEAR(picks[number], draws / 3, 500) << number;
}

TEST_F(TAssistantActorTest, LookupsAnswerNothingWhileClosed) {
    FActor.SetLibraryName(Write("small.aal", SmallActor()));
    // An empty name closes the library: one close notification, no further open, and the lookups
    // below fall back to null, 0 or empty.
    FActor.SetLibraryName("");
    EXPECT_EQ(FClosed, 1);
    EXPECT_EQ(FOpened, 1);
    EXPECT_TRUE(FActor.IsEmpty());
    EXPECT_EQ(FActor.LibraryName(), "");
    EXPECT_EQ(FActor.Module(), nullptr);
    EXPECT_EQ(FActor.Info(), nullptr);
    EXPECT_EQ(FActor.AnimationCount(), 0);
    EXPECT_EQ(FActor.ActorWidth(), 0);
    EXPECT_EQ(FActor.ActorHeight(), 0);
    EXPECT_EQ(FActor.TransparentIndex(), 0);
    EXPECT_TRUE(FActor.Palette().isEmpty());
    EXPECT_EQ(FActor.AnimationInfo(1), nullptr);
    EXPECT_EQ(FActor.FindAnimation(20, 1), 0);
    EXPECT_EQ(FActor.IndexOfAnimation("Idle"), 0);
    FActor.Close(); // nothing open: no second notification
    EXPECT_EQ(FClosed, 1);
}

TEST_F(TAssistantActorTest, SameNameInOtherLetterCaseKeepsTheLibraryOpen) {
    const QString path = Write("small.aal", SmallActor());
    FActor.SetLibraryName(path);
    // Only the extension changes case. Where file names are case-sensitive no such file exists, so
    // an attempt to reopen would throw; the name reported afterwards is still the first spelling.
    FActor.SetLibraryName(path.left(path.size() - 3) + "AAL");
    EXPECT_EQ(FOpened, 1);
    EXPECT_EQ(FClosed, 0);
    EXPECT_EQ(FActor.LibraryName(), path);
    FActor.Open(); // already open: nothing happens
    EXPECT_EQ(FOpened, 1);
}

TEST_F(TAssistantActorTest, AnotherNameClosesThenOpens) {
    FActor.SetLibraryName(Write("a.aal", SmallActor()));
    TActorDescription other = SmallActor();
    // Idle and Wave remain, so the count tells the two libraries apart. Wave's follow-up of 3 now
    // points past the last animation, and the library is still expected to open.
    other.Animations.resize(2);
    FActor.SetLibraryName(Write("b.aal", other));
    EXPECT_EQ(FClosed, 1);
    EXPECT_EQ(FOpened, 2);
    EXPECT_EQ(FActor.AnimationCount(), 2);
}

// Spoil changes the description, the writer's options or both before the file is written. Cause is
// the exact text expected from EActorError::Cause, while Why only labels a failure.
struct TBadLibrary {
    const char* Why;
    std::function<void(TActorDescription&, TLibraryOptions&)> Spoil;
    const char* Cause;
};

// Frames that are only raw resources, so that the frame size is free.
void FramesOfSize(TActorDescription& actor, uint16_t width, uint16_t height) {
    actor.Width = width;
    actor.Height = height;
    // The pixels stay at 4 x 3 values and no longer fit the new size, so each animation gets four
    // ready bytes as its resource.
    for (TAnimationDescription& animation : actor.Animations)
        animation.Resource = std::vector<uint8_t>{0, 0, 0, 0};
}

TEST_F(TAssistantActorTest, RejectsEveryKindOfInvalidLibraryAndKeepsTheCause) {
    // Several cases sit right beside a limit: a mark of 199, a width of 2049, 257 palette entries.
    // The function code is passed with an explicit length because it contains zero bytes, at which
    // a plain C string would end. RecordAddress is an absolute address, which is why one case adds
    // ImageBase to its offset.
    const TBadLibrary cases[] = {
        {"no GetActorInfo", [](auto&, auto& o) { o.ExportName = "GetActorData"; },
         "no export GetActorInfo"},
        {"other code in GetActorInfo",
         [](auto&, auto& o) { o.FunctionCode = QByteArray("\x55\x8B\xEC\x5D\xC3", 5); },
         "GetActorInfo is other code than mov eax, imm32; ret"},
        {"mov without ret",
         [](auto&, auto& o) { o.FunctionCode = QByteArray("\xB8\0\0\0\x10\x90", 6); },
         "GetActorInfo is other code than mov eax, imm32; ret"},
        {"null record", [](auto&, auto& o) { o.RecordAddress = 0; },
         "the descriptor or its animation records lie outside the image"},
        {"record outside the image",
         [](auto&, auto& o) { o.RecordAddress = TPeDllBuilder::ImageBase + 0x7FFF0000u; },
         "the descriptor or its animation records lie outside the image"},
        {"record below the image base", [](auto&, auto& o) { o.RecordAddress = 0x1000; },
         "the descriptor or its animation records lie outside the image"},
        {"animation records past the image", [](auto&, auto& o) { o.AnimationCount = 60000; },
         "the descriptor or its animation records lie outside the image"},
        {"mark is not 200", [](auto&, auto& o) { o.Mark = 199; }, "the mark is 199, not 200"},
        {"no animations", [](auto& a, auto&) { a.Animations.clear(); }, "it has no animations"},
        {"frames wider than any screen", [](auto& a, auto&) { FramesOfSize(a, 2049, 3); },
         "the frame size 2049 x 3 is beyond 2048 x 2048"},
        {"the frame size of the bomb", [](auto& a, auto&) { FramesOfSize(a, 65535, 65535); },
         "the frame size 65535 x 65535 is beyond 2048 x 2048"},
        {"palette of 257 entries", [](auto&, auto& o) { o.PaletteEntries = 257; },
         "the palette has 257 entries, more than 256"},
        {"palette of another version", [](auto&, auto& o) { o.PaletteVersion = 0x200; },
         "the palette's version is 0x200, not 0x300"},
    };
    for (const TBadLibrary& bad : cases) {
        // Each round starts from an open library, since the checks below also cover what happens
        // to the previous one. The same name can be used again because a failed open leaves the
        // library name empty.
        FActor.SetLibraryName(Write("good.aal", SmallActor()));
        TActorDescription actor = SmallActor();
        TLibraryOptions options;
        bad.Spoil(actor, options);
        const QString path = Write("bad.aal", actor, options);
        // Taken after the good library has opened, so any further notification would come from the
        // bad one.
        const int opened = FOpened;
        // Stays empty if nothing is thrown, and the comparison after the try block then fails.
        QString cause;
        try {
            FActor.SetLibraryName(path);
        } catch (const EActorError& error) {
            EXPECT_EQ(error.Message(), path + "\r\nFile is not a valid actor library") << bad.Why;
            cause = error.Cause();
        }
        EXPECT_EQ(cause, bad.Cause) << bad.Why;
        EXPECT_EQ(FOpened, opened) << bad.Why;
        EXPECT_TRUE(FActor.IsEmpty()) << bad.Why << ": the previous library stays closed";
        EXPECT_EQ(FActor.LibraryName(), "") << bad.Why;
    }
}

TEST_F(TAssistantActorTest, TheLargestFramesAndTheRecordsPaletteCountAreTaken) {
    TActorDescription actor = SmallActor();
    // 2048 is the largest size accepted, the counterpart of the rejected 2049.
    FramesOfSize(actor, 2048, 2048);
    TLibraryOptions options;
    // With a count of 3 only entries 0 to 2 are taken over. The palette still has 256 entries, the
    // rest of them black.
    options.PaletteEntries = 3;
    FActor.SetLibraryName(Write("large.aal", actor, options));
    EXPECT_EQ(FActor.ActorWidth(), 2048);
    ASSERT_EQ(FActor.Palette().size(), 256);
    EXPECT_EQ(FActor.Palette()[2], qRgb(2, 253, 1));
    EXPECT_EQ(FActor.Palette()[3], qRgb(0, 0, 0)) << "past the record's count";
    EXPECT_EQ(FActor.Palette()[255], qRgb(0, 0, 0));
}

// Byte-level damage to a good library, at the places the reader leans on.
TEST_F(TAssistantActorTest, DamagedHeadersMakeNoLibrary) {
    const std::vector<uint8_t> good = TActorLibraryWriter::Write(SmallActor());
    // Each call starts from a fresh copy of the good file, so damage does not add up between
    // cases. The bytes must fit between the offset and the end, as std::copy does not enlarge the
    // vector.
    const auto damaged = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<ptrdiff_t>(at));
        return file;
    };
    constexpr size_t pe = 0x80;                // where the writer puts the PE header
    // 24 bytes are the PE signature and the file header, 224 the 32-bit optional header, so the
    // first section header starts at 376.
    constexpr size_t sections = pe + 24 + 224; // the first section header
    // Values are little-endian: F0 FF FF 7F at 0x3C moves the PE header to 0x7FFFFFF0. The file
    // cut to 100 bytes still holds that field, at 60, but ends before the header at 128. Within a
    // section header, offset 12 is the virtual address and offset 20 the position of the raw data;
    // the export directory's entry starts 96 bytes into the optional header.
    const struct {
        const char* Why;
        std::vector<uint8_t> File;
        const char* Cause;
    } cases[] = {
        {"cut after the DOS header", std::vector<uint8_t>(good.begin(), good.begin() + 100),
         "no PE header inside the file"},
        {"PE header outside the file", damaged(0x3C, {0xF0, 0xFF, 0xFF, 0x7F}),
         "no PE header inside the file"},
        {"not i386", damaged(pe + 4, {0x64, 0x86}), "the image is not for i386"},
        {"64-bit optional header", damaged(pe + 24, {0x0B, 0x02}),
         "the optional header is not that of a 32-bit image"},
        {"section data past the end", damaged(sections + 20, {0x00, 0x00, 0x00, 0x10}),
         "a section's data lies outside the file"},
        {"section beyond the image", damaged(sections + 12, {0x00, 0x00, 0x00, 0x70}),
         "a section lies outside the image's size"},
        {"export directory outside the image", damaged(pe + 24 + 96, {0, 0, 0, 0x40}),
         "no export GetActorInfo"},
        {"no export directory", damaged(pe + 24 + 96, {0, 0, 0, 0}), "no export GetActorInfo"},
    };
    for (const auto& c : cases) {
        const QString path = FDir.filePath("damaged.aal");
        QFile file(path);
        // The path is shared by all rounds and the sizes differ, so old contents must be cut off
        // first.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(c.File.data()),
                   static_cast<qint64>(c.File.size()));
        // Closing flushes the buffered bytes before the actor reads the file.
        file.close();
        try {
            FActor.SetLibraryName(path);
            ADD_FAILURE() << c.Why << ": opened";
        } catch (const EActorError& error) {
            EXPECT_EQ(error.Message(), path + "\r\nFile is not a valid actor library") << c.Why;
            EXPECT_EQ(error.Cause(), c.Cause) << c.Why;
        }
    }
}

TEST_F(TAssistantActorTest, RejectsFilesThatAreNoLibraries) {
    QFile text(FDir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The text begins with the DOS signature but its 19 bytes end before the field at 0x3C.
    text.write("MZ but nothing more");
    text.close();
    EXPECT_EQ(ErrorOpening(text.fileName()),
              text.fileName() + "\r\nFile is not a valid actor library");
    // A folder is no file, as the platform's test for a file has it.
    EXPECT_EQ(ErrorOpening(FDir.path()), FDir.path() + "\r\nFile not found");
    const QString missing = FDir.filePath("missing.aal");
    EXPECT_EQ(ErrorOpening(missing), missing + "\r\nFile not found");
    EXPECT_TRUE(FActor.IsEmpty());
    EXPECT_EQ(FOpened, 0);
}

TEST_F(TAssistantActorTest, TheMessageIsAlsoTheStandardText) {
    const QString missing = FDir.filePath("missing.aal");
    // EXPECT_THROW discards the exception, so the text is read from a second attempt, made with an
    // actor that has no callbacks.
    EXPECT_THROW(FActor.SetLibraryName(missing), std::runtime_error);
    try {
        TAssistantActor other;
        other.SetLibraryName(missing);
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), missing + "\r\nFile not found");
    }
}

} // namespace
