// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formtext/TFormProperty.h"

#include <QString>

#include <vector>

// Parses form text (see TFormWriter for its shape) into the class name of its object and its
// properties in order; the constructor raises EFormError, naming the line, for text that is
// damaged, cut short or of another version. It knows no property: checking names and values
// is the reading object's job. Any thread.
class TFormReader {
public:
    explicit TFormReader(const QString& text);

    const QString& ClassName() const { return FClassName; }
    const std::vector<TFormProperty>& Properties() const { return FProperties; }

private:
    enum TToken { tkEnd, tkName, tkInteger, tkFloat, tkString, tkBinary, tkSymbol };

    void Next();
    void SkipSpace();
    void ReadName();
    void ReadNumber();
    void ReadString();
    void ReadBinary();
    void ReadProperty();
    void ReadValue(TFormProperty& property);
    void ReadSet(TFormProperty& property);
    void ReadStrings(TFormProperty& property);
    bool IsSymbol(char16_t symbol) const;
    void ExpectName(const char* name);
    [[noreturn]] void Fail(const QString& what) const;

    QString FText;
    qsizetype FPos = 0;
    int FLine = 1;
    // The current token and where it began.
    TToken FToken = tkEnd;
    int FTokenLine = 1;
    QString FTokenText;
    int64_t FTokenInteger = 0;
    double FTokenFloat = 0;
    QByteArray FTokenBinary;

    QString FClassName;
    std::vector<TFormProperty> FProperties;
};
