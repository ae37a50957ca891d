// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrogSounds.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const double TwoPi = 2 * std::numbers::pi;

// Samples are built as doubles in -1..1 and scaled once at the end, so every sound's loudness
// is set in one place.
using TSignal = std::vector<double>;

int Samples(double seconds) {
    return static_cast<int>(seconds * TFrogSounds::SampleRate);
}

// Every tone fades in and out over a few milliseconds whatever its envelope asks for: a tone
// that starts or stops at a non-zero level clicks. Raised cosine, so the level has no corner.
constexpr double FadeSeconds = 0.005;

double EdgeFade(double t, double length) {
    const double edge = std::min(t, length - t) / FadeSeconds;
    if (edge >= 1)
        return 1;
    return edge <= 0 ? 0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
}

// Attack then exponential decay: a plucked, soft-edged note.
double Envelope(double t, double attack, double decay) {
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Mixes a tone that glides from f0 to f1 into `out` starting at `start` seconds.
void AddGlide(TSignal& out, double start, double length, double f0, double f1, double level,
              double attack, double decay, double overtone = 0) {
    const int first = Samples(start);
    const int count = Samples(length);
    if (out.size() < size_t(first + count))
        out.resize(first + count, 0.0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / TFrogSounds::SampleRate;
        const double f = f0 + (f1 - f0) * (t / length);
        phase += TwoPi * f / TFrogSounds::SampleRate;
        const double tone =
            std::sin(phase) + overtone * std::sin(2 * phase) + overtone * 0.5 * std::sin(3 * phase);
        out[first + i] +=
            level * Envelope(t, attack, decay) * EdgeFade(t, length) * tone / (1 + 1.5 * overtone);
    }
}

// One "rib" of a croak: a buzzy pulse train through a soft resonance.
void AddCroakBurst(TSignal& out, double start, double length, double pitch) {
    const int first = Samples(start);
    const int count = Samples(length);
    if (out.size() < size_t(first + count))
        out.resize(first + count, 0.0);
    double phase = 0, low = 0, band = 0;
    const double cutoff = 2 * std::sin(std::numbers::pi * 650.0 / TFrogSounds::SampleRate);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / TFrogSounds::SampleRate;
        const double f = pitch * (1.0 - 0.25 * t / length);
        phase += f / TFrogSounds::SampleRate;
        phase -= std::floor(phase);
        const double pulse = phase < 0.18 ? 1.0 : -0.22;
        // A state-variable filter: its band output gives the hollow, throaty colour.
        low += cutoff * band;
        const double high = pulse - low - 0.35 * band;
        band += cutoff * high;
        const double shape = std::sin(std::numbers::pi * t / length);
        const double rasp = 0.75 + 0.25 * std::sin(TwoPi * 38 * t);
        out[first + i] += 0.9 * band * shape * rasp * EdgeFade(t, length);
    }
}

std::vector<int16_t> ToPcm(const TSignal& signal, double peak) {
    double loudest = 1e-9;
    for (const double s : signal)
        loudest = std::max(loudest, std::abs(s));
    std::vector<int16_t> pcm(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(signal[i] / loudest * peak * 32767));
    return pcm;
}

void PutLe16(QByteArray& out, uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void PutLe32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

std::vector<TFrogSounds::TSound> TFrogSounds::All() {
    return {{"croak", Riff(Croak())},
            {"jingle", Riff(Jingle())},
            {"ohoh", Riff(OhOh())},
            {"pop", Riff(Pop())},
            {"hop", Riff(Hop())}};
}

std::vector<int16_t> TFrogSounds::Croak() {
    TSignal s;
    AddCroakBurst(s, 0.0, 0.11, 150);
    AddCroakBurst(s, 0.16, 0.14, 132);
    return ToPcm(s, 0.38);
}

std::vector<int16_t> TFrogSounds::Jingle() {
    // C, E, G and the high C: a rising major chord says "well done" in any language.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    TSignal s;
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.42 : 0.2;
        AddGlide(s, i * 0.09, length, notes[i], notes[i], 1.0, 0.006, i == 3 ? 0.16 : 0.07, 0.35);
    }
    AddGlide(s, 0.27, 0.42, 1318.5, 1318.5, 0.35, 0.01, 0.14);
    return ToPcm(s, 0.3);
}

std::vector<int16_t> TFrogSounds::OhOh() {
    // Two soft falling notes, a little apart: a kind "oops", not a buzzer.
    TSignal s;
    AddGlide(s, 0.0, 0.2, 440, 430, 1.0, 0.03, 0.12, 0.25);
    AddGlide(s, 0.24, 0.3, 349, 330, 1.0, 0.03, 0.16, 0.25);
    return ToPcm(s, 0.26);
}

std::vector<int16_t> TFrogSounds::Pop() {
    TSignal s;
    AddGlide(s, 0.0, 0.09, 260, 1150, 1.0, 0.002, 0.03);
    return ToPcm(s, 0.33);
}

std::vector<int16_t> TFrogSounds::Hop() {
    TSignal s;
    AddGlide(s, 0.0, 0.13, 430, 190, 1.0, 0.004, 0.05, 0.15);
    return ToPcm(s, 0.22);
}

QByteArray TFrogSounds::Riff(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    PutLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, 1);
    PutLe32(out, SampleRate);
    PutLe32(out, SampleRate * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    out.append("data", 4);
    PutLe32(out, dataBytes);
    for (const int16_t sample : samples)
        PutLe16(out, static_cast<uint16_t>(sample));
    return out;
}
