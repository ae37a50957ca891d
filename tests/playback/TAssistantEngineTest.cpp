// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TAssistantEngine.h"

#include "EngineFixture.h"
#include "actor/BitmapToRegion.h"
#include "actor/Lzrw1KH.h"
#include "actor/TAnimationData.h"
#include "actor/TByteReader.h"
#include "actorwriter/SampleActor.h"

#include <QFile>
#include <QPainter>
#include <gmock/gmock.h>
#include <random>

using namespace EngineFixture;
using ::testing::ElementsAre;

namespace {

using TEngineTimingTest = TEngineTest;

// A duration counts hundredths of a second at speed 100. Duration 7 is 70 ms there, 35 ms at 200
// and 7000 / 300 = 23 ms at 300, with the fraction dropped; duration 30 at speed 50 takes 600 ms.
TEST_F(TEngineTimingTest, AFrameStaysItsDurationTimesHundredOverSpeed) {
    const struct {
        uint8_t duration;
        uint16_t speed;
        int ms;
    } cases[] = {{7, 100, 70}, {7, 200, 35}, {7, 300, 23}, {30, 50, 600}};
    Open(Actor({Animation({{7}}), Animation({{30}})}));
    int play = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << int(c.duration) << " speed " << c.speed);
        Engine().SetSpeed(c.speed);
        // Each animation has a single frame, so the play consists of exactly one start, one frame
        // and one stop, and the last two entries enclose the frame's time.
        ASSERT_TRUE(Engine().LoadAnimation(c.duration == 7 ? 1 : 2));
        PlayToEnd();
        const std::vector<TEngineRecorder::TEntry> entries = FRecorder.Entries();
        // The frame's time runs from its showing to the end of the play; only the lower
        // bound is exact, the upper one allows for a busy machine.
        const auto shown = entries[entries.size() - 2];
        const auto end = entries.back();
        ASSERT_EQ(shown.Kind, 'F');
        ASSERT_EQ(end.Kind, 'E');
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(end.Time - shown.Time).count();
        // The cast drops fractions of a millisecond, so a wait of 22.9 ms counts as 22; hence the
        // 1 ms of slack.
        EXPECT_GE(ms, c.ms - 1);
        EXPECT_LT(ms, c.ms + 10000);
        ++play;
    }
    EXPECT_EQ(FRecorder.Starts(), play);
}

// Speed is a divisor in the frame time, so 0 needs a meaning of its own: the frame stays without
// limit, but a stop still ends it.
TEST_F(TEngineTimingTest, AtSpeedZeroAFrameStaysUntilStopped) {
    Open(Actor({Animation({{1}, {1}})}));
    Engine().SetSpeed(0);
    ASSERT_TRUE(Engine().LoadAnimation(1));
    Engine().SetPlaying(true);
    ASSERT_TRUE(FRecorder.WaitForFrames(1));
    // At speed 100 the first frame would last 10 ms, so 200 ms is ample for a second one to appear
    // if speed 0 were not kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(Engine().IsPlaying());
    EXPECT_EQ(FRecorder.Frames(), 1);
    Engine().SetPlaying(false);
    ASSERT_TRUE(FRecorder.WaitForStops(1));
    // Frame 0 is the one on show, yet the current frame is 1: the next frame is chosen while the
    // shown one still waits.
    EXPECT_EQ(Engine().CurrentFrame(), 1);
}

using TEnginePlayTest = TEngineTest;

