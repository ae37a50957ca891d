// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// A speech synthesiser voice on eSpeak NG, making 16-bit mono samples in memory: no sound
// device, no speech daemon, no network. The library is loaded at run time, so a machine
// without it still runs the program, only without speech.
//
// eSpeak NG keeps its state in the process, so every voice shares one loaded library and one
// synthesis runs at a time; Synthesize blocks for the whole of it and belongs on a worker
// thread, never on the GUI thread. Open and Synthesize may be called from any thread.
class TSpeechVoice {
public:
    struct TOptions {
        // The library's file name as the dynamic loader takes it.
        QString LibraryName = QStringLiteral("libespeak-ng.so.1");
        QString VoiceName = QStringLiteral("ru");
        // Words a minute; eSpeak's own default is 175, a little fast for a six-year-old.
        int Rate = 150;
    };

    // The library loaded and the voice found, or nothing, with the reason in *error.
    static std::unique_ptr<TSpeechVoice> Open(const TOptions& options, QString* error);

    int SampleRate() const { return FSampleRate; }

    // Speaks text (numbers as words, as the voice's language reads them), handing the samples
    // to chunk as they are made; chunk answers false to stop the synthesis. Answers false when
    // the synthesis failed or was stopped.
    bool Synthesize(const QString& text,
                    const std::function<bool(std::span<const int16_t>)>& chunk) const;
    // The whole of text as one run of samples.
    std::vector<int16_t> SynthesizeAll(const QString& text) const;

private:
    TSpeechVoice(TOptions options, int sampleRate)
        : FOptions(std::move(options)), FSampleRate(sampleRate) {}

    TOptions FOptions;
    int FSampleRate;
};
