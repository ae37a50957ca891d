// SPDX-License-Identifier: GPL-3.0-or-later
#include "formtext/TFormProperty.h"

#include "formtext/EFormError.h"

#include <cmath>

// Keeps one parsed value and hands it out only in the form the caller asks for. The reader sets
// the kind and fills the field that goes with it. The accessors test the kind before touching a
// field, so a mismatch throws EFormError with the line and dotted name rather than returning a
// field that was left at its default.
TFormProperty::TFormProperty(QStringList path, int line, TKind kind)
    : FPath(std::move(path)), FLine(line), FKind(kind) {}

// Past the last part this gives an empty string, so a caller can compare names without first
// checking how long the path is.
QString TFormProperty::Name(int depth) const {
    return depth < FPath.size() ? FPath[depth] : QString();
}

void TFormProperty::Fail(const QString& what) const {
    throw EFormError(
        QStringLiteral("Line %1: property %2: %3").arg(FLine).arg(FullName(), what).toStdString());
}

void TFormProperty::FailUnknown() const {
    Fail(QStringLiteral("no such property"));
}

void TFormProperty::Expect(TKind kind, const char* what) const {
    if (FKind != kind)
        Fail(QStringLiteral("expected %1").arg(QLatin1String(what)));
}

int64_t TFormProperty::AsInteger(int64_t min, int64_t max) const {
    Expect(fkInteger, "an integer");
    if (FInteger < min || FInteger > max)
        Fail(QStringLiteral("%1 is outside %2..%3").arg(FInteger).arg(min).arg(max));
    return FInteger;
}

double TFormProperty::AsFloat() const {
    // A whole number is accepted where a float is wanted, so 5 reads as 5.0.
    if (FKind == fkInteger)
        return double(FInteger);
    Expect(fkFloat, "a number");
    return FFloat;
}

bool TFormProperty::AsBoolean() const {
    // The ordinal doubles as the truth value: False is 0, True is 1. The match is case-sensitive,
    // so "true" fails.
    return AsIdent({"False", "True"}) == 1;
}

QString TFormProperty::AsString() const {
    Expect(fkString, "a string");
    return FText;
}

int TFormProperty::AsIdent(std::initializer_list<const char*> names) const {
    Expect(fkIdent, "a name");
    int ordinal = 0;
    for (const char* name : names) {
        if (FText == QLatin1String(name))
            return ordinal;
        ++ordinal;
    }
    Fail(QStringLiteral("%1 is not a value of this property").arg(FText));
}

uint32_t TFormProperty::AsSet(std::initializer_list<const char*> names) const {
    Expect(fkSet, "a set");
    uint32_t bits = 0;
    for (const QString& item : FItems) {
        int ordinal = 0;
        for (const char* name : names) {
            if (item == QLatin1String(name))
                break;
            ++ordinal;
        }
        // The ordinal reaches the size of names only when the inner loop found no match.
        if (ordinal == int(names.size()))
            Fail(QStringLiteral("%1 is not a member of this set").arg(item));
        // A member listed twice sets the same bit again. The third name gives 1 << 2 = 4; names
        // may hold at most 32 entries.
        bits |= uint32_t(1) << ordinal;
    }
    return bits;
}

QStringList TFormProperty::AsStrings() const {
    Expect(fkStrings, "a list of strings");
    return FItems;
}

QByteArray TFormProperty::AsBinary() const {
    Expect(fkBinary, "binary data");
    return FBinary;
}

QColor TFormProperty::AsColor() const {
    int64_t rgb = AsInteger(0, 0xFFFFFF);
    return QColor::fromRgb(QRgb(rgb));
}
