// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/TSoundPlayer.h"

#include <QByteArray>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QIODevice;
class QObject;

// A sound that is still being made: a producer thread appends samples while a sound player's
// sink reads them on the GUI thread, so the first of them can be heard before the last is
// made. Every member may be called from any thread.
//
// A stream ends once, for good: when its sound has played out, or when the player stopped,
// cut, refused or failed it. From then on appended samples are dropped, so a producer asks
// IsEnded to know when to give up.
class TSoundStream {
public:
    using TClock = std::chrono::steady_clock;

    TSoundStream(int sampleRate, int channels, TSoundPlayer::TSampleFormat format);
    TSoundStream(const TSoundStream&) = delete;
    TSoundStream& operator=(const TSoundStream&) = delete;

    int SampleRate() const { return FSampleRate; }
    int Channels() const { return FChannels; }
    TSoundPlayer::TSampleFormat Format() const { return FFormat; }

    // The producer's side: whole sample frames in the stream's format, then Finish once the
    // last of them is in.
    void Append(const char* bytes, qsizetype count);
    void Finish();

    // The sink's side. Read takes up to max bytes of what has been appended and not read yet;
    // AtEnd holds once the producer has finished and everything has been read.
    qint64 Read(char* data, qint64 max);
    qint64 Available() const;
    bool AtEnd() const;

    // A sequential read-only device on the stream for a sink that pulls: it reads nothing, and
    // is not at its end, while the producer is behind.
    static QIODevice* NewReader(std::shared_ptr<TSoundStream> stream, QObject* parent);

    // Ends the stream; only the first call counts.
    void End();
    bool IsEnded() const;

    // When the first samples were read, if they have been.
    std::optional<TClock::time_point> FirstRead() const;

    // Called once each, outside the stream's lock, on the thread that made it happen (for the
    // first read, the sink's thread from inside its read): keep them short and post the rest.
    // Set them before the stream is handed to a player.
    std::function<void()> OnFirstRead;
    std::function<void()> OnEnded;

    // Called when a reader that had caught up may read again (samples arrived after the
    // pending ones had all been read, or the producer finished), under the stream's lock so
    // that clearing it is final: it must only post. The player's sink sets and clears it.
    void SetWaker(std::function<void()> waker);

private:
    const int FSampleRate;
    const int FChannels;
    const TSoundPlayer::TSampleFormat FFormat;

    struct TState {
        QByteArray Pending;
        bool Finished = false;
        bool Ended = false;
        std::optional<TClock::time_point> FirstRead;
        std::function<void()> Waker;
    };
    mutable std::mutex FMutex;
    TState FState;
};
