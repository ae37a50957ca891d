// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for eSpeak NG that the game loads in its place when this library's folder leads
// LD_LIBRARY_PATH: it makes no sound and appends every text it is given to synthesise, one line
// each, to the file KV_E2E_SPEECH_LOG names, so that a test reads what the frog said word for
// word.
#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int SampleRate = 22050;
}

extern "C" {

ESPEAK_API int espeak_Initialize(espeak_AUDIO_OUTPUT, int, const char*, int) {
    return SampleRate;
}

ESPEAK_API void espeak_SetSynthCallback(t_espeak_callback*) {}

ESPEAK_API espeak_ERROR espeak_SetVoiceByName(const char*) {
    return EE_OK;
}

ESPEAK_API espeak_ERROR espeak_SetParameter(espeak_PARAMETER, int, int) {
    return EE_OK;
}

ESPEAK_API espeak_ERROR espeak_Synth(const void* text, size_t size, unsigned int,
                                     espeak_POSITION_TYPE, unsigned int, unsigned int,
                                     unsigned int*, void*) {
    const char* path = std::getenv("KV_E2E_SPEECH_LOG");
    if (path == nullptr || text == nullptr)
        return EE_OK;
    if (std::FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%.*s\n", int(strnlen(static_cast<const char*>(text), size)),
                     static_cast<const char*>(text));
        std::fclose(log);
    }
    return EE_OK;
}
}
