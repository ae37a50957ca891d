// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/SpokenRussian.h"

#include <gtest/gtest.h>

namespace {

// Spaces inside the brackets don't matter: "( 21 ; 7 )" loses them and its brackets and becomes
// two numbers with a comma. A pair whose bracket is not closed is left alone.
TEST(SpokenRussian, LettersAloneGetTheirRussianNamesAndPairsAreSaidAsTwoNumbers) {
    const struct {
        const char* Text;
        const char* Spoken;
    } cases[] = {
        {"Найди, где стоит каждая картинка: сначала X, потом Y.",
         "Найди, где стоит каждая картинка: сначала икс, потом игрек."},
        {"x и y", "икс и игрек"},
        {"Клетка (3; 5).", "Клетка три, пять."},
        {"(10;0) и ( 21 ; 7 )", "десять, ноль и двадцать один, семь"},
        // Letters inside a word, and words of Latin letters, stay as they are.
        {"Dirura", "Dirura"},
        {"X2 и Ya", "X2 и Ya"},
        {"(3; 5", "(3; 5"},
        {"Количество ошибок: 3. ", "Количество ошибок: 3. "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenRussian(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Spoken)) << c.Text;
}

// 19 has a word of its own, 40 is a bare ten, and 99 is joined from ninety and nine. 100 is the
// first number past the words and comes back as digits.
TEST(SpokenRussian, NumbersUpToNinetyNineAreWordsAndOthersDigits) {
    EXPECT_EQ(RussianNumber(0), "ноль");
    EXPECT_EQ(RussianNumber(19), "девятнадцать");
    EXPECT_EQ(RussianNumber(40), "сорок");
    EXPECT_EQ(RussianNumber(99), "девяносто девять");
    EXPECT_EQ(RussianNumber(100), "100");
}

} // namespace
