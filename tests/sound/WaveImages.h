// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <span>

// Wave images of any format, for the sound player's tests.
namespace WaveImages {

// Builds RIFF wave images in memory, with numbers in little-endian order. Wave wraps a format and
// a data body with Chunk and lets Riff put the header in front; tests can also combine the pieces
// themselves to get unusual or broken images. The values are written unchecked, so impossible
// formats can be made too.
inline void Append16(QByteArray& bytes, uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF)).append(static_cast<char>(value >> 8));
}

inline void Append32(QByteArray& bytes, uint32_t value) {
    Append16(bytes, static_cast<uint16_t>(value));
    Append16(bytes, static_cast<uint16_t>(value >> 16));
}

struct TFormat {
    uint16_t Tag = 1;
    int Channels = 1;
    int SampleRate = 8000;
    int Bits = 16;
    bool Extensible = false;
};

inline QByteArray Chunk(const char* tag, const QByteArray& body) {
    QByteArray chunk(tag, 4);
    Append32(chunk, static_cast<uint32_t>(body.size()));
    chunk += body;
    // The padding byte is not part of the size written above: a body of 3 bytes announces 3 and
    // occupies 4.
    if (body.size() % 2 != 0)
        chunk.append('\0');
    return chunk;
}

inline QByteArray FormatChunk(const TFormat& f) {
    QByteArray body;
    const int blockAlign = f.Channels * f.Bits / 8;
    Append16(body, f.Extensible ? 0xFFFE : f.Tag);
    Append16(body, static_cast<uint16_t>(f.Channels));
    Append32(body, static_cast<uint32_t>(f.SampleRate));
    Append32(body, static_cast<uint32_t>(f.SampleRate * blockAlign));
    Append16(body, static_cast<uint16_t>(blockAlign));
    Append16(body, static_cast<uint16_t>(f.Bits));
    if (f.Extensible) {
        Append16(body, 22);
        Append16(body, static_cast<uint16_t>(f.Bits));
        Append32(body, 0);
        Append16(body, f.Tag);
        body += QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return Chunk("fmt ", body);
}

inline QByteArray Riff(const QByteArray& chunks) {
    QByteArray image("RIFF");
    // Counts WAVE and the chunks but not the 8 bytes before them: chunks of 24 + 12 bytes give 40,
    // in an image of 48.
    Append32(image, static_cast<uint32_t>(chunks.size() + 4));
    return image + "WAVE" + chunks;
}

inline QByteArray Wave(const TFormat& f, const QByteArray& data) {
    return Riff(FormatChunk(f) + Chunk("data", data));
}

// A quiet 16-bit mono tone of the given length.
inline QByteArray Tone(int milliseconds, int sampleRate = 8000) {
    QByteArray data;
    // The product has to fit an int, which at 44100 samples a second allows about 48 seconds;
    // 30000 ms at that rate give 1323000 samples.
    const int count = sampleRate * milliseconds / 1000;
    for (int i = 0; i < count; ++i)
        Append16(data, static_cast<uint16_t>((i / 8) % 2 ? 800 : -800));
    return Wave({1, 1, sampleRate, 16}, data);
}

// The span points into the array and owns nothing, so the array has to outlive it unchanged.
inline std::span<const uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

} // namespace WaveImages