// The fields of a frame are duration, branches, exit branch and sound. Frame 0 is shown with sound
// 1, frame 1 branches to 3, frame 3 is shown with sound 2, and the empty frame 4 ends the play.
// Frame 2 is never reached.
TEST_F(TEnginePlayTest, FramesOfDurationZeroAreNeverShownButTheirBranchesAreFollowed) {
    // 1 is never shown and sends the play to 3, past 2; the empty last frame ends the play as
    // soon as it is chosen, while 3 is still the current frame.
    Open(Actor({Animation({{1, {}, {}, 1}, {0, {{100, 3}}}, {1}, {1, {}, 1, 2}, {0}})}));
    ASSERT_TRUE(Engine().LoadAnimation(1));
    PlayToEnd();
    EXPECT_THAT(FRecorder.ShownFrames(0), ElementsAre(0, 3));
    EXPECT_THAT(FSound->Started(), ElementsAre(1, 2));
    EXPECT_TRUE(Engine().Finished());
    EXPECT_FALSE(Engine().IsPlaying());
    // Frame 3's exit branch names frame 1, and the engine moves there when the play finishes, so
    // that PlayExit can go on from it.
    EXPECT_EQ(Engine().CurrentFrame(), 1)
        << "after a finished play: where an exit part from frame 3 starts";
    EXPECT_EQ(FSound->Stops(), 0) << "a play that ends by itself lets its sound play out";
}

TEST_F(TEnginePlayTest, MuteStartsNoSoundButShowsTheSameFrames) {
    Open(Actor({Animation({{1, {}, {}, 1}, {1, {}, {}, 3}, {1}})}));
    for (const bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted" : "not muted");
        // The list of started sounds keeps those of the earlier round, so only what comes behind
        // this length belongs to the present one.
        const std::vector<int> before = FSound->Started();
        Engine().SetMute(mute);
        ASSERT_TRUE(Engine().LoadAnimation(1));
        PlayToEnd();
        EXPECT_THAT(FRecorder.ShownFrames(FRecorder.Starts() - 1), ElementsAre(0, 1, 2));
        const std::vector<int> started = FSound->Started();
        const std::vector<int> added(started.begin() + static_cast<long>(before.size()),
                                     started.end());
        EXPECT_EQ(added, (mute ? std::vector<int>{} : std::vector<int>{1, 3}));
    }
}

// The branches share one draw out of 100. With 30 and 30, frame 2 gets 30, frame 3 the next 30,
// and the remaining 40 go on to frame 1. Drawing anew for the second branch would leave it 0.7 ×
// 0.3 = 0.21, which the tolerance of 0.05 would not let pass.
TEST_F(TEnginePlayTest, BranchesAreTakenEachWithItsOwnProbability) {
    struct Case {
        uint8_t first;
        uint8_t second;
        double toNext, toSecond, toThird; // frames 1, 2 and 3 after frame 0
    };
    const Case cases[] = {
        {30, 30, 0.4, 0.3, 0.3},
        {60, 40, 0.0, 0.6, 0.4}, // adding up to 100: always branches
        {0, 100, 0.0, 0.0, 1.0},
    };
    std::vector<TAnimationDescription> animations;
    for (const Case& c : cases) {
        // Frame 0 is not shown and branches; 1, 2 and 3 are shown and go back to 0.
        animations.push_back(Animation({{0, {{c.first, 2}, {c.second, 3}}},
                                        {1, {{100, 0}}},
                                        {1, {{100, 0}}},
                                        {1, {{100, 0}}}}));
    }
    Open(Actor(animations));
    // With 4000 samples a share of 0.4 has a standard deviation of about 0.008, so 0.05 is more
    // than six of them and chance does not fail the test.
    constexpr int Samples = 4000;
    Engine().SetSpeed(60000); // every shown frame takes 0 ms
    // The hook counts on the engine's thread while the test's thread resets and reads, hence the
    // atomics.
    std::array<std::atomic<int>, 4> counts{};
    std::atomic<int> seen = 0;
    FRecorder.FrameHook = [&](TAssistantEngine& engine, int frame) {
        ++counts[static_cast<size_t>(frame)];
        // The animations have no end, so the hook stops the play itself, on the frame that
        // completes the sample. Comparing for equality makes it do so once per play.
        if (++seen == Samples)
            engine.SetPlaying(false);
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "branches " << int(cases[i].first) << " and " << int(cases[i].second));
        // The counters are reset between plays: PlayToEnd has returned for the previous animation
        // and the next one is not started yet.
        for (auto& count : counts)
            count = 0;
        seen = 0;
        ASSERT_TRUE(Engine().LoadAnimation(static_cast<uint16_t>(i + 1)));
        EXPECT_TRUE(Engine().LoopsForever());
        PlayToEnd();
        // Frame 0 has duration 0. It takes part in every round as the place of the draw, but is
        // never shown.
        EXPECT_EQ(counts[0], 0);
        const double total = counts[1] + counts[2] + counts[3];
        EXPECT_NEAR(counts[1] / total, cases[i].toNext, 0.05);
        EXPECT_NEAR(counts[2] / total, cases[i].toSecond, 0.05);
        EXPECT_NEAR(counts[3] / total, cases[i].toThird, 0.05);
        // A tolerance would let a few wrong frames through, so a share of nothing is checked
        // exactly.
        if (cases[i].toNext == 0.0) {
            EXPECT_EQ(counts[1], 0);
        }
    }
}

