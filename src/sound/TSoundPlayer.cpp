// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSoundPlayer.h"

#include "platform/ByteOrder.h"
#include "platform/TGuarded.h"
#include "sound/TAudioModule.h"
#include "sound/TAudioOutput.h"
#include "sound/TSoundStream.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 8;
constexpr int MaxSampleRate = 384000;

// Little-endian reads at fixed offsets of a span; the caller checks the bounds first.
uint16_t Le16(std::span<const uint8_t> bytes, size_t at) {
    return LoadLe16(bytes.data() + at);
}

uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
    return LoadLe32(bytes.data() + at);
}

bool HasTag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::equal(tag, tag + 4, bytes.begin() + at);
}

struct TWaveFormat {
    uint16_t Tag = 0;
    int Channels = 0;
    int SampleRate = 0;
    int BlockAlign = 0;
    int Bits = 0;
};

std::optional<TWaveFormat> ReadFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16)
        return std::nullopt;
    TWaveFormat format;
    format.Tag = Le16(chunk, 0);
    format.Channels = Le16(chunk, 2);
    format.SampleRate = static_cast<int>(std::min<uint32_t>(Le32(chunk, 4), INT32_MAX));
    format.BlockAlign = Le16(chunk, 12);
    format.Bits = Le16(chunk, 14);
    // The extensible format names the real one in the first two bytes of its sub-format GUID.
    if (format.Tag == FormatExtensible) {
        if (chunk.size() < 26)
            return std::nullopt;
        format.Tag = Le16(chunk, 24);
    }
    return format;
}

std::optional<TSoundPlayer::TSampleFormat> SampleFormatOf(const TWaveFormat& format) {
    if (format.Tag == FormatFloat)
        return format.Bits == 32 ? std::optional(TSoundPlayer::sfFloat) : std::nullopt;
    if (format.Tag != FormatPcm)
        return std::nullopt;
    switch (format.Bits) {
    case 8:
        return TSoundPlayer::sfUInt8;
    case 16:
        return TSoundPlayer::sfInt16;
    case 24:
    case 32:
        return TSoundPlayer::sfInt32;
    default:
        return std::nullopt;
    }
}

// Qt's sinks take no 24-bit samples: each becomes the top three bytes of a 32-bit one.
QByteArray Widen24(std::span<const uint8_t> samples) {
    QByteArray wide(static_cast<qsizetype>(samples.size() / 3 * 4), '\0');
    for (size_t i = 0, o = 0; i + 3 <= samples.size(); i += 3, o += 4) {
        wide[static_cast<qsizetype>(o + 1)] = static_cast<char>(samples[i]);
        wide[static_cast<qsizetype>(o + 2)] = static_cast<char>(samples[i + 1]);
        wide[static_cast<qsizetype>(o + 3)] = static_cast<char>(samples[i + 2]);
    }
    return wide;
}

} // namespace

