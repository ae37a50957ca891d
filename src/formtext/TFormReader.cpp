// SPDX-License-Identifier: GPL-3.0-or-later
#include "formtext/TFormReader.h"

#include "formtext/EFormError.h"
#include "formtext/TFormWriter.h"

namespace {

// Turns form text into a class name and a list of properties in one pass, looking at one token at
// a time. Next skips space, picks a token routine by the first character and leaves the result in
// the FToken fields. The parsing routines, such as ReadProperty and ReadSet, start on their own
// first token and finish on the one after their last, which is what lets them follow each other.
// The whole parse runs in the constructor, so a fault throws before a reader exists.
bool IsNameStart(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// The dot counts as part of a name, so a dotted path arrives as a single token; ReadName checks
// its parts and ReadProperty splits it.
bool IsNamePart(QChar c) {
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'.';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Returns -1 for anything but a hex digit, so callers use it both as a test and as a conversion.
int HexValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

TFormReader::TFormReader(const QString& text) : FText(text) {
    Next();
    ExpectName("kvform");
    if (FToken != tkInteger)
        Fail(QStringLiteral("expected the format version after kvform"));
    // The version is compared before the next token is read, so text of another version is
    // reported as such and not as a syntax error further on.
    if (FTokenInteger != TFormWriter::Version)
        Fail(QStringLiteral("format version %1 is not supported (this program reads version %2)")
                 .arg(FTokenInteger)
                 .arg(TFormWriter::Version));
    Next();
    ExpectName("object");
    if (FToken != tkName)
        Fail(QStringLiteral("expected a class name after object"));
    FClassName = FTokenText;
    Next();
    // Text that is cut short cannot loop here: at tkEnd, ReadProperty fails because it needs a
    // name.
    while (!(FToken == tkName && FTokenText == QLatin1String("end")))
        ReadProperty();
    Next();
    if (FToken != tkEnd)
        Fail(QStringLiteral("unexpected text after end"));
}

void TFormReader::Fail(const QString& what) const {
    // Reports the line where the current token began, so unclosed binary data is placed at its
    // opening brace and not at the end of the text.
    throw EFormError(QStringLiteral("Line %1: %2").arg(FTokenLine).arg(what).toStdString());
}

void TFormReader::ExpectName(const char* name) {
    if (FToken != tkName || FTokenText != QLatin1String(name))
        Fail(QStringLiteral("expected %1").arg(QLatin1String(name)));
    Next();
}

bool TFormReader::IsSymbol(char16_t symbol) const {
    return FToken == tkSymbol && FTokenText.size() == 1 && FTokenText[0] == QChar(symbol);
}

void TFormReader::SkipSpace() {
    while (FPos < FText.size()) {
        QChar c = FText[FPos];
        // Lines are counted only here. That stays correct because names and numbers cannot contain
        // a line break, ReadString refuses one, and ReadBinary skips its space through this
        // method.
        if (c == u'\n')
            ++FLine;
        else if (c != u' ' && c != u'\t' && c != u'\r')
            return;
        ++FPos;
    }
}

void TFormReader::Next() {
    SkipSpace();
    FTokenLine = FLine;
    // ReadString appends to this text, so it has to start empty.
    FTokenText.clear();
    if (FPos >= FText.size()) {
        FToken = tkEnd;
        return;
    }
    QChar c = FText[FPos];
    if (IsNameStart(c))
        return ReadName();
    if (IsDigit(c) || c == u'-' || c == u'$')
        return ReadNumber();
    if (c == u'\'' || c == u'#')
        return ReadString();
    if (c == u'{')
        return ReadBinary();
    if (QStringView(u"=[](),").contains(c)) {
        FToken = tkSymbol;
        FTokenText = c;
        ++FPos;
        return;
    }
    Fail(QStringLiteral("unexpected character '%1'").arg(c));
}

void TFormReader::ReadName() {
    qsizetype start = FPos;
    while (FPos < FText.size() && IsNamePart(FText[FPos]))
        ++FPos;
    FToken = tkName;
    FTokenText = FText.mid(start, FPos - start);
    // Empty parts must be ruled out before the loop below, which reads the first character of each
    // part. A leading dot cannot occur, since Next comes here only on a letter or underscore.
    if (FTokenText.endsWith(u'.') || FTokenText.contains(QStringLiteral("..")))
        Fail(QStringLiteral("malformed name %1").arg(FTokenText));
    // Catches a later part that starts with a digit, as in Metrics.1st.
    for (const QString& part : FTokenText.split(u'.'))
        if (!IsNameStart(part[0]))
            Fail(QStringLiteral("malformed name %1").arg(FTokenText));
}

void TFormReader::ReadNumber() {
    qsizetype start = FPos;
    bool hex = FText[FPos] == u'$';
    // The first character, a digit, minus or $, is taken unseen, so a minus is accepted only at
    // the front.
    ++FPos;
    while (FPos < FText.size() &&
           (hex ? HexValue(FText[FPos]) >= 0 : IsDigit(FText[FPos]) || FText[FPos] == u'.'))
        ++FPos;
    QString number = FText.mid(start, FPos - start);
    bool ok = false;
    if (hex) {
        FToken = tkInteger;
        FTokenInteger = number.mid(1).toLongLong(&ok, 16);
    } else if (number.contains(u'.')) {
        FToken = tkFloat;
        FTokenFloat = number.toDouble(&ok);
    } else {
        FToken = tkInteger;
        FTokenInteger = number.toLongLong(&ok, 10);
    }
    // A name character directly after the digits makes the number malformed, so 12ab is not split
    // into 12 and ab. A lone $ or minus fails through ok.
    if (!ok || (FPos < FText.size() && IsNamePart(FText[FPos])))
        Fail(QStringLiteral("malformed number %1").arg(number));
}

// A string is a run of quoted pieces ('it''s') and character codes (#13) without space
// between them; the codes carry what would not survive as text on a line.
void TFormReader::ReadString() {
    FToken = tkString;
    while (FPos < FText.size()) {
        QChar c = FText[FPos];
        if (c == u'#') {
            qsizetype start = ++FPos;
            while (FPos < FText.size() && IsDigit(FText[FPos]))
                ++FPos;
            bool ok = false;
            // With no digits after # the conversion fails. The limit is one UTF-16 unit, so a
            // character beyond it takes two codes, one per surrogate.
            uint code = FText.mid(start, FPos - start).toUInt(&ok);
            if (!ok || code > 0xFFFF)
                Fail(QStringLiteral("malformed character code in a string"));
            FTokenText += QChar(char16_t(code));
            continue;
        }
        if (c != u'\'')
            return;
        ++FPos;
        for (;;) {
            if (FPos >= FText.size() || FText[FPos] == u'\n')
                Fail(QStringLiteral("string not closed on its line"));
            if (FText[FPos] == u'\'') {
                // Two quotes in a row stand for one: in 'it''s' the second quote sees the third, a
                // single quote is added and both are skipped. A quote followed by anything else
                // closes the piece, and the outer loop looks for another piece or code.
                if (FPos + 1 < FText.size() && FText[FPos + 1] == u'\'') {
                    FTokenText += u'\'';
                    FPos += 2;
                    continue;
                }
                ++FPos;
                break;
            }
            FTokenText += FText[FPos++];
        }
    }
}

void TFormReader::ReadBinary() {
    FToken = tkBinary;
    FTokenBinary.clear();
    ++FPos;
    // Holds the first digit of a pair, or -1 when none is waiting. For 0A it becomes 0, then the
    // byte is 0 * 16 + 10 = 10. Space may stand between digits, so the data can run over several
    // lines.
    int high = -1;
    for (;;) {
        SkipSpace();
        if (FPos >= FText.size())
            Fail(QStringLiteral("binary data not closed"));
        QChar c = FText[FPos++];
        if (c == u'}')
            break;
        int digit = HexValue(c);
        if (digit < 0)
            Fail(QStringLiteral("'%1' in binary data").arg(c));
        if (high < 0) {
            high = digit;
            continue;
        }
        FTokenBinary += char(high * 16 + digit);
        high = -1;
    }
    if (high >= 0)
        Fail(QStringLiteral("binary data has an odd number of digits"));
}

void TFormReader::ReadProperty() {
    if (FToken != tkName)
        Fail(QStringLiteral("expected a property name or end"));
    // The name and its line are copied now because Next overwrites the token.
    QStringList path = FTokenText.split(u'.');
    int line = FTokenLine;
    Next();
    if (!IsSymbol(u'='))
        Fail(QStringLiteral("expected = after %1").arg(path.join(u'.')));
    Next();
    // The kind given here is provisional; ReadValue sets the real one.
    TFormProperty property(path, line, TFormProperty::fkInteger);
    ReadValue(property);
    // Repeated names are all kept, in text order.
    FProperties.push_back(std::move(property));
}

void TFormReader::ReadValue(TFormProperty& property) {
    switch (FToken) {
    case tkInteger:
        property.SetKind(TFormProperty::fkInteger);
        property.FInteger = FTokenInteger;
        break;
    case tkFloat:
        property.SetKind(TFormProperty::fkFloat);
        property.FFloat = FTokenFloat;
        break;
    case tkString:
        property.SetKind(TFormProperty::fkString);
        property.FText = FTokenText;
        break;
    case tkName:
        property.SetKind(TFormProperty::fkIdent);
        property.FText = FTokenText;
        break;
    case tkBinary:
        property.SetKind(TFormProperty::fkBinary);
        property.FBinary = FTokenBinary;
        break;
    case tkSymbol:
        // Sets and string lists move past their own closing bracket and return at once; falling
        // out to the Next below would lose a token.
        if (IsSymbol(u'[')) {
            property.SetKind(TFormProperty::fkSet);
            return ReadSet(property);
        }
        if (IsSymbol(u'(')) {
            property.SetKind(TFormProperty::fkStrings);
            return ReadStrings(property);
        }
        // Any other symbol is treated like the end of the text: no value is there.
        [[fallthrough]];
    case tkEnd:
        Fail(QStringLiteral("expected a value for %1").arg(property.FullName()));
    }
    Next();
}

void TFormReader::ReadSet(TFormProperty& property) {
    Next();
    if (IsSymbol(u']'))
        return Next();
    for (;;) {
        // After a comma the loop comes back here, so a trailing comma as in [a,] is an error.
        if (FToken != tkName || FTokenText.contains(u'.'))
            Fail(QStringLiteral("expected a set member"));
        property.FItems << FTokenText;
        Next();
        if (IsSymbol(u']'))
            return Next();
        if (!IsSymbol(u','))
            Fail(QStringLiteral("expected , or ] in a set"));
        Next();
    }
}

void TFormReader::ReadStrings(TFormProperty& property) {
    Next();
    // Items have no separator but space: 'a' 'b' is two strings, while 'a''b' is one with a quote
    // in it.
    while (FToken == tkString) {
        property.FItems << FTokenText;
        Next();
    }
    if (!IsSymbol(u')'))
        Fail(QStringLiteral("expected a string or ) in a list of strings"));
    Next();
}
