// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

// eSpeak NG in this process, making 16-bit mono samples in memory: the speech helper's whole
// work. The library is loaded at run time, so a machine without it answers why. eSpeak keeps
// its state in the process: make one, and use it from one thread.
class TEspeakSynth {
public:
    using TChunk = std::function<bool(std::span<const int16_t>)>;

    // The library loaded and started, or nothing, with the reason in *error.
    static std::unique_ptr<TEspeakSynth> Load(const std::string& libraryName, std::string* error);

    ~TEspeakSynth();
    TEspeakSynth(const TEspeakSynth&) = delete;
    TEspeakSynth& operator=(const TEspeakSynth&) = delete;

    int SampleRate() const { return FSampleRate; }
    // Makes voice (eSpeak's name for it) the one spoken in, at rate words a minute.
    bool SelectVoice(const std::string& voice, int rate);
    // Speaks UTF-8 text in the selected voice, handing the samples to chunk as they are made;
    // chunk answers false to stop. False when the synthesis failed.
    bool Synthesize(const std::string& text, const TChunk& chunk);

private:
    struct TApi;
    TEspeakSynth(std::unique_ptr<TApi> api, int sampleRate);

    std::unique_ptr<TApi> FApi;
    int FSampleRate;
    std::string FVoice;
    int FRate = 0;
};
