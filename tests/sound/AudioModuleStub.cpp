// SPDX-License-Identifier: GPL-3.0-or-later
// A sound module whose entry point answers no output for any version.
class TAudioOutput;

extern "C" __attribute__((visibility("default"))) TAudioOutput* kv_audio_output(int) {
    return nullptr;
}
