// SPDX-License-Identifier: GPL-3.0-or-later
#include "actorwriter/WaveFile.h"

namespace {

void AppendU16(QByteArray& out, uint16_t value) {
    out.append(static_cast<char>(value));
    out.append(static_cast<char>(value >> 8));
}

void AppendU32(QByteArray& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>(value >> (8 * i)));
}

} // namespace

QByteArray MakeWaveFile(std::span<const int16_t> samples, int sampleRate) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // Counts what follows this field: 36 header bytes plus the samples. 100 samples give a
    // dataSize of 200, 236 here and a file of 244 bytes.
    AppendU32(out, 36 + dataSize);
    out.append("WAVEfmt ");
    AppendU32(out, 16);
    AppendU16(out, 1); // PCM
    AppendU16(out, 1); // mono
    AppendU32(out, static_cast<uint32_t>(sampleRate));
    AppendU32(out, static_cast<uint32_t>(sampleRate) * 2);
    AppendU16(out, 2);
    AppendU16(out, 16);
    out.append("data");
    AppendU32(out, dataSize);
    for (const int16_t sample : samples)
        AppendU16(out, static_cast<uint16_t>(sample));
    return out;
}
