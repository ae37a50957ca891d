// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

class TAssistantActor;

// The nine animation names that come in groups of three: an opening, its continuation and
// its return ("Read", "ReadContinued", "ReadReturn"). Resolved against each newly opened
// library, the table tells the director which return animation a group still owes before the
// next request plays.
//
// Owned by the director. Resolve runs on the thread that opens the library, while the director
// is not active; the lookups run on the director thread. There is no lock.
class TSpecialNames {
public:
    static constexpr int Count = 9;
    // Roles within a group: index mod 3.
    static constexpr int Opening = 0;
    static constexpr int Continuation = 1;
    static constexpr int Return = 2;

    TSpecialNames();

    // Looks every name up in the actor; a name the actor lacks gets 0.
    void Resolve(const TAssistantActor& actor);

    QByteArray Name(int i) const;
    // The animation number of entry i; 0 when i is outside 0..8.
    uint16_t AnimationAt(int i) const;
    // The index of the return entry of the group that animation opens or continues, or -1.
    int ReturnIndexFor(uint16_t animation) const;
    // False when next continues or returns the group of returnIndex: its return is then not
    // yet due.
    bool NeedsReturn(int returnIndex, uint16_t next) const;

private:
    struct TEntry {
        const char* Name;
        uint16_t Animation;
    };

    int IndexOf(uint16_t animation) const;

    std::array<TEntry, Count> FEntries;
};