// The answer is true when a single branch of 100 leads to its own or an earlier frame. Each branch
// is judged alone: 60 and 40 together always go back, but neither is certain by itself, so the
// answer is false. A certain branch forwards can still reach the end.
TEST_F(TEnginePlayTest, LoopsForeverOnlyWithACertainBranchBackwards) {
    const struct {
        const char* name;
        std::vector<TFrameRecipe> frames;
        bool loops;
    } cases[] = {
        {"100 back to 0", {{1}, {1}, {1, {{100, 0}}}}, true},
        {"100 to itself", {{1}, {1, {{100, 1}}}, {1}}, true},
        {"100 forwards", {{1, {{100, 2}}}, {1}, {1}}, false},
        {"99 back to 0", {{1}, {1}, {1, {{99, 0}}}}, false},
        {"60 and 40 back", {{1}, {1}, {1, {{60, 0}, {40, 1}}}}, false},
    };
    std::vector<TAnimationDescription> animations;
    for (const auto& c : cases)
        animations.push_back(Animation(c.frames));
    Open(Actor(animations));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(Engine().LoadAnimation(static_cast<uint16_t>(i + 1)));
        EXPECT_EQ(Engine().LoopsForever(), cases[i].loops);
    }
}

TEST_F(TEnginePlayTest, AnEndlessAnimationPlaysUntilStoppedAndStopsAtOnce) {
    // Each frame stays 2.55 s; the stop comes during the first.
    Open(Actor({Animation({{255, {}, {}, 1}, {255, {{100, 0}}}})}));
    ASSERT_TRUE(Engine().LoadAnimation(1));
    EXPECT_TRUE(Engine().LoopsForever());
    // At a tenth of the normal speed, 2.55 s becomes 25.5 s. A stop that waited for the frame to
    // run out would exceed the 20 s allowed below.
    Engine().SetSpeed(10);
    const auto before = std::chrono::steady_clock::now();
    PlayAndInterrupt();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20))
        << "a stop ends the play in the middle of a 25-second frame";
    EXPECT_FALSE(Engine().IsPlaying());
    EXPECT_FALSE(Engine().Finished());
    EXPECT_EQ(Engine().CurrentFrame(), 1) << "the frame that would have come next";
    EXPECT_EQ(FSound->Stops(), 1) << "the sound of the interrupted play is stopped";
    const std::vector<TEngineRecorder::TEntry> entries = FRecorder.Entries();
    // Start, one frame and stop: no second frame is shown after the interruption.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Kind, 'S');
    EXPECT_EQ(entries[1].Kind, 'F');
    EXPECT_EQ(entries[2].Kind, 'E');
}

