// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

// Writes the form text of one option object. The text is line-based UTF-8:
//
//   kvform 1
//   object TGuideDlgOptions
//     VisibleButtons = [gbClose, gbTips]
//     Topics.Strings = (
//       'First topic'
//       'It''s the second'#13#10'on two lines')
//     Topics.Options = {0700000001FFFFFFFF06}
//     Title = 'Dirura'
//   end
//
// The first line names the format and its version; sub-objects' properties take dotted names;
// integers are decimal, colours $RRGGBB; strings are quoted with doubled quotes inside, and
// control characters and unpaired surrogates are written as #code so that every string comes
// back exactly; sets are in brackets, string lists in parentheses, binary data in braces as hex.
// Only properties that differ from their defaults are written. Any thread.
class TFormWriter {
public:
    static constexpr int Version = 1;

    explicit TFormWriter(const QString& className);

    void WriteInteger(const QString& name, int64_t value);
    void WriteFloat(const QString& name, double value);
    void WriteBoolean(const QString& name, bool value);
    void WriteString(const QString& name, const QString& value);
    void WriteIdent(const QString& name, int ordinal, std::initializer_list<const char*> names);
    void WriteSet(const QString& name, uint32_t bits, std::initializer_list<const char*> names);
    void WriteStrings(const QString& name, const QStringList& value);
    void WriteBinary(const QString& name, const QByteArray& value);
    void WriteColor(const QString& name, const QColor& value);

    // The finished text, with its closing end.
    QString Text() const;

    static QString QuoteString(const QString& value);

private:
    void WriteLine(const QString& name, const QString& value);

    QString FText;
};
