// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the exercises take their pseudo-random numbers. The program has one generator,
// re-seeded from the clock whenever a board is dealt; tests may hand in a source of their own
// to deal a board they chose. GUI thread only.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    // Seeds the generator anew from the clock.
    virtual void Randomize() = 0;
    // A uniform whole number in 0 ... range - 1 (0 when range is below 1).
    virtual int RandomInt(int range) = 0;
};

// The program's generator.
TRandomSource& ProgramRandom();
