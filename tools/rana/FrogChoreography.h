// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TFrogScript.h"

#include <vector>

// Every animation of the frog, grouped by what the program uses it for. The order of All() is
// the order of the animations in the library, so animation numbers stay the same from build
// to build.
namespace FrogChoreography {

// Resting pose (60), appearing (64) and leaving (32).
std::vector<TFrogScript> Resting();
// After a faultless check (6) and after errors (7).
std::vector<TFrogScript> Reactions();
// Idle levels 33, 34 and 35.
std::vector<TFrogScript> Idles();
// A looping hop for each of the eight directions of travel (46 to 53).
std::vector<TFrogScript> Hops();
// The three groups of an opening, a continuation and a return, found by their names.
std::vector<TFrogScript> Groups();
// A mouth that moves while the frog reads its balloon aloud, found by its name "Talking".
std::vector<TFrogScript> Speaking();
// Poked by a click: the same short reaction with a croak (70) and without one (71), so the
// program can keep the croak for once in a while.
std::vector<TFrogScript> Touched();

std::vector<TFrogScript> All();

} // namespace FrogChoreography
