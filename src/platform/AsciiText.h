// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Names that the system compares as the platform does: only the ASCII letters A to Z match
// their lower-case forms, every other character must be the same. Any thread.
bool SameTextAscii(const QString& a, const QString& b);
bool SameTextAscii(const QByteArray& a, const QByteArray& b);
