// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSoundStream.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {

// Passes sample bytes from a producer to a pulling device through one buffer, FState.Pending,
// which FMutex guards with the rest of FState. Append adds at the back and Read takes from the
// front, so order is kept. An empty buffer is not yet the end: reads give 0 until more arrives,
// and the waker prompts another try. The reader shares ownership of the stream, which therefore
// outlives it.
class TStreamReader : public QIODevice {
public:
    TStreamReader(std::shared_ptr<TSoundStream> stream, QObject* parent)
        : QIODevice(parent), FStream(std::move(stream)) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return FStream->Available() + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return FStream->AtEnd() && QIODevice::atEnd(); }

protected:
    qint64 readData(char* data, qint64 max) override { return FStream->Read(data, max); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<TSoundStream> FStream;
};

} // namespace

TSoundStream::TSoundStream(int sampleRate, int channels, TSoundPlayer::TSampleFormat format)
    : FSampleRate(sampleRate), FChannels(channels), FFormat(format) {}

QIODevice* TSoundStream::NewReader(std::shared_ptr<TSoundStream> stream, QObject* parent) {
    auto* reader = new TStreamReader(std::move(stream), parent);
    // Unbuffered, so that QIODevice reads nothing ahead: FirstRead then marks a read the sink
    // asked for.
    reader->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return reader;
}

void TSoundStream::Append(const char* bytes, qsizetype count) {
    if (count <= 0)
        return;
    std::lock_guard lock(FMutex);
    if (FState.Ended || FState.Finished)
        return;
    // Taken before the append, which would hide it: two appends with no read between them wake the
    // reader once.
    const bool caughtUp = FState.Pending.isEmpty();
    FState.Pending.append(bytes, count);
    if (caughtUp && FState.Waker)
        FState.Waker();
}

void TSoundStream::Finish() {
    std::lock_guard lock(FMutex);
    if (FState.Finished)
        return;
    FState.Finished = true;
    if (FState.Waker)
        FState.Waker();
}

qint64 TSoundStream::Read(char* data, qint64 max) {
    bool first = false;
    qint64 count = 0;
    {
        std::lock_guard lock(FMutex);
        count = std::min<qint64>(max, FState.Pending.size());
        // An empty read leaves before FirstRead is set, so polling ahead of the first samples does
        // not count.
        if (count <= 0)
            return 0;
        std::memcpy(data, FState.Pending.constData(), static_cast<size_t>(count));
        FState.Pending.remove(0, count);
        if (!FState.FirstRead) {
            FState.FirstRead = TClock::now();
            first = true;
        }
    }
    // Outside the lock, since FMutex is not recursive and the callback may call the stream.
    if (first && OnFirstRead)
        OnFirstRead();
    return count;
}

qint64 TSoundStream::Available() const {
    std::lock_guard lock(FMutex);
    return FState.Pending.size();
}

bool TSoundStream::AtEnd() const {
    std::lock_guard lock(FMutex);
    return FState.Finished && FState.Pending.isEmpty();
}

void TSoundStream::End() {
    {
        std::lock_guard lock(FMutex);
        if (FState.Ended)
            return;
        FState.Ended = true;
        FState.Pending.clear();
        FState.Waker = nullptr;
    }
    if (OnEnded)
        OnEnded();
}

bool TSoundStream::IsEnded() const {
    std::lock_guard lock(FMutex);
    return FState.Ended;
}

std::optional<TSoundStream::TClock::time_point> TSoundStream::FirstRead() const {
    std::lock_guard lock(FMutex);
    return FState.FirstRead;
}

void TSoundStream::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(FMutex);
    // After End a waker is dropped, so none set late is ever called.
    FState.Waker = FState.Ended ? nullptr : std::move(waker);
}
