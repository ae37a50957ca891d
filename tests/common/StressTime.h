// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <chrono>
#include <cstdlib>

// How long a stress test goes on: its usual rounds in the normal suite, and at least
// KV_STRESS_SECONDS seconds when that is set (the long runs of `make stress`).
class TStressTime {
public:
    explicit TStressTime(int rounds)
        : FRounds(rounds),
          FEnd(std::chrono::steady_clock::now() + std::chrono::seconds(Seconds())) {}

    static int Seconds() {
        const char* value = std::getenv("KV_STRESS_SECONDS");
        return value ? std::atoi(value) : 0;
    }

    // Whether round i is still to run.
    bool Going(int i) const { return i < FRounds || std::chrono::steady_clock::now() < FEnd; }

private:
    int FRounds;
    std::chrono::steady_clock::time_point FEnd;
};
