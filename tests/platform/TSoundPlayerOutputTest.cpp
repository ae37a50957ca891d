// The sound player's real path: a PulseAudio server of our own with a null sink stands in for
// a sound card. A program of its own, because Qt connects to the sound server once per process.
#include "platform/TSoundPlayer.h"

#include "AudioMeasures.h"
#include "ProcessEvents.h"
#include "TAudioOutputSuite.h"
#include "WaveImages.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace WaveImages;

namespace {

class TSoundPlayerOutputTest : public TAudioOutputSuite {};

TEST_F(TSoundPlayerOutputTest, PlaysWithoutCuttingOffUntilStopped) {
    TSoundPlayer player;
    const QByteArray tone = Tone(30000);
    bool accepted = false;
    std::thread([&] { accepted = player.Play(Bytes(tone)); }).join();
    ASSERT_TRUE(accepted);
    ProcessEventsFor(300);
    EXPECT_TRUE(player.IsPlaying()) << "the sink started and plays";
    EXPECT_FALSE(player.Play(Bytes(Tone(100)))) << "a new sound is skipped while one plays";
    ProcessEventsFor(100);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    ProcessEventsFor(100);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(TSoundPlayerOutputTest, ASoundEndsByItselfAndTheNextOnePlays) {
    TSoundPlayer player;
    const QByteArray tone = Tone(100);
    ASSERT_TRUE(player.Play(Bytes(tone)));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !player.IsPlaying(); }));
    const QByteArray longTone = Tone(30000, 44100);
    ASSERT_TRUE(player.Play(Bytes(longTone)));
    ProcessEventsFor(300);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(TSoundPlayerOutputTest, ASoundIsHeardToItsEnd) {
    TNullSinkServer::TRecording recording(*Server, 22050);
    ASSERT_TRUE(recording.IsRecording());
    ProcessEventsFor(200);
    TSoundPlayer player;
    const QByteArray tone = Tone(400, 22050);
    ASSERT_TRUE(player.Play(Bytes(tone)));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !player.IsPlaying(); }));
    ProcessEventsFor(300);
    EXPECT_NEAR(AudioMeasures::HeardSeconds(recording.Stop(), 22050), 0.4, 0.04);
}

} // namespace