TEST_F(TEnginePlayTest, PlaybackSwitchesOnOnlyWithFramesAndOncePerPlay) {
    Open(Actor({Animation({{255}})}));
    EXPECT_FALSE(Engine().IsPlaying());
    // With no animation loaded there is nothing to show, so the call is ignored, and no start is
    // notified that would need a stop.
    Engine().SetPlaying(true);
    EXPECT_FALSE(Engine().IsPlaying()) << "nothing is loaded";
    ASSERT_TRUE(Engine().LoadAnimation(1));
    Engine().SetPlaying(true);
    // A second start during a play, like the second stop below, has no effect; the single start
    // counted afterwards shows it.
    Engine().SetPlaying(true);
    EXPECT_TRUE(Engine().IsPlaying());
    ASSERT_TRUE(FRecorder.WaitForFrames(1));
    Engine().SetPlaying(false);
    Engine().SetPlaying(false);
    EXPECT_FALSE(Engine().IsPlaying());
    ASSERT_TRUE(FRecorder.WaitForStops(1));
    EXPECT_EQ(FRecorder.Starts(), 1);
    // Loading stops playback first.
    Engine().SetPlaying(true);
    // The count runs over both plays, so 2 means that the second play has shown its first frame.
    ASSERT_TRUE(FRecorder.WaitForFrames(2));
    // LoadAnimation waits until the running play has ended, because it replaces the tables that
    // the play reads. The stops can therefore be counted right afterwards without waiting.
    ASSERT_TRUE(Engine().LoadAnimation(1));
    EXPECT_FALSE(Engine().IsPlaying());
    EXPECT_EQ(FRecorder.Stops(), 2) << "the play on show has ended when LoadAnimation returns";
    EXPECT_EQ(Engine().CurrentFrame(), 0);
}

using TEngineExitTest = TEngineTest;

// Frames 0 (long) -> 1 -> 2 -> 3 -> 4; exit branches from 1 to 3 and from 3 to 4.
std::vector<TFrameRecipe> ExitFrames(bool withExits) {
    // At normal speed frame 0 lasts 2.55 s, long enough to interrupt the play there, with frame 1
    // already chosen as the next.
    std::vector<TFrameRecipe> frames = {{255}, {1}, {1}, {1}, {1}};
    if (withExits) {
        frames[1].Exit = 3;
        frames[3].Exit = 4;
    }
    return frames;
}

// The play is interrupted on frame 0 with frame 1 up next. The exit part begins there, follows the
// exit branches to 3 and 4, and ends because 4 has none. Frame 2 is passed over.
TEST_F(TEngineExitTest, AnInterruptedPlayGoesOnAlongTheExitBranches) {
    Open(Actor({Animation(ExitFrames(true))}));
    ASSERT_TRUE(Engine().LoadAnimation(1));
    EXPECT_TRUE(Engine().HasExitBranches());
    PlayAndInterrupt();
    ASSERT_EQ(Engine().CurrentFrame(), 1);
    // PlayExit only arms the exit part; the play that shows it starts with the next
    // SetPlaying(true).
    ASSERT_TRUE(Engine().PlayExit());
    EXPECT_TRUE(Engine().Exiting());
    EXPECT_FALSE(Engine().PlayExit()) << "the exit part is armed already";
    PlayToEnd();
    EXPECT_THAT(FRecorder.ShownFrames(1), ElementsAre(1, 3, 4));
    EXPECT_TRUE(Engine().Finished());
    EXPECT_EQ(FRecorder.Starts(), 2) << "the exit part is a play of its own";
    // Loading the number that is already loaded is not skipped: it goes back to frame 0.
    ASSERT_TRUE(Engine().LoadAnimation(1));
    EXPECT_FALSE(Engine().Exiting()) << "loading again rewinds and clears the exit part";
    EXPECT_EQ(Engine().CurrentFrame(), 0);
}

