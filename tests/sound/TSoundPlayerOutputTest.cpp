// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player's real path: a PulseAudio server of our own with a null sink stands in for
// a sound card. A program of its own, because Qt connects to the sound server once per process.
#include "sound/TSoundPlayer.h"

#include "sound/TAudioModule.h"
#include "sound/TSoundStream.h"

#include "AudioMeasures.h"
#include "ProcessEvents.h"
#include "TAudioOutputSuite.h"
#include "WaveImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

// Whatever is wrong with the sound module, an output that is there stays silent: a sound is
// taken and ends at once, a stream is ended, and nothing fails louder than that.
TEST_F(TSoundPlayerOutputTest, WithoutAWorkingModuleNothingIsHeard) {
    QTemporaryDir scratch;
    const QString text = scratch.filePath("libkv_audio.so");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library\n");
    file.close();
    // A relative name is not looked up in the working folder, though the module lies there.
    const QString working = QDir::currentPath();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", scratch.filePath("none/libkv_audio.so")},
        {"not a library", text},
        {"a module for another version", QStringLiteral(KV_AUDIO_STUB_MODULE)},
        {"a relative name", QStringLiteral("libkv_audio.so")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNullSinkServer::TRecording recording(*Server, 22050);
        ASSERT_TRUE(recording.IsRecording());
        TSoundPlayer player(std::make_shared<TAudioModule>(c.path));
        const QByteArray tone = Tone(300, 22050);
        ASSERT_TRUE(player.Play(Bytes(tone)));
        EXPECT_TRUE(ProcessEventsUntil([&] { return !player.IsPlaying(); }, 2000));
        auto stream = std::make_shared<TSoundStream>(22050, 1, TSoundPlayer::sfInt16);
        stream->Append(tone.constData() + 44, tone.size() - 44);
        stream->Finish();
        ASSERT_TRUE(player.PlayStream(stream));
        EXPECT_TRUE(ProcessEventsUntil([&] { return stream->IsEnded(); }, 2000));
        EXPECT_FALSE(player.IsPlaying());
        ProcessEventsFor(400);
        EXPECT_EQ(AudioMeasures::HeardSeconds(recording.Stop(), 22050), 0);
    }
    QDir::setCurrent(working);
}

} // namespace
