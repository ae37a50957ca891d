// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/LevelNudge.h"

#include <QCoreApplication>

namespace LevelNudge {
namespace {

constexpr int Streak = 3;

QString LevelName(int level) {
    switch (level) {
    case 1:
        return QCoreApplication::translate("LevelNudge", "Легко");
    case 2:
        return QCoreApplication::translate("LevelNudge", "Нормально");
    default:
        return QCoreApplication::translate("LevelNudge", "Сложно");
    }
}

} // namespace

int Suggested(const std::vector<TCheckRecord>& records) {
    // Only the check that ends a board's first try can complete a streak.
    if (records.empty() || records.back().Attempt != 1)
        return 0;
    const TCheckRecord& last = records.back();
    const bool faultless = last.Errors == 0;
    int boards = 0;
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        if (r->Attempt != 1)
            continue;
        if (r->Level != last.Level || (r->Errors == 0) != faultless)
            break;
        ++boards;
    }
    if (boards % Streak != 0)
        return 0;
    if (faultless)
        return last.Level < 3 ? last.Level + 1 : 0;
    return last.Level > 1 ? last.Level - 1 : 0;
}

QString Text(int suggested, int played) {
    // The easier level follows the next step after errors, so it reads as a second sentence.
    if (suggested < played)
        return QCoreApplication::translate("LevelNudge", "Если трудно, попробуй уровень «%1».")
            .arg(LevelName(suggested));
    return QCoreApplication::translate("LevelNudge", "Здорово! Попробуй уровень «%1».")
        .arg(LevelName(suggested));
}

} // namespace LevelNudge