// An interrupted play owes its exit part in every mode, provided there are exit branches. After a
// finished one the mode decides: 1 goes on with the follow-up, 2 with the exit part, and 0 and 7
// with nothing. A follow-up of 0, or of 9 with two animations, counts as none.
TEST_F(TEngineExitTest, TheEndModeDecidesWhatFollows) {
    enum TOutcome { None, Exit, FollowUp };
    const struct {
        const char* name;
        uint8_t endMode;
        int16_t followUp;
        bool exits;
        bool finish; // else the play is interrupted
        TOutcome outcome;
    } cases[] = {
        {"mode 0, finished", 0, 2, true, true, None},
        {"mode 0, interrupted", 0, 2, true, false, Exit},
        {"mode 0, interrupted, no exit branches", 0, 2, false, false, None},
        {"mode 1, finished", 1, 2, true, true, FollowUp},
        {"mode 1, finished, no exit branches", 1, 2, false, true, FollowUp},
        {"mode 1, interrupted", 1, 2, true, false, Exit},
        {"mode 1, finished, no follow-up", 1, 0, true, true, None},
        {"mode 1, finished, follow-up beyond the animations", 1, 9, true, true, None},
        {"mode 2, finished", 2, 2, true, true, Exit},
        {"mode 2, finished, no exit branches", 2, 2, false, true, None},
        {"mode 7, finished", 7, 2, true, true, None},
        {"mode 7, interrupted", 7, 2, true, false, Exit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Actor(
            {Animation(ExitFrames(c.exits), c.endMode, c.followUp), Animation({{1}, {1}, {1}})}));
        ASSERT_TRUE(Engine().LoadAnimation(1));
        if (c.finish) {
            Engine().SetSpeed(60000);
            PlayToEnd();
            ASSERT_TRUE(Engine().Finished());
        } else {
            PlayAndInterrupt();
            ASSERT_FALSE(Engine().Finished());
        }
        // PlayExit answers true for an exit part and for a follow-up alike; Exiting and the
        // animation number tell the two apart.
        EXPECT_EQ(Engine().PlayExit(), c.outcome != None);
        EXPECT_EQ(Engine().Exiting(), c.outcome == Exit);
        // A follow-up is loaded by PlayExit itself, so the number has changed to 2 before anything
        // plays.
        EXPECT_EQ(Engine().AnimationNumber(), c.outcome == FollowUp ? 2 : 1);
        if (c.outcome == None)
            continue;
        Engine().SetSpeed(60000);
        PlayToEnd();
        // The follow-up plays its three frames from the start. The exit part of a finished play
        // has just the last frame, 4, which has no exit branch; that of an interrupted one runs 1,
        // 3, 4.
        const std::vector<int> expected = c.outcome == FollowUp ? std::vector<int>{0, 1, 2}
                                          : c.finish            ? std::vector<int>{4}
                                                                : std::vector<int>{1, 3, 4};
        EXPECT_EQ(FRecorder.ShownFrames(FRecorder.Starts() - 1), expected);
    }
}

using TEngineLoadTest = TEngineTest;

// Valid numbers run from 1 to the count, here 2. The number has to be checked before anything
// else, since a valid load would stop the play and replace the animation.
TEST_F(TEngineLoadTest, NumbersOutsideTheAnimationsChangeNothing) {
    Open(Actor({Animation({{255}, {1}}), Animation({{1}})}));
    ASSERT_TRUE(Engine().LoadAnimation(1));
    Engine().SetPlaying(true);
    ASSERT_TRUE(FRecorder.WaitForFrames(1));
    EXPECT_FALSE(Engine().LoadAnimation(0));
    EXPECT_FALSE(Engine().LoadAnimation(3));
    EXPECT_TRUE(Engine().IsPlaying()) << "playback goes on";
    EXPECT_EQ(Engine().AnimationNumber(), 1);
    EXPECT_EQ(Engine().FrameCount(), 2);
    Engine().SetPlaying(false);
    ASSERT_TRUE(FRecorder.WaitForStops(1));
}

// The bytes of a library and where its first animation's resource lies in them.
struct TLibraryBytes {
    // The other fields are offsets into these bytes, so they stay right for every copy of the
    // struct.
    std::vector<uint8_t> Bytes;
    size_t Resource = 0;
    size_t ResourceSize = 0;
    size_t Record = 0; // the descriptor
};

// Writes the library, loads it back and finds the places by subtracting the start of the module's
// file bytes from the spans it hands out. Only offsets are kept, as the module is gone when the
// function returns.
TLibraryBytes LibraryBytes(const TActorDescription& actor) {
    TLibraryBytes library;
    library.Bytes = TActorLibraryWriter::Write(actor);
    const std::unique_ptr<TActorModule> module = TActorModule::Load(library.Bytes);
    const uint8_t* base = module->Image().FileBytes().data();
    const std::span<const uint8_t> resource = module->AnimationResource(1);
    library.Resource = static_cast<size_t>(resource.data() - base);
    library.ResourceSize = resource.size();
    library.Record = static_cast<size_t>(module->GetActorInfo().data() - base);
    return library;
}

