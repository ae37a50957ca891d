// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/TAssistantVoice.h"

#include "AssistantFixture.h"
#include "assistant/TAssistant.h"
#include "balloon/TAssistantBalloon.h"
#include "sound/TSoundStream.h"
#include "sound/TSpeech.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

using namespace AssistantFixture;

namespace {

// Stands in for the sound card: plays each stream it is given at the pace of real time on the
// GUI thread and ends it once it has played out. Like the real player it refuses a stream
// while the last one plays, and Stop ends that one.
class TPacedPlayer : public TSoundPlayer {
public:
    // The timer is the only thing that drives playback, so streams advance only while a test
    // processes events. FTimer is declared last and therefore destroyed first, so no tick can
    // reach the other members once they are gone.
    TPacedPlayer() {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Play(); });
        FTimer.start();
    }
    // A refused stream is ended at once and never enters FStreams, so the list counts only the
    // streams that were accepted. FMutex is not recursive: nothing called under it may come back
    // into this player.
    bool PlayStream(std::shared_ptr<TSoundStream> stream) override {
        std::lock_guard lock(FMutex);
        if (!FStreams.empty() && !FStreams.back()->IsEnded()) {
            stream->End();
            return false;
        }
        FStreams.push_back(std::move(stream));
        // The byte count and the clock restart together, because the amount due is measured from
        // the start of the current stream.
        FPlayed = 0;
        FClock.start();
        return true;
    }
    // The ended stream stays in the list, so a test can still count it and ask whether it has
    // ended.
    void Stop() override {
        std::lock_guard lock(FMutex);
        if (!FStreams.empty())
            FStreams.back()->End();
    }
    // Returns a copy made under the lock; its shared pointers keep the streams alive for the
    // caller.
    std::vector<std::shared_ptr<TSoundStream>> Streams() const {
        std::lock_guard lock(FMutex);
        return FStreams;
    }

private:
    void Play() {
        std::lock_guard lock(FMutex);
        if (FStreams.empty() || FStreams.back()->IsEnded())
            return;
        TSoundStream& stream = *FStreams.back();
        // The bytes that should have been played by now, at two per sample, less those already
        // read. At a rate of 16000, 50 ms make 1600 bytes; with 1280 read before, 320 are due.
        const qint64 due = FClock.elapsed() * stream.SampleRate() * 2 / 1000 - FPlayed;
        // Without the clamp a negative amount would turn into a huge size.
        std::vector<char> buffer(static_cast<size_t>(std::max<qint64>(due, 0)));
        // Counts what was really read, so after a short read the rest is due again at the next
        // tick.
        FPlayed += stream.Read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (stream.AtEnd())
            stream.End();
    }

    mutable std::mutex FMutex;
    std::vector<std::shared_ptr<TSoundStream>> FStreams;
    qint64 FPlayed = 0;
    QElapsedTimer FClock;
    QTimer FTimer;
};

// Long enough for a test to drag, praise or move the character, or change the tip, while it is
// still being read.
const QString LongText = QStringLiteral(
    "Найди, где стоит каждая картинка: сначала X, потом Y. Поставь каждую картинку в её клетку. "
    "Нажми «Проверка», когда всё готово.");

// A character that can also move its mouth, read aloud through a paced player.
class TAssistantVoiceTest : public TAssistantTest {
protected:
    void SetUp() override {
        TAssistantTest::SetUp();
        // The last argument is a factory, not a finished voice. It captures this and reads
        // FVoiceOptions only when it runs, so a test can still change the options after SetUp.
        FAssistant = std::make_unique<TAssistant>(
            nullptr, std::make_unique<EngineFixture::TRecordingSoundPlayer>(), [this] {
                auto player = std::make_unique<TPacedPlayer>();
                // The pointer is taken before the player is moved into TSpeech, which owns it from
                // then on.
                FPlayer = player.get();
                return std::make_unique<TSpeech>(FVoiceOptions, std::move(player));
            });
        // An idle animation starting by itself would upset the exact list of starts that one test
        // compares.
        FAssistant->SetAutoIdle(false);
        FRecorder.Attach(*FAssistant);
    }

    void ShowTalkingCharacter() {
        TActorDescription actor = Character();
        actor.Animations.push_back(Named("Talking", {}, {{2, {{100, 0}}, 1}, {2}}));
        // Animations are numbered from 1, so the size after adding is the number of the one just
        // added.
        FTalking = static_cast<uint16_t>(actor.Animations.size());
        FAssistant->SetFastShowHide(true);
        FAssistant->SetActorLibrary(Library(actor));
        FAssistant->SetVisible(true);
        // Waits until Rest has ended, so that it does not turn up among the events a test records
        // later. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(FRecorder.WaitFor('E', Rest));
    }

