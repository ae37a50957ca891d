// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/helper/TEspeakSynth.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

namespace {

// Option bit of espeak_Initialize: without it a missing data folder ends the process.
constexpr int DontExitWithoutData = 0x8000;
// Length of the sample buffers handed to the callback: short, so the first sound is early and
// a stop is noticed soon.
constexpr int BufferMs = 40;

// eSpeak's callback carries no context of ours; one synthesis runs at a time.
const TEspeakSynth::TChunk* CurrentChunk = nullptr;

int OnSamples(short* wav, int count, espeak_EVENT*) {
    if (wav == nullptr || count <= 0 || CurrentChunk == nullptr)
        return 0;
    return (*CurrentChunk)(std::span<const int16_t>(wav, static_cast<size_t>(count))) ? 0 : 1;
}

template <typename T> bool Resolve(void* library, const char* name, T& entry) {
    entry = reinterpret_cast<T>(dlsym(library, name));
    return entry != nullptr;
}

} // namespace

// The entry points we use, resolved from the library loaded at run time; the header only
// gives their types. The library is never unloaded: its state lives as long as the process.
struct TEspeakSynth::TApi {
    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_SetParameter) SetParameter = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
};

TEspeakSynth::TEspeakSynth(std::unique_ptr<TApi> api, int sampleRate)
    : FApi(std::move(api)), FSampleRate(sampleRate) {}

TEspeakSynth::~TEspeakSynth() = default;

std::unique_ptr<TEspeakSynth> TEspeakSynth::Load(const std::string& libraryName,
                                                 std::string* error) {
    void* library = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        *error = dlerror();
        return nullptr;
    }
    auto api = std::make_unique<TApi>();
    if (!Resolve(library, "espeak_Initialize", api->Initialize) ||
        !Resolve(library, "espeak_SetSynthCallback", api->SetSynthCallback) ||
        !Resolve(library, "espeak_SetVoiceByName", api->SetVoiceByName) ||
        !Resolve(library, "espeak_SetParameter", api->SetParameter) ||
        !Resolve(library, "espeak_Synth", api->Synth)) {
        *error = libraryName + " lacks the functions of eSpeak NG";
        return nullptr;
    }
    const int sampleRate =
        api->Initialize(AUDIO_OUTPUT_SYNCHRONOUS, BufferMs, nullptr, DontExitWithoutData);
    if (sampleRate <= 0) {
        *error = "eSpeak NG found no espeak-ng-data";
        return nullptr;
    }
    api->SetSynthCallback(OnSamples);
    return std::unique_ptr<TEspeakSynth>(new TEspeakSynth(std::move(api), sampleRate));
}

bool TEspeakSynth::SelectVoice(const std::string& voice, int rate) {
    if (FVoice != voice) {
        FVoice.clear();
        if (FApi->SetVoiceByName(voice.c_str()) != EE_OK)
            return false;
        FVoice = voice;
        FRate = 0;
    }
    if (FRate != rate) {
        if (FApi->SetParameter(espeakRATE, rate, 0) != EE_OK)
            return false;
        FRate = rate;
    }
    return true;
}

bool TEspeakSynth::Synthesize(const std::string& text, const TChunk& chunk) {
    CurrentChunk = &chunk;
    const espeak_ERROR result = FApi->Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                            espeakCHARS_UTF8, nullptr, nullptr);
    CurrentChunk = nullptr;
    return result == EE_OK;
}
