#pragma once

// The game's pseudo-random numbers: one generator for the whole program, re-seeded from the
// clock whenever a board is dealt. GUI thread only.
void Randomize();
// A uniform whole number in 0 ... range - 1 (0 when range is below 1).
int RandomInt(int range);
