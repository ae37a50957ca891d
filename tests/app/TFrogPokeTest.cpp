// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFrogPoke.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Clicks at these times after the first, and what each gets: the croak first, nothing while a
// reaction plays, quiet reactions until the croak's while has passed.
TEST(FrogPoke, OneReactionAtATimeWithACroakAtMostOnceInAWhile) {
    constexpr uint8_t None = 0;
    constexpr uint8_t Heard = TFrogPoke::HeardCategory;
    constexpr uint8_t Quiet = TFrogPoke::QuietCategory;
    const struct {
        std::chrono::milliseconds At;
        uint8_t Expected;
    } clicks[] = {
        {0ms, Heard},     {200ms, None},   {1499ms, None},   {1500ms, Quiet},
        {2000ms, None},   {5000ms, Quiet}, {19999ms, Quiet}, {20100ms, None},
        {21600ms, Heard}, {22000ms, None}, {40000ms, Quiet}, {41600ms, Heard},
    };
    TFrogPoke poke;
    const TFrogPoke::TClock::time_point start{};
    for (const auto& click : clicks)
        EXPECT_EQ(poke.Poke(start + click.At), click.Expected) << click.At.count() << " ms";
}

} // namespace
