// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The record as a spreadsheet reads it: one header line, then one line per check, fields
// separated by commas and the time in ISO 8601 with its offset from UTC.
namespace RecordLine {

QByteArray Header();
QByteArray Format(const TCheckRecord& record);
// A line without its line break; nothing when it is not one Format writes.
std::optional<TCheckRecord> Parse(QByteArrayView line);

} // namespace RecordLine
