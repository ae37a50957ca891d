// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class QObject;
class TAudioModule;
class TSoundStream;

// Plays the RIFF WAVE image of a sound in the background, one sound at a time: the engine
// starts a frame's sound with it. A sound that is still playing is never cut off by a new one;
// the new one is skipped. A machine with no audio output plays nothing and reports nothing.
//
// Play, Stop and IsPlaying may be called from any thread. The audio sink itself lives on the
// GUI thread: Qt's audio objects need a thread with a running event loop, and the GUI thread
// always has one (also inside nested waits and modal loops), whereas the engine thread spends
// its time in event waits. Play parses and copies the image on the calling thread, so the
// caller's bytes may go away at once, and hands the samples to the GUI thread; without an
// application object nothing plays.
class TSoundPlayer {
public:
    enum TSampleFormat { sfUInt8, sfInt16, sfInt32, sfFloat };

    // A parsed wave image: interleaved sample frames in one of the formats Qt's sinks take.
    struct TWaveSound {
        int SampleRate = 0;
        int Channels = 0;
        TSampleFormat Format = sfInt16;
        QByteArray Samples;
    };

    // PCM of 8, 16, 24 (widened to 32) or 32 bits and 32-bit float, also in the extensible
    // format; anything else, or a damaged image, gives nothing. A data chunk that announces
    // more bytes than the image holds is cut to what is there.
    static std::optional<TWaveSound> ParseWave(std::span<const uint8_t> image);

    // Plays through the program's audio module, loaded with the first sound; the other
    // constructor names the module (a missing or broken one plays nothing).
    TSoundPlayer();
    explicit TSoundPlayer(std::shared_ptr<TAudioModule> module);
    virtual ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Starts the sound and returns at once. Answers false, and plays nothing, when a sound of
    // this player is still playing or the image is not one we can play.
    virtual bool Play(std::span<const uint8_t> waveImage);
    // Starts playing a stream whose samples are still being made, under the same rule: false,
    // and the stream ended, when a sound of this player is still playing. The sound lasts
    // until the stream is finished and played out; the stream is ended whenever the sound
    // ends, so its producer learns when to give up.
    virtual bool PlayStream(std::shared_ptr<TSoundStream> stream);
    // Ends the sound that is playing, if any.
    virtual void Stop();
    // True from an accepted Play until its sound has ended, failed or been stopped.
    bool IsPlaying() const;

private:
    struct TShared;
    std::shared_ptr<TShared> FShared;
    QObject* FHost = nullptr; // on the GUI thread; owns the sink
};
