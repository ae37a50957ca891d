// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QString>
#include <vector>

// The frog's nudge to another level. A board counts by its first check: after three boards in
// a row at one level found faultless at once, it suggests the next harder level; after three
// boards in a row with errors at a level above the easiest, the easier one. Each third board of
// a streak nudges again; the child chooses, through "Сложность", or not.
namespace LevelNudge {

// The level to suggest right after the last record, or 0 for none.
int Suggested(const std::vector<TCheckRecord>& records);

// What the frog says to suggest the level, harder or easier than the one played.
QString Text(int suggested, int played);

} // namespace LevelNudge
