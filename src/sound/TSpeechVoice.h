// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TSpeechHelper;

// A speech synthesiser voice on eSpeak NG, making 16-bit mono samples in memory: no sound
// device, no speech daemon, no network. The synthesis runs in the program's speech helper
// (TSpeechHelper), so a crash of the library on damaged data leaves the program running, only
// without speech; so does a machine without the library.
//
// Every voice shares the one helper and one synthesis runs at a time; Synthesize blocks for
// the whole of it and belongs on a worker thread, never on the GUI thread. Open and Synthesize
// may be called from any thread.
class TSpeechVoice {
public:
    struct TOptions {
        // The library's file name as the dynamic loader takes it.
        QString LibraryName = QStringLiteral("libespeak-ng.so.1");
        QString VoiceName = QStringLiteral("ru");
        // Words a minute; eSpeak's own default is 175, a little fast for a six-year-old.
        int Rate = 150;
        // The speech helper; empty: the program's own, beside it or in its installed folder.
        QString HelperPath;
    };

    // The library loaded and the voice found, or nothing, with the reason in *error (empty
    // when the helper was lost: that has been said on standard error already).
    static std::unique_ptr<TSpeechVoice> Open(const TOptions& options, QString* error);

    int SampleRate() const { return FSampleRate; }

    // Speaks text (numbers as words, as the voice's language reads them), handing the samples
    // to chunk as they are made; chunk answers false to stop the synthesis. Answers false when
    // the synthesis failed or was stopped.
    bool Synthesize(const QString& text,
                    const std::function<bool(std::span<const int16_t>)>& chunk) const;
    // The whole of text as one run of samples.
    std::vector<int16_t> SynthesizeAll(const QString& text) const;
    // True once the helper has died or gone astray: no voice speaks again in this run.
    bool Lost() const;

private:
    TSpeechVoice(TOptions options, std::shared_ptr<TSpeechHelper> helper, int sampleRate)
        : FOptions(std::move(options)), FHelper(std::move(helper)), FSampleRate(sampleRate) {}

    TOptions FOptions;
    std::shared_ptr<TSpeechHelper> FHelper;
    int FSampleRate;
};
