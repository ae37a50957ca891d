// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Random.h"

#include <chrono>
#include <random>

namespace {
// Wraps one Mersenne Twister, shared by all callers of ProgramRandom; until Randomize is called it
// runs from the library's fixed default seed.
class TClockSeededRandom final : public TRandomSource {
public:
    void Randomize() override {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Folds the high half of the count into the low 32 bits the seed keeps.
        FGenerator.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
    }
    int RandomInt(int range) override {
        if (range < 1)
            return 0;
        return std::uniform_int_distribution<int>(0, range - 1)(FGenerator);
    }

private:
    std::mt19937 FGenerator;
};
} // namespace

TRandomSource& ProgramRandom() {
    static TClockSeededRandom random;
    return random;
}
