// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/TSoundPlayer.h"

#include <QObject>
#include <QtGlobal>
#include <functional>

class QIODevice;

// The audio output as the sound module gives it. Qt's audio classes live in that module only:
// linking them would load Qt Multimedia and its many libraries at every program's start, long
// before the first sound. Everything here is used on the GUI thread.

// One sink that plays what it pulls from a source device. It is a QObject so that the source
// can be its child and so that it can be deleted later: it may be stopped from inside its own
// state callback.
class TAudioSink : public QObject {
public:
    enum TState { asActive, asIdle, asStopped };

    using QObject::QObject;

    // Starts pulling from source; false when the sink failed at once.
    virtual bool Start(QIODevice* source) = 0;
    // Stops playing; no state callback comes after it.
    virtual void Stop() = 0;
    virtual TState State() const = 0;
    // How long the samples the sink has taken but not yet played last.
    virtual qint64 QueuedMs() const = 0;
};

class TAudioOutput {
public:
    virtual ~TAudioOutput() = default;

    // A sink on the default output for samples of this format, or null where there is no
    // output. onState is called on each state change of the sink, from inside its signal.
    virtual TAudioSink* NewSink(int sampleRate, int channels, TSoundPlayer::TSampleFormat format,
                                std::function<void(TAudioSink::TState)> onState,
                                QObject* parent) = 0;
};

// The module's one entry point, kv_audio_output: the output for this interface version, or
// null when the module was built for another. The output lives as long as the process.
constexpr int AudioOutputVersion = 1;
extern "C" {
using TAudioOutputFactory = TAudioOutput* (*)(int version);
}
constexpr const char* AudioOutputFactoryName = "kv_audio_output";
