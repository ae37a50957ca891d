// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QList>

#include <array>
#include <cstdint>

// The frog's 256 colours: index 0 is the transparent one, then the frog's own colours, their
// blends with the dark outline and with the colours they meet, and a coarse colour cube that
// catches whatever else antialiasing makes. Finding the nearest colour is cached, so the whole
// frog quantises in a moment. Not thread-safe (the cache fills as it is used).
class TRanaPalette {
public:
    static constexpr int TransparentIndex = 0;

    TRanaPalette();

    // The colour table for an indexed picture: the transparent entry has alpha 0.
    const QList<QRgb>& ColourTable() const { return FColours; }

    // The opaque index whose colour is nearest to `colour` (never the transparent index).
    uint8_t Nearest(QRgb colour);

private:
    void Add(const QColor& colour);
    uint8_t Search(QRgb colour) const;

    QList<QRgb> FColours;
    QHash<QRgb, uint8_t> FExact;
    // Nearest index per 15-bit colour, 0 while not yet looked up.
    std::array<uint8_t, 32768> FCache{};
};
