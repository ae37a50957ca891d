// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/SpokenEnglish.h"

#include <gtest/gtest.h>

namespace {

TEST(SpokenEnglish, SaysTheAxesByNameAndPairsAsTwoNumbers) {
    const struct {
        QString text, spoken;
    } cases[] = {
        {"X", "ex"},
        {"y", "why"},
        {"Type X, then Y.", "Type ex, then why."},
        {"Put the star at (3; 5).", "Put the star at 3, 5."},
        {"( 10 ;2 ) and (7; 1)", "10, 2 and 7, 1"},
        // Letters inside words and names of other things stay as they are.
        {"Xylophone, Yes, X1, box", "Xylophone, Yes, X1, box"},
        {"A, B and Z", "A, B and Z"},
        {"(a; b) (3;)", "(a; b) (3;)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenEnglish(c.text), c.spoken) << c.text.toStdString();
}

} // namespace
