// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// What a click on the frog gets: a short reaction of its own, one at a time however fast the
// child clicks, with a croak at most once in a while (a game that croaks at every click soon
// gets its sound switched off). The reactions are animation categories of the frog's library.
// GUI thread.
class TFrogPoke {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr uint8_t HeardCategory = 70;
    static constexpr uint8_t QuietCategory = 71;
    // About as long as the reaction plays: clicks meanwhile start no other.
    static constexpr std::chrono::milliseconds ReactionTime{1500};
    static constexpr std::chrono::milliseconds CroakEvery{20000};

    // The category to play for a click at `now`; 0 for none.
    uint8_t Poke(TClock::time_point now);

private:
    std::optional<TClock::time_point> FLastReaction;
    std::optional<TClock::time_point> FLastCroak;
};
