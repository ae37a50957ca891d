// SPDX-License-Identifier: GPL-3.0-or-later
// The frog's synthesised sounds: a tone that starts or stops at a non-zero level clicks.
#include "TFrogSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

// Compares the loudest sample in the first and last millisecond of each synthesised sound with the
// loudest of the whole, all three found by Peak.
int Peak(std::span<const int16_t> samples) {
    int peak = 0;
    for (const int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(FrogSounds, EverySoundFadesInAndOut) {
    const struct {
        const char* name;
        std::vector<int16_t> samples;
    } sounds[] = {{"croak", TFrogSounds::Croak()},
                  {"jingle", TFrogSounds::Jingle()},
                  {"ohoh", TFrogSounds::OhOh()},
                  {"pop", TFrogSounds::Pop()},
                  {"hop", TFrogSounds::Hop()}};
    const size_t millisecond = TFrogSounds::SampleRate / 1000;
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const std::span<const int16_t> all(sound.samples);
        // first() and last() need at least a millisecond of samples, so a shorter sound must stop
        // the test here.
        ASSERT_GT(all.size(), 10 * millisecond);
        const int peak = Peak(all);
        // Whole-number division: a peak of 12000 allows 1199 at most. A silent sound fails, as 0
        // is not below 0.
        EXPECT_LT(Peak(all.first(millisecond)), peak / 10);
        EXPECT_LT(Peak(all.last(millisecond)), peak / 10);
    }
}

} // namespace
