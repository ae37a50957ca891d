// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QPoint>
#include <optional>

// One line of the progress record: the facts of a check, when it was made, at which level, and
// the sticker it earned (0 for none) with the cell of the menu's grid it was put on, if any.
struct TCheckRecord {
    QDateTime When;
    int Exercise = 1;
    int Level = 1;
    int Pictures = 0;
    int Errors = 0;
    int Seconds = 0;
    int Attempt = 1;
    int Sticker = 0;
    std::optional<QPoint> Cell;

    bool operator==(const TCheckRecord&) const = default;
};
