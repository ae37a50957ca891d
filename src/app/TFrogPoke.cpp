// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFrogPoke.h"

// Picks a click's reaction by two remembered times; a click answered with 0 updates neither, so
// fast clicking never prolongs the wait.
uint8_t TFrogPoke::Poke(TClock::time_point now) {
    if (FLastReaction && now - *FLastReaction < ReactionTime)
        return 0;
    FLastReaction = now;
    if (FLastCroak && now - *FLastCroak < CroakEvery)
        return QuietCategory;
    FLastCroak = now;
    return HeardCategory;
}
