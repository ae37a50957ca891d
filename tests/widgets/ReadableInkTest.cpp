// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ReadableInk.h"

#include <gtest/gtest.h>

namespace {

// Checks the contrast ratio of two colours against known figures, then the choice of ink that
// rests on it: an ink with enough contrast is kept, any other gives way to black or white.
const QColor Black(Qt::black);
const QColor White(Qt::white);
const QColor Green(0x00, 0x80, 0x00);
const QColor Red(0xFF, 0x00, 0x00);

TEST(ReadableInk, ContrastRatiosMatchTheKnownFiguresEitherWayRound) {
    struct Case {
        QColor A, B;
        double Ratio;
    };
    const Case cases[] = {
        {Black, White, 21.0}, {Black, Green, 4.09}, {White, Green, 5.14},
        {Black, Red, 5.25},   {White, Red, 4.00},   {Green, Green, 1.0},
    };
    for (const Case& c : cases) {
        // The figures are rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.01)
            << c.A.name().toStdString() << " on " << c.B.name().toStdString();
        EXPECT_DOUBLE_EQ(ContrastRatio(c.A, c.B), ContrastRatio(c.B, c.A));
    }
}

TEST(ReadableInk, KeepsAnInkThatReadsAndOtherwiseTakesTheBetterOfBlackAndWhite) {
    struct Case {
        QColor Ink, Background, Expected;
    };
    const QColor grey(190, 190, 190);
    // The replacement follows from the ratios above: on red black wins with 5.25 over 4.00, on
    // green white with 5.14 over 4.09.
    const Case cases[] = {
        {Black, White, Black}, {Black, Red, Black}, // 5.25 : 1 is enough
        {Black, Green, White},                      // 4.09 : 1 is not
        {grey, Red, Black},                         // a pale ink on a bright row
        {grey, Green, White},  {QColor(0x00, 0x00, 0x80), Green, White},
        {White, White, Black},
    };
    for (const Case& c : cases) {
        const QColor ink = ReadableInk(c.Ink, c.Background);
        EXPECT_EQ(ink, c.Expected)
            << c.Ink.name().toStdString() << " on " << c.Background.name().toStdString();
        // Holds for the replaced inks too, not just for those kept.
        EXPECT_GE(ContrastRatio(ink, c.Background), MinimumTextContrast);
    }
}

} // namespace
