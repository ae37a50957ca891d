// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

// Loudness of 16-bit samples, for tests that listen to what was played or made.
namespace AudioMeasures {

// Root mean square, in sample units (full scale is 32767).
inline double Rms(std::span<const int16_t> samples) {
    if (samples.empty())
        return 0;
    double sum = 0;
    for (const int16_t s : samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

// Seconds from the first to the last 10 ms window louder than level: how long something was
// heard, leaving out the silence around it.
inline double HeardSeconds(std::span<const int16_t> samples, int rate, double level = 300) {
    const size_t window = static_cast<size_t>(rate / 100);
    size_t first = samples.size(), last = 0;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        if (Rms(samples.subspan(at, window)) < level)
            continue;
        first = std::min(first, at);
        last = at + window;
    }
    return last > first ? double(last - first) / rate : 0;
}

} // namespace AudioMeasures
