// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/StrToInt.h"

namespace {
// Reads a text as a signed 32-bit number, or answers nothing. TryStrToInt moves one position over
// blanks, sign and prefix (the last by TakeBase), then gathers digits through DigitValue in 64
// bits, so that the range is tested before the value is narrowed.
constexpr std::uint64_t DecimalLimit = 2147483648ULL; // |INT32_MIN|
constexpr std::uint64_t HexLimit = 0xFFFFFFFFULL;

int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    // 99 is above both bases, so a character that is no digit fails the same test that refuses 'a'
    // (10) in base 10.
    int value = 99;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    return value < base ? value : -1;
}

// Skips a hexadecimal prefix at pos, if there is one, and answers the base of what follows.
int TakeBase(const QString& text, int& pos) {
    // Past the end this gives a null character, which matches no prefix, so a lone "0" stays
    // decimal.
    const auto at = [&](int i) { return i < text.size() ? text.at(i).toLower() : QChar(); };
    if (at(pos) == '$' || at(pos) == 'x') {
        ++pos;
        return 16;
    }
    if (at(pos) == '0' && at(pos + 1) == 'x') {
        pos += 2;
        return 16;
    }
    return 10;
}
} // namespace

std::optional<std::int32_t> TryStrToInt(const QString& text) {
    int pos = 0;
    while (pos < text.size() && text.at(pos) == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == '+' || text.at(pos) == '-'))
        negative = text.at(pos++) == '-';
    const int base = TakeBase(text, pos);
    // Nothing is left after the sign or the prefix: "-", "$" and "0x" end here.
    if (pos >= text.size())
        return std::nullopt;

    const std::uint64_t limit = base == 16 ? HexLimit : DecimalLimit;
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text.at(pos), base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // Tested after each digit, so value stays within 32 bits between turns and the next
        // multiplication cannot overflow 64.
        if (value > limit)
            return std::nullopt;
    }
    // 2147483648 is in range only behind a minus sign.
    if (base == 10 && !negative && value == DecimalLimit)
        return std::nullopt;
    // Hexadecimal numbers keep their 32 bits as they are; the sign then negates that value.
    const auto bits = static_cast<std::uint32_t>(value);
    // Unsigned, so the negation wraps without overflow: "-$1" becomes 0xFFFFFFFF, which is -1.
    const std::uint32_t result = negative ? 0U - bits : bits;
    return static_cast<std::int32_t>(result);
}
