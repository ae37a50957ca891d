// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: the audio output on Qt Multimedia, loaded by the programs at their first
// sound (see sound/TAudioOutput.h).
#include "sound/TAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QtGlobal>
#include <algorithm>
#include <utility>

namespace {

QtMessageHandler PreviousHandler = nullptr;

// A machine without a sound server is a normal place for the game, which then runs silent; Qt's
// PulseAudio backend warns about it on standard error the first time it looks for a device.
void DropMissingServerWarning(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    PreviousHandler(type, context, message);
}

QAudioDevice DefaultOutput() {
    PreviousHandler = qInstallMessageHandler(DropMissingServerWarning);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(PreviousHandler);
    return device;
}

QAudioFormat::SampleFormat QtSampleFormat(TSoundPlayer::TSampleFormat format) {
    switch (format) {
    case TSoundPlayer::sfUInt8:
        return QAudioFormat::UInt8;
    case TSoundPlayer::sfInt16:
        return QAudioFormat::Int16;
    case TSoundPlayer::sfInt32:
        return QAudioFormat::Int32;
    case TSoundPlayer::sfFloat:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

TAudioSink::TState StateOf(QAudio::State state) {
    switch (state) {
    case QAudio::IdleState:
        return TAudioSink::asIdle;
    case QAudio::StoppedState:
        return TAudioSink::asStopped;
    default:
        return TAudioSink::asActive;
    }
}

class TQtAudioSink : public TAudioSink {
public:
    TQtAudioSink(const QAudioDevice& device, const QAudioFormat& format,
                 std::function<void(TState)> onState, QObject* parent)
        : TAudioSink(parent), FSink(new QAudioSink(device, format, this)),
          FOnState(std::move(onState)) {
        connect(FSink, &QAudioSink::stateChanged, this,
                [this](QAudio::State state) { FOnState(StateOf(state)); });
    }
    // The sink goes before the source, a child made after it, that it may still read.
    ~TQtAudioSink() override { delete FSink; }

    bool Start(QIODevice* source) override {
        FSink->start(source);
        return FSink->error() == QAudio::NoError;
    }
    void Stop() override {
        FSink->disconnect(this);
        FSink->stop();
    }
    TState State() const override { return StateOf(FSink->state()); }
    qint64 QueuedMs() const override {
        const qsizetype queued = FSink->bufferSize() - FSink->bytesFree();
        return FSink->format().durationForBytes(std::max<qsizetype>(queued, 0)) / 1000;
    }

private:
    QAudioSink* const FSink;
    const std::function<void(TState)> FOnState;
};

class TQtAudioOutput : public TAudioOutput {
public:
    TAudioSink* NewSink(int sampleRate, int channels, TSoundPlayer::TSampleFormat format,
                        std::function<void(TAudioSink::TState)> onState, QObject* parent) override {
        const QAudioDevice device = DefaultOutput();
        if (device.isNull())
            return nullptr;
        QAudioFormat qtFormat;
        qtFormat.setSampleRate(sampleRate);
        qtFormat.setChannelCount(channels);
        qtFormat.setSampleFormat(QtSampleFormat(format));
        return new TQtAudioSink(device, qtFormat, std::move(onState), parent);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT TAudioOutput* kv_audio_output(int version) {
    static TQtAudioOutput output;
    return version == AudioOutputVersion ? &output : nullptr;
}