std::optional<TSoundPlayer::TWaveSound> TSoundPlayer::ParseWave(std::span<const uint8_t> image) {
    if (!HasTag(image, 0, "RIFF") || !HasTag(image, 8, "WAVE"))
        return std::nullopt;
    std::optional<TWaveFormat> format;
    std::span<const uint8_t> data;
    bool dataFound = false;
    // Chunks are walked to the end of the image whatever the RIFF size says, each padded to an
    // even length; a chunk cut short by the end of the image keeps what is there.
    for (size_t at = 12; at + 8 <= image.size();) {
        const size_t available = image.size() - at - 8;
        const size_t size = std::min<size_t>(Le32(image, at + 4), available);
        const std::span<const uint8_t> body = image.subspan(at + 8, size);
        if (HasTag(image, at, "fmt ") && !format)
            format = ReadFormat(body);
        else if (HasTag(image, at, "data") && !dataFound) {
            data = body;
            dataFound = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!format || !dataFound)
        return std::nullopt;
    const std::optional<TSampleFormat> sampleFormat = SampleFormatOf(*format);
    if (!sampleFormat || format->Channels < 1 || format->Channels > MaxChannels ||
        format->SampleRate < 1 || format->SampleRate > MaxSampleRate ||
        format->BlockAlign != format->Channels * format->Bits / 8)
        return std::nullopt;
    data = data.first(data.size() - data.size() % static_cast<size_t>(format->BlockAlign));
    TWaveSound sound;
    sound.SampleRate = format->SampleRate;
    sound.Channels = format->Channels;
    sound.Format = *sampleFormat;
    sound.Samples = format->Bits == 24 ? Widen24(data)
                                       : QByteArray(reinterpret_cast<const char*>(data.data()),
                                                    static_cast<qsizetype>(data.size()));
    return sound;
}

// What the calling threads and the GUI thread share. Every accepted Play takes a new serial;
// Stop takes one too, so that a start still queued for an older serial is dropped and the end
// of an older sound never releases a newer one.
struct TSoundPlayer::TShared {
    struct TState {
        bool Busy = false;
        uint64_t Serial = 0;
    };
    TGuarded<TState> State;

    uint64_t Claim() {
        return State.WithLocked([](TState& state) -> uint64_t {
            if (state.Busy)
                return 0;
            state.Busy = true;
            return ++state.Serial;
        });
    }
    void Release() {
        State.WithLocked([](TState& state) {
            state.Busy = false;
            ++state.Serial;
        });
    }
    bool IsCurrent(uint64_t serial) const {
        return State.WithLocked(
            [serial](const TState& state) { return state.Busy && state.Serial == serial; });
    }
    void Finish(uint64_t serial) {
        State.WithLocked([serial](TState& state) {
            if (state.Serial == serial)
                state.Busy = false;
        });
    }
    bool Busy() const {
        return State.WithLocked([](const TState& state) { return state.Busy; });
    }
};

namespace {

// The GUI-thread side of a player: the one sink that plays, and the buffer it reads from.
class TSoundHost : public QObject {
public:
    TSoundHost(std::shared_ptr<TAudioModule> module, std::function<bool(uint64_t)> isCurrent,
               std::function<void(uint64_t)> finish)
        : FModule(std::move(module)), FIsCurrent(std::move(isCurrent)), FFinish(std::move(finish)) {
    }
    ~TSoundHost() override { StopSink(); }

    // A stream, when given, is the source instead of the sound's samples (of which only the
    // format counts then).
    void Start(uint64_t serial, const TSoundPlayer::TWaveSound& sound,
               std::shared_ptr<TSoundStream> stream = nullptr) {
        if (!FIsCurrent(serial)) {
            if (stream)
                stream->End();
            return;
        }
        StopSink();
        // The first sound loads the module; without it, or without an output, nothing plays.
        if (TAudioOutput* output = FModule->Output()) {
            auto onState = [this, serial](TAudioSink::TState state) {
                StateChanged(serial, state);
            };
            FSink = output->NewSink(sound.SampleRate, sound.Channels, sound.Format, onState, this);
        }
        if (FSink == nullptr) {
            if (stream)
                stream->End();
            FFinish(serial);
            return;
        }
        FSerial = serial;
        // The source is the sink's child, so the two always go together.
        QIODevice* source = nullptr;
        if (stream) {
            FStream = stream;
            source = TSoundStream::NewReader(stream, FSink);
            stream->SetWaker([this, serial] {
                QMetaObject::invokeMethod(
                    this, [this, serial] { StreamChanged(serial); }, Qt::QueuedConnection);
            });
        } else {
            auto* buffer = new QBuffer(FSink);
            buffer->setData(sound.Samples);
            buffer->open(QIODevice::ReadOnly);
            source = buffer;
        }
        if (!FSink->Start(source))
            End(serial);
    }

    void StopSink() {
        if (FSink == nullptr)
            return;
        TAudioSink* sink = FSink;
        FSink = nullptr;
        if (std::shared_ptr<TSoundStream> stream = std::exchange(FStream, nullptr)) {
            stream->SetWaker(nullptr);
            stream->End();
        }
        sink->Stop();
        // Not deleted here: this may run inside the sink's own signal.
        sink->deleteLater();
    }

private:
    void StateChanged(uint64_t serial, TAudioSink::TState state) {
        if (serial != FSerial)
            return;
        // Idle is the end of the buffer, or a stream's producer that is behind; Stopped comes
        // with an error.
        if (state == TAudioSink::asIdle && FStream && !FStream->AtEnd())
            return;
        if (state == TAudioSink::asIdle)
            EndWhenPlayedOut(serial);
        else if (state == TAudioSink::asStopped)
            End(serial);
    }
    // The sink runs out of source while its own buffer still holds the last of the sound;
    // stopping it at once would cut that off.
    void EndWhenPlayedOut(uint64_t serial) {
        QTimer::singleShot(FSink->QueuedMs() + 20, this, [this, serial] {
            if (serial == FSerial && FSink != nullptr && FSink->State() == TAudioSink::asIdle)
                End(serial);
        });
    }
    // A stream whose producer had fallen behind has more samples, or all of them.
    void StreamChanged(uint64_t serial) {
        if (serial != FSerial || FSink == nullptr || !FStream)
            return;
        if (FSink->State() == TAudioSink::asIdle && FStream->AtEnd())
            EndWhenPlayedOut(serial);
    }
    void End(uint64_t serial) {
        StopSink();
        FFinish(serial);
    }

    const std::shared_ptr<TAudioModule> FModule;
    std::function<bool(uint64_t)> FIsCurrent;
    std::function<void(uint64_t)> FFinish;
    TAudioSink* FSink = nullptr;
    std::shared_ptr<TSoundStream> FStream;
    uint64_t FSerial = 0;
};

} // namespace

TSoundPlayer::TSoundPlayer() : TSoundPlayer(TAudioModule::Program()) {}

TSoundPlayer::TSoundPlayer(std::shared_ptr<TAudioModule> module)
    : FShared(std::make_shared<TShared>()) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    std::shared_ptr<TShared> shared = FShared;
    FHost = new TSoundHost(
        std::move(module), [shared](uint64_t serial) { return shared->IsCurrent(serial); },
        [shared](uint64_t serial) { shared->Finish(serial); });
    FHost->moveToThread(app->thread());
}

