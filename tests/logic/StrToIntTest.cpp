// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/StrToInt.h"

#include <gtest/gtest.h>

namespace {

// Checks a text-to-integer reader against a table of inputs, one test run for each entry. An entry
// pairs a UTF-8 text with the 32-bit value expected, or with nullopt where the text must be
// refused. A single test body compares the two, so covering another form takes only another entry.
struct Case {
    const char* Text;
    std::optional<std::int32_t> Value;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.Text << '"';
}

class StrToInt : public ::testing::TestWithParam<Case> {};

TEST_P(StrToInt, ReadsWholeNumbersAsThePlatformDoes) {
    EXPECT_EQ(TryStrToInt(QString::fromUtf8(GetParam().Text)), GetParam().Value);
}

// Hex digits may fill all 32 bits and are then read as signed, so $FFFFFFFF gives -1, while a
// decimal must fit the signed range. Leading zeros do not count towards overflow.
INSTANTIATE_TEST_SUITE_P(
    Accepted, StrToInt,
    ::testing::Values(Case{"0", 0}, Case{"7", 7}, Case{"007", 7}, Case{"  12", 12}, Case{"+5", 5},
                      Case{"-5", -5}, Case{" -3", -3}, Case{"$1A", 26}, Case{"$ff", 255},
                      Case{"x10", 16}, Case{"X10", 16}, Case{"0x1f", 31}, Case{"0X1F", 31},
                      Case{"-$10", -16}, Case{"2147483647", 2147483647},
                      Case{"-2147483648", INT32_MIN}, Case{"$7FFFFFFF", 2147483647},
                      Case{"$FFFFFFFF", -1}, Case{"$000000001", 1},
                      Case{"0000000000002147483647", 2147483647}));

// Spaces may lead but not trail, and a prefix or sign needs a digit after it.
INSTANTIATE_TEST_SUITE_P(
    Refused, StrToInt,
    ::testing::Values(Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"abc", std::nullopt},
                      Case{"3a", std::nullopt}, Case{"3 ", std::nullopt}, Case{"1.5", std::nullopt},
                      Case{"1,5", std::nullopt}, Case{"+", std::nullopt}, Case{"-", std::nullopt},
                      Case{"--5", std::nullopt}, Case{"+-5", std::nullopt}, Case{"$", std::nullopt},
                      Case{"0x", std::nullopt}, Case{"x", std::nullopt}, Case{"$G", std::nullopt},
                      Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
                      Case{"$100000000", std::nullopt}, Case{"\t5", std::nullopt},
                      Case{"٣", std::nullopt}, Case{"99999999999999999999", std::nullopt}));

} // namespace
