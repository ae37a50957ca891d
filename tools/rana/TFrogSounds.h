// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The frog's sounds, synthesised from sine tones, a pulse train and envelopes: a croak, a happy
// jingle, a gentle "oh-oh", a pop and a soft hop. Each is a complete RIFF WAVE image (16-bit
// PCM, mono, 22050 Hz), short and well below full scale so it never startles a child. The same
// code always gives the same bytes.
class TFrogSounds {
public:
    static constexpr int SampleRate = 22050;

    struct TSound {
        QString Name;
        QByteArray Wave;
    };

    static std::vector<TSound> All();

    static std::vector<int16_t> Croak();
    static std::vector<int16_t> Jingle();
    static std::vector<int16_t> OhOh();
    static std::vector<int16_t> Pop();
    static std::vector<int16_t> Hop();

    // The RIFF WAVE image of mono 16-bit samples at SampleRate.
    static QByteArray Riff(const std::vector<int16_t>& samples);
};
