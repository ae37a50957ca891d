// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSoundPlayer.h"

#include "ProcessEvents.h"
#include "WaveImages.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace WaveImages;

// Checks two sides of the sound player: turning a wave image into a sample rate, channel count,
// sample format and raw samples, and the play state around Play and Stop. The parsing tests build
// their images with WaveImages and damage some of them by hand. In the playing tests Play and Stop
// change the state on the calling thread, while the start itself waits in the GUI thread's queue,
// so the point where events are processed decides what a test proves.
TEST(TSoundPlayerParseWave, ReadsTheFormatsQtCanPlay) {
    struct Case {
        const char* name;
        TFormat format;
        QByteArray data;
        TSoundPlayer::TSampleFormat expected;
        QByteArray expectedSamples;
    };
    const QByteArray pcm16("\x01\x02\x03\x04", 4);
    // Samples pass through unchanged except in the 24-bit row: a little-endian triple gets a zero
    // byte below it, so 01 02 03, the value 0x030201, becomes 00 01 02 03, which is 0x03020100. In
    // the last row a frame is 2 × 2 = 4 bytes, so 5 bytes of data hold one whole frame.
    const Case cases[] = {
        {"16-bit mono", {1, 1, 22050, 16}, pcm16, TSoundPlayer::sfInt16, pcm16},
        {"8-bit stereo",
         {1, 2, 11025, 8},
         "\x80\x81\x82\x83",
         TSoundPlayer::sfUInt8,
         "\x80\x81\x82\x83"},
        {"32-bit float",
         {3, 1, 44100, 32},
         QByteArray(8, '\x3F'),
         TSoundPlayer::sfFloat,
         QByteArray(8, '\x3F')},
        {"extensible 16-bit", {1, 2, 48000, 16, true}, pcm16, TSoundPlayer::sfInt16, pcm16},
        {"24-bit widened to the top of 32",
         {1, 1, 8000, 24},
         QByteArray("\x01\x02\x03\x04\x05\x06"),
         TSoundPlayer::sfInt32,
         QByteArray("\x00\x01\x02\x03\x00\x04\x05\x06", 8)},
        {"a partial last frame is dropped",
         {1, 2, 8000, 16},
         QByteArray("\x01\x02\x03\x04\x05", 5),
         TSoundPlayer::sfInt16,
         pcm16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray image = Wave(c.format, c.data);
        const std::optional<TSoundPlayer::TWaveSound> sound = TSoundPlayer::ParseWave(Bytes(image));
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->SampleRate, c.format.SampleRate);
        EXPECT_EQ(sound->Channels, c.format.Channels);
        EXPECT_EQ(sound->Format, c.expected);
        EXPECT_EQ(sound->Samples, c.expectedSamples);
    }
}

TEST(TSoundPlayerParseWave, SkipsOtherChunksAndCutsADataChunkToTheImage) {
    const QByteArray data("\x10\x20\x30\x40", 4);
    // An odd-sized chunk before the format, padded to an even length.
    QByteArray image =
        Riff(Chunk("LIST", "abc") + FormatChunk({1, 1, 8000, 16}) + Chunk("data", data));
    // The 3-byte chunk announces 3 but takes 4 bytes after its header; a parser that skipped just
    // 3 would look for the format's tag one byte early.
    std::optional<TSoundPlayer::TWaveSound> sound = TSoundPlayer::ParseWave(Bytes(image));
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->Samples, data);

    // The data chunk announces 4 bytes; the image stops after 2.
    image.chop(2);
    // Chopping leaves the announced sizes as they were, so a parser that went by them alone would
    // read past the end of the span.
    sound = TSoundPlayer::ParseWave(Bytes(image));
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->Samples, data.left(2));
}

TEST(TSoundPlayerParseWave, RefusesWhatItCannotPlay) {
    const QByteArray data(4, '\0');
    QByteArray notWave = Wave({1, 1, 8000, 16}, data);
    notWave.replace(8, 4, "AVI ");
    QByteArray shortFormat = Riff(Chunk("fmt ", QByteArray(14, '\1')) + Chunk("data", data));
    QByteArray badAlign = Wave({1, 1, 8000, 16}, data);
    // The offset is 12 bytes of RIFF header, 8 of chunk header and 12 into the body; the 3
    // replaces the low byte of the matching value, 1 × 16 / 8 = 2.
    badAlign[12 + 8 + 12] = 3; // blockAlign of the format chunk
    const struct {
        const char* name;
        QByteArray image;
    } cases[] = {
        {"empty", QByteArray()},
        {"only the RIFF header", QByteArray("RIFF\0\0\0\0WAVE", 12)},
        {"not WAVE", notWave},
        {"no format chunk", Riff(Chunk("data", data))},
        {"no data chunk", Riff(FormatChunk({1, 1, 8000, 16}))},
        {"format chunk too short", shortFormat},
        {"ADPCM", Wave({2, 1, 8000, 4}, data)},
        {"12-bit PCM", Wave({1, 1, 8000, 12}, data)},
        {"64-bit float", Wave({3, 1, 8000, 64}, data)},
        {"no channels", Wave({1, 0, 8000, 16}, data)},
        {"nine channels", Wave({1, 9, 8000, 16}, QByteArray(18, '\0'))},
        {"sample rate 0", Wave({1, 1, 0, 16}, data)},
        {"block alignment that does not match", badAlign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TSoundPlayer::ParseWave(Bytes(c.image)).has_value());
    }
}

TEST(TSoundPlayer, RefusesADamagedImage) {
    TSoundPlayer player;
    EXPECT_FALSE(player.Play(Bytes("RIFF")));
    EXPECT_FALSE(player.IsPlaying());
}

TEST(TSoundPlayer, WithoutAudioOutputASoundEndsSilentlyAtOnce) {
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has an audio output";
    TSoundPlayer player;
    const QByteArray tone = Tone(5000);
    // Started from a worker thread, as the engine does.
    bool accepted = false;
    // The join keeps this thread from processing events, so Play has to return without waiting for
    // the GUI thread, or the test would hang.
    std::thread([&] { accepted = player.Play(Bytes(tone)); }).join();
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !player.IsPlaying(); }));
    EXPECT_TRUE(player.Play(Bytes(tone))) << "the next sound is accepted again";
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST(TSoundPlayer, AStopBeforeTheGuiThreadStartedTheSoundDropsIt) {
    TSoundPlayer player;
    const QByteArray tone = Tone(20000);
    ASSERT_TRUE(player.Play(Bytes(tone)));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    QCoreApplication::processEvents();
    EXPECT_FALSE(player.IsPlaying()) << "the queued start of a stopped sound stays dropped";
}

TEST(TSoundPlayer, CanBeDestroyedOnAnotherThreadWhileASoundIsQueued) {
    auto* player = new TSoundPlayer;
    const QByteArray tone = Tone(20000);
    ASSERT_TRUE(player->Play(Bytes(tone)));
    // The player is deleted by a thread that did not make it, while the start it queued is still
    // undelivered.
    std::thread([player] { delete player; }).join();
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions alone, so they are sent explicitly. No expectation
    // follows: the test fails by crashing if the queued start or the cleanup touches the deleted
    // player.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
