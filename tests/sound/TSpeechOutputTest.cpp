// SPDX-License-Identifier: GPL-3.0-or-later
// Speech through the real sound path: a PulseAudio null sink stands in for a sound card, and
// its monitor is recorded to hear what was said. A program of its own, because Qt connects to
// the sound server once per process.
#include "sound/TSpeech.h"

#include "AudioMeasures.h"
#include "ProcessEvents.h"
#include "TAudioOutputSuite.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int Rate = 22050;

class TSpeechOutputTest : public TAudioOutputSuite {
protected:
    void SetUp() override {
        TAudioOutputSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Speech = std::make_unique<TSpeech>();
        Speech->OnSpeechStart = [this] { Events.push_back('S'); };
        Speech->OnSpeechEnd = [this] { Events.push_back('E'); };
        ASSERT_TRUE(ProcessEventsUntil([&] { return Speech->VoiceState() != TSpeech::vsLoading; }));
        ASSERT_EQ(Speech->VoiceState(), TSpeech::vsReady);
    }

    bool SaidAndDone() {
        return ProcessEventsUntil([&] { return !Events.empty() && Events.back() == 'E'; });
    }

    std::unique_ptr<TSpeech> Speech;
    std::string Events;
};

TEST_F(TSpeechOutputTest, IsHeardWhileItSpeaksAndEndsByItself) {
    TNullSinkServer::TRecording recording(*Server, Rate);
    ASSERT_TRUE(recording.IsRecording());
    ProcessEventsFor(200);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Speech->Say("Dirura", "Количество ошибок: 3. "));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Speech->IsSpeaking(); }));
    EXPECT_LT(clock.elapsed(), 1000);
    ASSERT_TRUE(SaidAndDone());
    const double spoken = clock.elapsed() / 1000.0;
    EXPECT_FALSE(Speech->IsSpeaking());
    EXPECT_EQ(Events, "SE");
    ProcessEventsFor(300);
    const std::vector<int16_t> heard = recording.Stop();
    const double seconds = AudioMeasures::HeardSeconds(heard, Rate);
    EXPECT_GT(seconds, 1.0);
    // Heard to its last word: as long as the samples the voice makes for it.
    QString error;
    const std::unique_ptr<TSpeechVoice> voice = TSpeechVoice::Open({}, &error);
    ASSERT_NE(voice, nullptr);
    const std::vector<int16_t> made =
        voice->SynthesizeAll(TSpeech::SpokenText("Dirura", "Количество ошибок: 3. "));
    EXPECT_NEAR(seconds, AudioMeasures::HeardSeconds(made, voice->SampleRate()), 0.05);
    // The end is reported once the sound has played out, not when the samples were made.
    EXPECT_GT(spoken, seconds - 0.3);
    EXPECT_LT(spoken, seconds + 1.0);
}

TEST_F(TSpeechOutputTest, ASecondSayCutsTheFirst) {
    QString longText;
    for (int i = 1; i <= 12; ++i)
        longText += QStringLiteral("Это предложение номер %1, и оно довольно длинное. ").arg(i);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Speech->Say("", longText));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Speech->IsSpeaking(); }));
    ProcessEventsFor(400);
    ASSERT_TRUE(Speech->Say("", "Молодец!"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Events.size() == 4; }));
    EXPECT_EQ(Events, "SESE");
    EXPECT_LT(clock.elapsed(), 6000) << "the long text was not said to its end";
}

TEST_F(TSpeechOutputTest, StopAndMuteEndTheSpeechAndMuteKeepsItSilent) {
    ASSERT_TRUE(Speech->Say("Dirura", "Молодец! Все поля заполнены правильно."));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Speech->IsSpeaking(); }));
    Speech->Stop();
    ASSERT_TRUE(SaidAndDone());
    EXPECT_EQ(Events, "SE");

    ASSERT_TRUE(Speech->Say("Dirura", "Молодец! Все поля заполнены правильно."));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Speech->IsSpeaking(); }));
    Speech->SetMute(true);
    ASSERT_TRUE(SaidAndDone());
    EXPECT_FALSE(Speech->Say("Dirura", "Молодец!"));
    ProcessEventsFor(500);
    EXPECT_EQ(Events, "SESE");

    Speech->SetMute(false);
    ASSERT_TRUE(Speech->Say("", "Молодец!"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Events.size() == 6; }));
    EXPECT_EQ(Events, "SESESE");
}

} // namespace
