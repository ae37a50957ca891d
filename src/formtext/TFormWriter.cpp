// SPDX-License-Identifier: GPL-3.0-or-later
#include "formtext/TFormWriter.h"

namespace {

// Builds form text by appending to one string. The constructor writes the two header lines, the
// Write methods format their value and pass it to WriteLine, and Text adds the closing end to a
// copy, so it can be called repeatedly and between writes. Names go out as given; the caller adds
// any dotted prefix.
const QString Indent = QStringLiteral("  ");

bool NeedsCode(const QString& s, qsizetype i) {
    char16_t c = s[i].unicode();
    if (c < 0x20 || c == 0x7F)
        return true;
    // A surrogate is judged by its neighbour, so both halves of a valid pair stay together as text
    // and only a lone half becomes a code.
    if (QChar::isHighSurrogate(c))
        return i + 1 >= s.size() || !QChar::isLowSurrogate(s[i + 1].unicode());
    if (QChar::isLowSurrogate(c))
        return i == 0 || !QChar::isHighSurrogate(s[i - 1].unicode());
    return false;
}

} // namespace

TFormWriter::TFormWriter(const QString& className) {
    FText = QStringLiteral("kvform %1\nobject %2\n").arg(Version).arg(className);
}

QString TFormWriter::Text() const {
    return FText + QStringLiteral("end\n");
}

void TFormWriter::WriteLine(const QString& name, const QString& value) {
    FText += Indent + name + QStringLiteral(" = ") + value + u'\n';
}

void TFormWriter::WriteInteger(const QString& name, int64_t value) {
    WriteLine(name, QString::number(value));
}

void TFormWriter::WriteFloat(const QString& name, double value) {
    // 17 significant digits are enough to tell any two doubles apart.
    QString text = QString::number(value, 'g', 17);
    // A float must read back as a float, so it always carries a point.
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    WriteLine(name, text);
}

void TFormWriter::WriteBoolean(const QString& name, bool value) {
    WriteLine(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QString TFormWriter::QuoteString(const QString& value) {
    QString out;
    // Tells whether a quoted piece is open. It is closed before a code and reopened before the
    // next text, so a, line feed, b becomes 'a'#10'b'.
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (NeedsCode(value, i)) {
            if (quoted)
                out += u'\'';
            quoted = false;
            out += u'#' + QString::number(value[i].unicode());
            continue;
        }
        if (!quoted)
            out += u'\'';
        quoted = true;
        out += value[i];
        if (value[i] == u'\'')
            out += u'\'';
    }
    if (quoted)
        out += u'\'';
    // An empty string still needs a pair of quotes, or no value would follow the equals sign.
    return out.isEmpty() ? QStringLiteral("''") : out;
}

void TFormWriter::WriteString(const QString& name, const QString& value) {
    WriteLine(name, QuoteString(value));
}

void TFormWriter::WriteIdent(const QString& name, int ordinal,
                             std::initializer_list<const char*> names) {
    // The ordinal must lie within names; it is used as an index directly.
    WriteLine(name, QLatin1String(names.begin()[ordinal]));
}

void TFormWriter::WriteSet(const QString& name, uint32_t bits,
                           std::initializer_list<const char*> names) {
    QStringList members;
    int ordinal = 0;
    for (const char* member : names)
        if (bits & (uint32_t(1) << ordinal++))
            members << QLatin1String(member);
    WriteLine(name, u'[' + members.join(QStringLiteral(", ")) + u']');
}

void TFormWriter::WriteStrings(const QString& name, const QStringList& value) {
    QString text = QStringLiteral("(");
    for (const QString& item : value)
        text += u'\n' + Indent + Indent + QuoteString(item);
    WriteLine(name, text + u')');
}

void TFormWriter::WriteBinary(const QString& name, const QByteArray& value) {
    QString text = QStringLiteral("{");
    const QByteArray hex = value.toHex().toUpper();
    // 64 digits are 32 bytes. Longer data is broken into lines of that length; shorter data stays
    // beside the brace.
    for (qsizetype i = 0; i < hex.size(); i += 64) {
        if (hex.size() > 64)
            text += u'\n' + Indent + Indent;
        text += QString::fromLatin1(hex.mid(i, 64));
    }
    WriteLine(name, text + u'}');
}

void TFormWriter::WriteColor(const QString& name, const QColor& value) {
    // The mask drops alpha, and padding keeps six digits: pure blue is $0000FF.
    WriteLine(name,
              QStringLiteral("$%1").arg(value.rgb() & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper());
}