// What the engine's own decoding says of a resource.
std::optional<TAnimationData::TParseResult> Decoded(std::span<const uint8_t> resource) {
    // An empty answer means that decompression failed; otherwise the answer is what parsing the
    // tables said. The two steps are kept apart so that a test can tell which of them its damage
    // reached.
    TByteReader reader(resource);
    std::vector<uint8_t> data;
    if (DecompressStream(reader, data) != drOk)
        return std::nullopt;
    TAnimationData tables;
    return tables.Parse(data, Width, Height);
}

// Each case damages a fresh copy in one place, confirms that decoding fails as intended, and then
// loads through the engine. Such a failure leaves nothing loaded, unlike a number out of range,
// which leaves the old animation in place.
TEST_F(TEngineLoadTest, ADamagedResourceLoadsNothing) {
    const TActorDescription actor =
        Actor({Animation({{1}, {1}, {1, {}, {}, 1}}), Animation({{1}, {1}})});
    const TLibraryBytes good = LibraryBytes(actor);
    const struct {
        const char* name;
        std::function<void(TLibraryBytes&)> damage;
        std::optional<TAnimationData::TParseResult> decoded; // none: the stream fails
    } cases[] = {
        {"missing resource", [](TLibraryBytes& l) { l.Bytes[l.Record + 1058 + 51] = 99; },
         std::nullopt},
        {"block longer than the stream",
         [](TLibraryBytes& l) { l.Bytes[l.Resource + 4] = l.Bytes[l.Resource + 5] = 0xFF; },
         std::nullopt},
        // The first item of a block is a literal: the low byte of the frame count.
        {"no frames",
         [](TLibraryBytes& l) {
             // A stored block has its data right behind the flag at offset 6, so at 7; in a
             // compressed one the first literal comes two bytes later, at 9. The three frames fit
             // the low byte, so clearing it makes the count 0.
             const bool stored = l.Bytes[l.Resource + 6] == Lzrw1KHStoredFlag;
             l.Bytes[l.Resource + (stored ? 7 : 9)] = 0;
         },
         TAnimationData::prFrameCount},
        {"more frames than the data holds",
         [](TLibraryBytes& l) {
             const bool stored = l.Bytes[l.Resource + 6] == Lzrw1KHStoredFlag;
             // The count now says 200 while the data still holds three frames, so parsing must
             // notice the end before it reads on.
             l.Bytes[l.Resource + (stored ? 7 : 9)] = 200;
         },
         TAnimationData::prTooShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLibraryBytes library = good;
        c.damage(library);
        const std::span<const uint8_t> resource(library.Bytes.data() + library.Resource,
                                                library.ResourceSize);
        // In the missing case the stream itself is intact and would decode; only the reference to
        // it is wrong.
        if (std::string(c.name) != "missing resource") {
            ASSERT_EQ(Decoded(resource), c.decoded) << "the damage is the one meant";
        }
        // The counter gives each case a file of its own.
        const QString path = FFolder.filePath(QString("damaged%1.aal").arg(++FLibraries));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(library.Bytes.data()),
                   static_cast<qint64>(library.Bytes.size()));
        file.close();
        OpenFile(path);
        // Loaded first so that the failing load has something to lose: the number goes from 2 to
        // 0, not back to 2.
        ASSERT_TRUE(Engine().LoadAnimation(2));
        EXPECT_FALSE(Engine().LoadAnimation(1));
        EXPECT_EQ(Engine().AnimationNumber(), 0);
        EXPECT_EQ(Engine().FrameCount(), 0);
        EXPECT_FALSE(Engine().PlayExit());
        Engine().SetPlaying(true);
        EXPECT_FALSE(Engine().IsPlaying()) << "nothing is loaded";
        EXPECT_TRUE(Engine().LoadAnimation(2)) << "a sound animation still loads";
        PlayToEnd();
    }
}