    // A message without buttons: it stays up without a loop until it is closed.
    void Say(const QString& text) {
        TAssistantBalloon* balloon = FAssistant->OwnBalloon();
        bool shown = false;
        // Set before MessageDlg, since the balloon may show during that call. The handler refers
        // to a local flag, so it is taken off once the balloon has shown.
        FAssistant->OnBalloonShow = [&](QObject*) { shown = true; };
        FAssistant->MessageDlg(text, mtInformation, {}, 0);
        ASSERT_TRUE(ProcessEventsUntil([&] { return shown; }));
        FAssistant->OnBalloonShow = nullptr;
        ASSERT_TRUE(balloon->Shown());
    }

    // FPlayer is null until the factory has run, which counts as no streams taken.
    size_t Taken() const { return FPlayer ? FPlayer->Streams().size() : 0; }
    bool Speaking() const { return FAssistant->Voice().IsSpeaking(); }

    TSpeechVoice::TOptions FVoiceOptions;
    // Not owned; set by the factory when the voice is first made.
    TPacedPlayer* FPlayer = nullptr;
    uint16_t FTalking = 0;
};

TEST_F(TAssistantVoiceTest, ABalloonIsReadAloudOnlyWithReadAloudSetAndTheSoundOn) {
    const struct {
        bool ReadAloud, Mute, Said;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ReadAloud " << c.ReadAloud << ", Mute " << c.Mute);
        FAssistant->SetReadAloud(c.ReadAloud);
        FAssistant->SetMute(c.Mute);
        if (first)
            ShowFast();
        first = false;
        // The player keeps the streams of earlier cases, so each case compares with its own
        // starting count.
        const size_t before = Taken();
        Say("Количество ошибок: 3. ");
        if (c.Said) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return Speaking(); }));
            EXPECT_EQ(Taken(), before + 1);
        } else {
            // Silence has no event to wait for, so the test gives speech time to start and then
            // checks that none did.
            ProcessEventsFor(400);
            EXPECT_EQ(Taken(), before);
            EXPECT_FALSE(Speaking());
        }
        // Speech ends with its balloon.
        FAssistant->OwnBalloon()->Close();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !Speaking(); }));
    }
}

TEST_F(TAssistantVoiceTest, ASecondBalloonCutsTheFirstsSpeechAndMuteEndsIt) {
    FAssistant->SetReadAloud(true);
    ShowFast();
    Say(LongText);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Speaking(); }));
    const std::shared_ptr<TSoundStream> first = FPlayer->Streams().back();

    // Dragging the character takes the balloon away for a while, not for good: it is not
    // read again, and what is being said goes on.
    TAssistantStage* stage = FAssistant->Stage();
    // The stage's handlers are called directly, in the order a real drag would call them.
    stage->OnDragStart(stage);
    stage->OnDragStop(stage);
    ProcessEventsFor(100);
    EXPECT_FALSE(first->IsEnded());
    EXPECT_EQ(Taken(), 1u);

    Say("Молодец!");
    EXPECT_TRUE(first->IsEnded()) << "the first balloon's speech goes on";
    // Speaking() does not tell which balloon is being read; the second stream does.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Taken() == 2 && Speaking(); }));

    FAssistant->SetMute(true);
    // Checked before any more events are processed: SetMute itself has to end the stream.
    EXPECT_TRUE(FPlayer->Streams().back()->IsEnded());
    EXPECT_TRUE(ProcessEventsUntil([&] { return !Speaking(); }));
}

// A hint told goes by itself once its lifetime has passed, but never while it is being read:
// then the end of its speech takes it away.
TEST_F(TAssistantVoiceTest, AToldHintGoesAfterItsLifetimeOnceItHasBeenRead) {
    ShowFast();
    TAssistantBalloon* balloon = FAssistant->OwnBalloon();
    EXPECT_EQ(FAssistant->HintLifetime(), 10000);
    FAssistant->SetHintLifetime(50);
    FAssistant->TellHint(QStringLiteral("Молодец!"));
    ASSERT_TRUE(balloon->Shown());
    // Read aloud is still off, so only the lifetime can close the hint. The limit of 2000 is well
    // under the default of 10000, so a hint that ignored the new lifetime would fail here.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !balloon->Shown(); }, 2000));

    // Read once, so the voice is ready when the hint comes.
    FAssistant->SetReadAloud(true);
    Say(QStringLiteral("Молодец!"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Speaking(); }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Speaking(); }));
    FAssistant->SetHintLifetime(200);
    FAssistant->TellHint(QStringLiteral("Поставь каждую картинку в её клетку."));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Speaking(); }));
    // Runs well past the lifetime of 200, so a balloon still up afterwards is held by its speech.
    ProcessEventsFor(500);
    EXPECT_TRUE(balloon->Shown()) << "kept while it is read";
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Speaking(); }));
    // No further wait: the balloon must already be gone when Speaking() turns false.
    EXPECT_FALSE(balloon->Shown());
}

