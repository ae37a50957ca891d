// SPDX-License-Identifier: GPL-3.0-or-later
#include "TSpecialNames.h"

#include "actor/TAssistantActor.h"

// Keeps a table of names whose position carries the meaning: index / 3 is the group, index % 3 the
// role, so the order of these rows must not change. The numbers start at 0 and the lookups tell
// nothing useful until Resolve has filled them from an actor.
TSpecialNames::TSpecialNames()
    : FEntries{{{"GetAttention", 0},
                {"GetAttentionContinued", 0},
                {"GetAttentionReturn", 0},
                {"Read", 0},
                {"ReadContinued", 0},
                {"ReadReturn", 0},
                {"Write", 0},
                {"WriteContinued", 0},
                {"WriteReturn", 0}}} {}

void TSpecialNames::Resolve(const TAssistantActor& actor) {
    for (TEntry& entry : FEntries)
        entry.Animation = actor.IndexOfAnimation(QByteArray(entry.Name));
}

QByteArray TSpecialNames::Name(int i) const {
    if (i < 0 || i >= Count)
        return {};
    return QByteArray(FEntries[static_cast<size_t>(i)].Name);
}

uint16_t TSpecialNames::AnimationAt(int i) const {
    if (i < 0 || i >= Count)
        return 0;
    return FEntries[static_cast<size_t>(i)].Animation;
}

int TSpecialNames::ReturnIndexFor(uint16_t animation) const {
    const int i = IndexOf(animation);
    // A return entry owes nothing further, so it is answered like an unknown number.
    if (i < 0 || i % 3 == Return)
        return -1;
    // Integer division drops the role: ReadContinued at index 4 gives 4 / 3 * 3 + 2 = 5,
    // ReadReturn.
    return i / 3 * 3 + Return;
}

bool TSpecialNames::NeedsReturn(int returnIndex, uint16_t next) const {
    // An empty queue gives next = 0, which finds the first name the actor lacks, if any; that
    // entry's group then decides, just as a request for it would.
    const int j = IndexOf(next);
    // With returnIndex 5, a next at index 4 or 5 gives false, while index 3, a fresh opening,
    // gives true.
    if (j >= 0 && j % 3 != Opening && j / 3 == returnIndex / 3)
        return false;
    return true;
}

int TSpecialNames::IndexOf(uint16_t animation) const {
    for (int i = 0; i < Count; ++i) {
        if (FEntries[static_cast<size_t>(i)].Animation == animation)
            return i;
    }
    return -1;
}