TSoundPlayer::~TSoundPlayer() {
    if (FHost == nullptr)
        return;
    // The host belongs to the GUI thread; from any other thread it is deleted there, and the
    // starts still queued for it are dropped with it.
    if (QThread::currentThread() == FHost->thread())
        delete FHost;
    else
        FHost->deleteLater();
}

bool TSoundPlayer::Play(std::span<const uint8_t> waveImage) {
    // A sound that would be skipped is not parsed and copied first: frames name their sounds
    // over and over while one plays.
    if (FHost == nullptr || FShared->Busy())
        return false;
    std::optional<TWaveSound> sound = ParseWave(waveImage);
    if (!sound)
        return false;
    const uint64_t serial = FShared->Claim();
    if (serial == 0)
        return false;
    auto* host = static_cast<TSoundHost*>(FHost);
    QMetaObject::invokeMethod(
        host, [host, serial, sound = std::move(*sound)] { host->Start(serial, sound); },
        Qt::QueuedConnection);
    return true;
}

bool TSoundPlayer::PlayStream(std::shared_ptr<TSoundStream> stream) {
    if (!stream)
        return false;
    const uint64_t serial = FHost == nullptr ? 0 : FShared->Claim();
    if (serial == 0) {
        stream->End();
        return false;
    }
    TWaveSound format;
    format.SampleRate = stream->SampleRate();
    format.Channels = stream->Channels();
    format.Format = stream->Format();
    auto* host = static_cast<TSoundHost*>(FHost);
    QMetaObject::invokeMethod(
        host,
        [host, serial, format = std::move(format), stream = std::move(stream)] {
            host->Start(serial, format, stream);
        },
        Qt::QueuedConnection);
    return true;
}

void TSoundPlayer::Stop() {
    if (FHost == nullptr)
        return;
    FShared->Release();
    auto* host = static_cast<TSoundHost*>(FHost);
    QMetaObject::invokeMethod(
        host, [host] { host->StopSink(); }, Qt::QueuedConnection);
}

bool TSoundPlayer::IsPlaying() const {
    return FShared->Busy();
}
