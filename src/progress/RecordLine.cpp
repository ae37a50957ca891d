// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/RecordLine.h"

#include <QList>

namespace RecordLine {
namespace {

// Lines without a cell have ten fields too, the last two being empty.
constexpr int FieldCount = 10;
// Far above anything a game gives, so that only a damaged field is refused.
constexpr int MostSeconds = 100 * 24 * 3600;

// Turning the value back into text and comparing is what refuses odd spellings: "07" reads as 7
// but prints as "7".
std::optional<int> Number(QByteArrayView field, int least, int most) {
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok || value < least || value > most)
        return std::nullopt;
    // A number has one way to be written: no sign, blanks or leading zeros.
    if (QByteArray::number(value) != field)
        return std::nullopt;
    return value;
}

} // namespace

// The column order here must stay that of Format and of the field indexes in Parse.
QByteArray Header() {
    return "time,exercise,level,pictures,errors,seconds,attempt,sticker,x,y\n";
}

QByteArray Format(const TCheckRecord& r) {
    // Qt writes no offset for a plain local time, so the time is first given its offset
    // explicitly. ISODate also drops the milliseconds, so a time read back may differ slightly
    // from the one written.
    const QDateTime when = r.When.toOffsetFromUtc(r.When.offsetFromUtc());
    QByteArray line = when.toString(Qt::ISODate).toLatin1();
    for (const int value :
         {r.Exercise, r.Level, r.Pictures, r.Errors, r.Seconds, r.Attempt, r.Sticker})
        line += ',' + QByteArray::number(value);
    // With the comma of the branch below, this keeps both cell fields present when there is no
    // cell.
    line += ',';
    if (r.Cell)
        line += QByteArray::number(r.Cell->x()) + ',' + QByteArray::number(r.Cell->y());
    else
        line += ',';
    return line + '\n';
}

std::optional<TCheckRecord> Parse(QByteArrayView line) {
    // Lines that end in CR LF leave a CR here, which would otherwise spoil the last field.
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArray> fields = line.toByteArray().split(',');
    if (fields.size() != FieldCount)
        return std::nullopt;
    TCheckRecord r;
    // The header line also has ten fields; it is refused here because "time" is no date.
    r.When = QDateTime::fromString(QString::fromLatin1(fields[0]), Qt::ISODate);
    if (!r.When.isValid())
        return std::nullopt;
    const auto exercise = Number(fields[1], 1, 2);
    const auto level = Number(fields[2], 1, 3);
    const auto pictures = Number(fields[3], 1, 255);
    const auto errors = Number(fields[4], 0, 255);
    const auto seconds = Number(fields[5], 0, MostSeconds);
    const auto attempt = Number(fields[6], 1, 1 << 20);
    const auto sticker = Number(fields[7], 0, 255);
    if (!exercise || !level || !pictures || !errors || !seconds || !attempt || !sticker)
        return std::nullopt;
    r.Exercise = *exercise;
    r.Level = *level;
    r.Pictures = *pictures;
    r.Errors = *errors;
    r.Seconds = *seconds;
    r.Attempt = *attempt;
    r.Sticker = *sticker;
    // A sticker without a cell is valid, since Stickers::Choose may find no free one.
    if (fields[8].isEmpty() && fields[9].isEmpty())
        return r;
    // If just one of the two is empty, Number fails on it and the line is refused.
    const auto x = Number(fields[8], 1, 255);
    const auto y = Number(fields[9], 1, 255);
    // A cell belongs to a sticker.
    if (!x || !y || r.Sticker == 0)
        return std::nullopt;
    r.Cell = QPoint(*x, *y);
    return r;
}

} // namespace RecordLine