TEST_F(TAssistantVoiceTest, AnotherTipOnScreenIsReadAsNewText) {
    FAssistant->SetReadAloud(true);
    ShowFast();
    FAssistant->TipsDlg().Tips().Add(LongText);
    FAssistant->TipsDlg().Tips().Add("Нажми «Проверка».");
    TAssistantBalloon* balloon = FAssistant->OwnBalloon();
    balloon->ShowTips();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Taken() == 1 && Speaking(); }));
    const std::shared_ptr<TSoundStream> first = FPlayer->Streams().back();
    // The balloon stays up and only its text changes. The long tip comes first so that it is still
    // being read at this point.
    FAssistant->TipsDlg().SetTipIndex(1);
    EXPECT_TRUE(first->IsEnded());
    EXPECT_TRUE(ProcessEventsUntil([&] { return Taken() == 2 && Speaking(); }));
}

TEST_F(TAssistantVoiceTest, TheMouthMovesWhileItSpeaksAndGivesWayToAnAnimationAskedFor) {
    FAssistant->SetReadAloud(true);
    ShowTalkingCharacter();
    FRecorder.Clear();
    Say(LongText);
    ASSERT_TRUE(FRecorder.WaitFor('S', FTalking));

    // The praise plays at once, not after the speech; the mouth goes on after it.
    const uint32_t praise = FAssistant->Play(6);
    ASSERT_NE(praise, 0u);
    ASSERT_TRUE(FRecorder.WaitFor('E', Praise));
    // The first start came before the praise, so a second one means the mouth has taken up again.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const std::vector<uint16_t> started = FRecorder.Started();
        return std::count(started.begin(), started.end(), FTalking) == 2;
    }));
    EXPECT_TRUE(Speaking());

    FAssistant->OwnBalloon()->Close();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Speaking(); }));
    ASSERT_TRUE(FRecorder.WaitFor('E', Rest));
    EXPECT_EQ(FAssistant->Voice().TalkingRequest(), 0u);
    const std::vector<uint16_t> started = FRecorder.Started();
    // The full order matters: the mouth gives way to the praise, resumes, and leaves the character
    // at rest when the speech is cut.
    EXPECT_EQ(started, (std::vector<uint16_t>{FTalking, Praise, FTalking, Rest}));
}

// A move stops whatever plays; when the character lands still speaking, its mouth goes on.
TEST_F(TAssistantVoiceTest, TheMouthGoesOnAfterAMoveWhileItSpeaks) {
    FAssistant->SetReadAloud(true);
    ShowTalkingCharacter();
    FAssistant->PlaceAt(100, 100);
    Say(LongText);
    ASSERT_TRUE(FRecorder.WaitFor('S', FTalking));
    // Forgets the first start of the mouth, so the one awaited after the move must be new.
    FRecorder.Clear();

    ASSERT_TRUE(FAssistant->MoveTo(140, 100));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !FAssistant->IsMoving(); }));
    ASSERT_TRUE(FRecorder.WaitFor('E', Hop));
    ASSERT_TRUE(Speaking()) << "the text is long enough to outlast the move";
    EXPECT_TRUE(FRecorder.WaitFor('S', FTalking));
    EXPECT_NE(FAssistant->Voice().TalkingRequest(), 0u);
}

TEST_F(TAssistantVoiceTest, WithoutTheVoiceTheCharacterSpeaksOnlyInItsBalloon) {
    // Must come before the first balloon, as the options are read when the voice is made.
    FVoiceOptions.VoiceName = QStringLiteral("no-such-voice");
    testing::internal::CaptureStderr();
    FAssistant->SetReadAloud(true);
    ShowTalkingCharacter();
    EXPECT_EQ(FAssistant->Voice().Speech(), nullptr) << "no voice before it is needed";
    TAssistantBalloon* balloon = FAssistant->OwnBalloon();
    // With a button MessageDlg does not return until it is answered, so the answer has to come
    // from a timer started when the balloon shows.
    FAssistant->OnBalloonShow = [balloon](QObject*) {
        QTimer::singleShot(300, balloon, [balloon] { balloon->SetModalResult(mrOk); });
    };
    FRecorder.Clear();
    EXPECT_EQ(FAssistant->MessageDlg("Молодец!", mtInformation, {mbOK}, 0), mrOk);
    // The captured output is read only after the voice is known to be missing, so that the line
    // about it has been printed.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return FAssistant->Voice().Speech()->VoiceState() == TSpeech::vsMissing; }));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Taken(), 0u);
    EXPECT_FALSE(FRecorder.Seen('S', FTalking));
    // One line says so (the off-screen platform has its own lines to say).
    int said = 0;
    for (const QString& line : QString::fromStdString(printed).split('\n'))
        said += line.startsWith("Speech is off: ") ? 1 : 0;
    EXPECT_EQ(said, 1) << printed;
}

TEST_F(TAssistantVoiceTest, ReadAloudIsStoredInTheFormTextOnlyWhenSet) {
    // The default, False, is left out of the text; only True is written, and loading it sets the
    // property again.
    EXPECT_FALSE(FAssistant->ReadAloud());
    EXPECT_FALSE(FAssistant->SaveToText().contains("ReadAloud"));
    FAssistant->LoadFromText("kvform 1\nobject TAssistant\n  ReadAloud = True\nend\n");
    EXPECT_TRUE(FAssistant->ReadAloud());
    EXPECT_TRUE(FAssistant->SaveToText().contains("ReadAloud = True"));
}

} // namespace
