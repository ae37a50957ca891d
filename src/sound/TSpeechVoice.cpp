// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSpeechVoice.h"

#include <QLibrary>
#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace {

// Option bit of espeak_Initialize: without it a missing data folder ends the process.
constexpr int DontExitWithoutData = 0x8000;
// Length of the sample buffers handed to the callback: short, so the first sound is early and
// a stop is noticed soon.
constexpr int BufferMs = 40;

// The entry points we use, resolved from the library loaded at run time; the header only
// gives their types.
struct TEspeakApi {
    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_SetParameter) SetParameter = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
};

// The one eSpeak NG of the process. The library is never unloaded: its state lives as long as
// the process, and a voice may be in use on another thread until the very end.
struct TEspeak {
    std::mutex Mutex; // held for loading and for every synthesis
    QString LibraryName;
    TEspeakApi Api;
    int SampleRate = 0;
    QString Voice;
    const std::function<bool(std::span<const int16_t>)>* Chunk = nullptr;
    bool Stopped = false;
};

TEspeak& Espeak() {
    static TEspeak espeak;
    return espeak;
}

int OnSamples(short* wav, int count, espeak_EVENT*) {
    TEspeak& espeak = Espeak();
    if (wav == nullptr || count <= 0 || espeak.Chunk == nullptr)
        return 0;
    if (!(*espeak.Chunk)(std::span<const int16_t>(wav, static_cast<size_t>(count)))) {
        espeak.Stopped = true;
        return 1;
    }
    return 0;
}

template <typename T> bool Resolve(QLibrary& library, const char* name, T& entry) {
    entry = reinterpret_cast<T>(library.resolve(name));
    return entry != nullptr;
}

// Loads and starts the library once; the caller holds the mutex.
bool Load(TEspeak& espeak, const QString& libraryName, QString* error) {
    if (espeak.SampleRate > 0) {
        if (espeak.LibraryName == libraryName)
            return true;
        *error = QStringLiteral("%1 is already in use").arg(espeak.LibraryName);
        return false;
    }
    QLibrary library(libraryName);
    if (!library.load()) {
        *error = library.errorString();
        return false;
    }
    TEspeakApi api;
    if (!Resolve(library, "espeak_Initialize", api.Initialize) ||
        !Resolve(library, "espeak_SetSynthCallback", api.SetSynthCallback) ||
        !Resolve(library, "espeak_SetVoiceByName", api.SetVoiceByName) ||
        !Resolve(library, "espeak_SetParameter", api.SetParameter) ||
        !Resolve(library, "espeak_Synth", api.Synth)) {
        *error = QStringLiteral("%1 lacks the functions of eSpeak NG").arg(libraryName);
        return false;
    }
    const int sampleRate =
        api.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, BufferMs, nullptr, DontExitWithoutData);
    if (sampleRate <= 0) {
        *error = QStringLiteral("eSpeak NG found no espeak-ng-data");
        return false;
    }
    api.SetSynthCallback(OnSamples);
    espeak.LibraryName = libraryName;
    espeak.Api = api;
    espeak.SampleRate = sampleRate;
    return true;
}

// The caller holds the mutex.
bool SelectVoice(TEspeak& espeak, const TSpeechVoice::TOptions& options) {
    if (espeak.Voice != options.VoiceName) {
        espeak.Voice.clear();
        if (espeak.Api.SetVoiceByName(options.VoiceName.toUtf8().constData()) != EE_OK)
            return false;
        espeak.Voice = options.VoiceName;
    }
    return espeak.Api.SetParameter(espeakRATE, options.Rate, 0) == EE_OK;
}

} // namespace

std::unique_ptr<TSpeechVoice> TSpeechVoice::Open(const TOptions& options, QString* error) {
    TEspeak& espeak = Espeak();
    std::lock_guard lock(espeak.Mutex);
    if (!Load(espeak, options.LibraryName, error))
        return nullptr;
    if (!SelectVoice(espeak, options)) {
        *error = QStringLiteral("eSpeak NG has no voice \"%1\"").arg(options.VoiceName);
        return nullptr;
    }
    return std::unique_ptr<TSpeechVoice>(new TSpeechVoice(options, espeak.SampleRate));
}

bool TSpeechVoice::Synthesize(const QString& text,
                              const std::function<bool(std::span<const int16_t>)>& chunk) const {
    TEspeak& espeak = Espeak();
    std::lock_guard lock(espeak.Mutex);
    if (!SelectVoice(espeak, FOptions))
        return false;
    const QByteArray utf8 = text.toUtf8();
    espeak.Chunk = &chunk;
    espeak.Stopped = false;
    const espeak_ERROR result =
        espeak.Api.Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER,
                         0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak.Chunk = nullptr;
    return result == EE_OK && !espeak.Stopped;
}

std::vector<int16_t> TSpeechVoice::SynthesizeAll(const QString& text) const {
    std::vector<int16_t> samples;
    Synthesize(text, [&samples](std::span<const int16_t> chunk) {
        samples.insert(samples.end(), chunk.begin(), chunk.end());
        return true;
    });
    return samples;
}
