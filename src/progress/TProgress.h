// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/Stickers.h"
#include "progress/TCheckFacts.h"
#include "progress/TCheckRecord.h"
#include "progress/TProgressLog.h"

#include <QDateTime>
#include <functional>
#include <vector>

// The child's progress: every check recorded, each faultless board rewarded with a sticker on
// the menu's grid when the grid is known, and all of it kept in the record on disk as far as
// the disk lets. What cannot be kept still counts for the rest of the run. GUI thread.
class TProgress {
public:
    // An empty folder keeps nothing; the random source defaults to the system's.
    explicit TProgress(QString folder,
                       TProgressLog::TWarning warning = TProgressLog::StandardError(),
                       Stickers::TRandom random = nullptr);

    // Reads what was kept.
    void Load();
    const std::vector<TCheckRecord>& Records() const { return FRecords; }
    // The cells a sticker may take on the menu's picture; none (the default) when its grid is
    // not known, and then stickers are counted but not placed.
    void SetCells(Stickers::TCellGroups cells) { FCells = std::move(cells); }

    // Records the check made at the level and time; the record returned says which sticker it
    // earned and where it went.
    const TCheckRecord& Record(const TCheckFacts& facts, int level, const QDateTime& when);
    // Forgets every check and sticker, on disk too.
    void Clear();
    bool Kept() const { return FLog.Kept(); }

    // The record has changed: a check was added, or it was emptied.
    std::function<void()> OnChange;

private:
    TProgressLog FLog;
    Stickers::TRandom FRandom;
    Stickers::TCellGroups FCells;
    std::vector<TCheckRecord> FRecords;
};
