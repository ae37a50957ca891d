#include "app/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}
} // namespace

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Generator().seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

int RandomInt(int range) {
    if (range < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(Generator());
}
