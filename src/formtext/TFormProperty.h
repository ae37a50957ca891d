// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

// One property read from form text: its dotted name, its value and the line it stood on.
// The typed accessors check the value against what the reading object expects and raise
// EFormError, naming the line and the property, when it does not fit. Any thread.
class TFormProperty {
public:
    enum TKind { fkInteger, fkFloat, fkString, fkIdent, fkSet, fkStrings, fkBinary };

    TFormProperty(QStringList path, int line, TKind kind);

    // The name at depth (Metrics.BalloonOffset: "Metrics" at 0, "BalloonOffset" at 1).
    QString Name(int depth) const;
    bool IsLast(int depth) const { return depth == FPath.size() - 1; }
    QString FullName() const { return FPath.join(u'.'); }
    int Line() const { return FLine; }
    TKind Kind() const { return FKind; }
    void SetKind(TKind kind) { FKind = kind; }

    int64_t AsInteger(int64_t min, int64_t max) const;
    double AsFloat() const;
    bool AsBoolean() const;
    QString AsString() const;
    // The ordinal of the identifier among names.
    int AsIdent(std::initializer_list<const char*> names) const;
    // The set's bits, bit n for the n-th of names.
    uint32_t AsSet(std::initializer_list<const char*> names) const;
    QStringList AsStrings() const;
    QByteArray AsBinary() const;
    QColor AsColor() const;

    [[noreturn]] void Fail(const QString& what) const;
    [[noreturn]] void FailUnknown() const;

    // Filled by the reader.
    int64_t FInteger = 0;
    double FFloat = 0;
    QString FText;
    QStringList FItems;
    QByteArray FBinary;

private:
    void Expect(TKind kind, const char* what) const;

    QStringList FPath;
    int FLine;
    TKind FKind;
};
