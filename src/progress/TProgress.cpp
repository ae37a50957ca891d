// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/TProgress.h"

#include <QRandomGenerator>
#include <utility>

// Keeps the log and the records in memory in step: Record and Clear change both and then call
// OnChange if it is set. Load comes first, because the sticker rules judge by the records in
// memory.
TProgress::TProgress(QString folder, TProgressLog::TWarning warning, Stickers::TRandom random)
    : FLog(std::move(folder), std::move(warning)), FRandom(std::move(random)) {
    if (!FRandom)
        FRandom = [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
}

void TProgress::Load() {
    FRecords = FLog.Load();
}

const TCheckRecord& TProgress::Record(const TCheckFacts& facts, int level, const QDateTime& when) {
    TCheckRecord record{when,          facts.Exercise, level, facts.Pictures, facts.Errors,
                        facts.Seconds, facts.Attempt,  0,     std::nullopt};
    // Asked before the new record is added, as Earned expects only earlier checks at the end of
    // the list.
    if (Stickers::Earned(FRecords, facts.Errors, facts.Attempt)) {
        const Stickers::TChoice choice = Stickers::Choose(FRecords, FCells, FRandom);
        record.Sticker = choice.Sticker;
        record.Cell = choice.Cell;
    }
    FLog.Append(record);
    FRecords.push_back(record);
    if (OnChange)
        OnChange();
    // The reference points into the list, so a later Record, Clear or Load may invalidate it.
    return FRecords.back();
}

void TProgress::Clear() {
    FLog.Clear();
    FRecords.clear();
    if (OnChange)
        OnChange();
}
