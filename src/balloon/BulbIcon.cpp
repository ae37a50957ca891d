// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/BulbIcon.h"

QImage BulbIcon() {
    // Drawn at build time into the program's resources.
    static const QImage icon(QStringLiteral(":/icons/bulb.png"));
    return icon;
}