// Either outcome of a load is accepted. What counts is that a load which succeeds gives a frame
// count within bounds and a play that can be started and stopped.
TEST_F(TEngineLoadTest, RandomDamageNeverMakesTheEngineLeaveItsBuffers) {
    const TLibraryBytes good = LibraryBytes(SampleActor::Make(1, 4, 32));
    // A fixed seed, so that a failing round can be repeated.
    std::mt19937 random(20240501);
    int loaded = 0;
    for (int round = 0; round < 40; ++round) {
        TLibraryBytes library = good;
        // From 1 to 8 bytes are overwritten, in turn over the rounds.
        const int hits = 1 + round % 8;
        for (int i = 0; i < hits; ++i) {
            // The remainder keeps the damage inside the first animation's resource; the rest of
            // the file stays as it was written.
            const size_t at = library.Resource + random() % library.ResourceSize;
            library.Bytes[at] = static_cast<uint8_t>(random());
        }
        const QString path = FFolder.filePath(QString("random%1.aal").arg(round));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(library.Bytes.data()),
                   static_cast<qint64>(library.Bytes.size()));
        file.close();
        OpenFile(path);
        if (!Engine().LoadAnimation(1))
            continue;
        ++loaded;
        EXPECT_GE(Engine().FrameCount(), 1);
        EXPECT_LE(Engine().FrameCount(), 256);
        // Whatever the damage, a play runs and can be stopped.
        Engine().SetSpeed(60000);
        // Taken before the start, because a short play may end by itself before SetPlaying(false)
        // is reached. Either way one more stop must come.
        const int stops = FRecorder.Stops();
        Engine().SetPlaying(true);
        Engine().SetPlaying(false);
        ASSERT_TRUE(FRecorder.WaitForStops(stops + 1));
    }
    // The number is recorded and not checked, as it depends on where the damage falls.
    RecordProperty("loaded", loaded);
}

