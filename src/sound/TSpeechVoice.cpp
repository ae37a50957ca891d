// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSpeechVoice.h"

#include "sound/TSpeechHelper.h"

// Forwards speech requests to a shared helper: Open turns the helper's positive sample rate into a
// voice object, whose stored voice name and rate then accompany every Say.
std::unique_ptr<TSpeechVoice> TSpeechVoice::Open(const TOptions& options, QString* error) {
    std::shared_ptr<TSpeechHelper> helper =
        TSpeechHelper::For(options.HelperPath, options.LibraryName);
    const int sampleRate = helper->OpenVoice(options.VoiceName, options.Rate, error);
    if (sampleRate <= 0)
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<TSpeechVoice>(new TSpeechVoice(options, std::move(helper), sampleRate));
}

bool TSpeechVoice::Synthesize(const QString& text,
                              const std::function<bool(std::span<const int16_t>)>& chunk) const {
    return FHelper->Say(FOptions.VoiceName, FOptions.Rate, text, chunk);
}

std::vector<int16_t> TSpeechVoice::SynthesizeAll(const QString& text) const {
    std::vector<int16_t> samples;
    // The result of Synthesize is dropped, so a failed synthesis yields whatever samples came
    // before it, possibly none.
    Synthesize(text, [&samples](std::span<const int16_t> chunk) {
        samples.insert(samples.end(), chunk.begin(), chunk.end());
        return true;
    });
    return samples;
}

bool TSpeechVoice::Lost() const {
    return FHelper->Lost();
}