TEST_F(TEngineLoadTest, UnloadForgetsTheAnimationAndEmptiesTheFrame) {
    Open(Actor({Animation({{1}, {1}})}));
    ASSERT_TRUE(Engine().LoadAnimation(1));
    PlayToEnd();
    // After a finished play the last frame is still on show. Without this check the empty region
    // after Unload would prove nothing.
    ASSERT_TRUE(Engine().CurrentRegion().has_value());
    Engine().Unload();
    EXPECT_EQ(Engine().AnimationNumber(), 0);
    EXPECT_EQ(Engine().FrameCount(), 0);
    EXPECT_EQ(Engine().CurrentFrame(), 0);
    EXPECT_FALSE(Engine().Finished());
    EXPECT_FALSE(Engine().CurrentRegion().has_value());
    // The canvas begins fully transparent, so anything painted on it would show in the pixel read
    // below.
    QImage canvas(Width, Height, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    Engine().PaintFrame(painter, 0, 0);
    painter.end();
    EXPECT_EQ(canvas.pixel(1, 1), qRgba(0, 0, 0, 0)) << "an empty frame paints nothing";
    Engine().SetPlaying(true);
    EXPECT_FALSE(Engine().IsPlaying());
}

using TEngineFrameTest = TEngineTest;

// Plays every animation of the open actor to its end or for `frames` frames, and checks on the
// engine thread, at every frame, the region on show and the painted frame against the frame's
// own picture. Answers the number of frames checked.
int CheckShownFrames(TAssistantEngine& engine, TEngineRecorder& recorder,
                     const TAssistantActor& actor, int frames) {
    std::vector<uint8_t> data;
    // Shared with the hook, which reads it on the engine's thread. It is parsed anew only between
    // plays, after the previous play's stop has been waited for.
    TAnimationData tables;
    std::atomic<int> checked = 0;
    std::atomic<int> wrong = 0;
    recorder.FrameHook = [&](TAssistantEngine& e, int frame) {
        // The expected picture comes from tables decoded here, not from the engine's own frame, so
        // that the two are independent.
        const QImage expected =
            tables.FrameImage(frame, actor.Palette()).convertToFormat(QImage::Format_ARGB32);
        QImage painted(expected.size(), QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        QPainter painter(&painted);
        e.PaintFrame(painter, 0, 0);
        painter.end();
        const std::optional<QRegion> region = e.CurrentRegion();
        // Two regions are equal when their symmetric difference is empty. FrameRegion may serve as
        // the measure because the loop below compares it with the picture before the play starts.
        if (painted != expected || !region || !(*region ^ e.FrameRegion(frame)).isEmpty())
            ++wrong;
        // The count runs on over all animations, so a play is stopped at each multiple. With 40,
        // if the first animation ends by itself after 25 frames, the second is stopped after 15 at
        // the latest.
        if (++checked % frames == 0)
            e.SetPlaying(false);
    };
    engine.SetSpeed(60000);
    for (uint16_t n = 1; n <= actor.AnimationCount(); ++n) {
        SCOPED_TRACE(testing::Message() << "animation " << n);
        TByteReader reader(
            actor.Module()->AnimationResource(actor.AnimationInfo(n)->ResourceId.Value()));
        data.clear();
        EXPECT_EQ(DecompressStream(reader, data), drOk);
        EXPECT_EQ(tables.Parse(data, actor.ActorWidth(), actor.ActorHeight()),
                  TAnimationData::prOk);
        EXPECT_TRUE(engine.LoadAnimation(n));
        for (int f = 0; f < tables.FrameCount(); ++f) {
            const QRegion expected =
                BitmapToRegion(tables.FrameImage(f, actor.Palette()), actor.TransparentIndex());
            EXPECT_TRUE((engine.FrameRegion(f) ^ expected).isEmpty()) << "frame " << f;
        }
        // Counted before the start, so that a play which ends at once is not missed.
        const int stops = recorder.Stops();
        engine.SetPlaying(true);
        EXPECT_TRUE(recorder.WaitForStops(stops + 1));
    }
    // The hook refers to variables of this function and must not outlive them.
    recorder.FrameHook = nullptr;
    EXPECT_EQ(wrong, 0);
    return checked;
}

TEST_F(TEngineFrameTest, EveryFrameHasTheShapeOfItsPictureAndIsPaintedAsItIs) {
    Open(SampleActor::Make(4, 12));
    // Guards against passing with nothing checked: if no frame were shown, no frame would be wrong
    // either.
    EXPECT_GT(CheckShownFrames(Engine(), FRecorder, FActor, 40), 4);
}

TEST_F(TEngineFrameTest, TheFrogsFramesHaveTheShapesOfTheirPictures) {
    OpenFile(KV_RANA_LIBRARY);
    // A library without animations would skip the whole loop of checks.
    ASSERT_GT(FActor.AnimationCount(), 0);
    EXPECT_GT(CheckShownFrames(Engine(), FRecorder, FActor, 20), int(FActor.AnimationCount()));
}

// Nothing is loaded here: the size and the palette belong to the actor and are there before the
// first animation.
TEST_F(TEngineFrameTest, PrepareSizesTheFrameAndGivesItThePalette) {
    Open(Actor({Animation({{1}})}));
    EXPECT_EQ(Engine().FrameWidth(), Width);
    EXPECT_EQ(Engine().FrameHeight(), Height);
    EXPECT_FALSE(Engine().CurrentRegion().has_value()) << "no frame shown yet";
    // One pixel larger on each side than the frame, which is painted at 1, 1; the border reveals
    // painting outside it.
    QImage canvas(Width + 2, Height + 2, QImage::Format_ARGB32);
    canvas.fill(qRgb(1, 2, 3));
    QPainter painter(&canvas);
    Engine().PaintFrame(painter, 1, 1);
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(1, 2, 3));
    // The transparent index is painted in its palette colour and not left out. A frame bitmap that
    // exists thus covers the canvas, whereas after Unload nothing is painted.
    EXPECT_EQ(canvas.pixel(1, 1), FActor.Palette()[Transparent])
        << "the frame bitmap starts out transparent";
}

} // namespace
