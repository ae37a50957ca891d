// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TFramePlacement.h"

#include <gtest/gtest.h>

namespace {

// Checks where a window frame is put: moved back onto the available area, or centred in a given
// one. Each FitCase is one run of the FrameFit test, and its Name becomes part of the test's name,
// so it must be unique and without spaces.
struct FitCase {
    const char* Name;
    QPoint Wanted;
    QSize Outer;
    QPoint Expected;
};

// A 800 x 600 screen whose available area leaves a 30-pixel panel at the top.
const QRect Available(0, 30, 800, 570);

class FrameFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FrameFit, KeepsTheFrameOnTheAvailableAreaTopAndLeftFirst) {
    const FitCase& c = GetParam();
    // For example, 510 wide at 400 would end at 910, so it moves left to 800 - 510 = 290.
    EXPECT_EQ(FittedFramePosition(c.Wanted, c.Outer, Available), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameFit,
    ::testing::Values(FitCase{"InsideStays", {145, 82}, {510, 436}, {145, 82}},
                      FitCase{"OverTheRightEdgeComesBackIn", {400, 100}, {510, 436}, {290, 100}},
                      FitCase{"UnderThePanelComesDown", {100, 0}, {300, 200}, {100, 30}},
                      FitCase{"TallerThanTheAreaKeepsItsTopOnIt", {20, -27}, {767, 655}, {20, 30}},
                      FitCase{
                          "LargerBothWaysKeepsItsTopLeftCorner", {-100, -60}, {1000, 700}, {0, 30}},
                      FitCase{"ExactlyTheAreaFills", {0, 30}, {800, 570}, {0, 30}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameCentring, CentresTheOuterSizeInTheArea) {
    EXPECT_EQ(CentredIn(QRect(312, 234, 399, 300), QSize(129, 122)), QPoint(447, 323));
    // Halves are cut towards zero: 33 / 2 gives 16 and -55 / 2 gives -27.
    EXPECT_EQ(CentredIn(QRect(0, 0, 800, 600), QSize(767, 655)), QPoint(16, -27));
}

} // namespace
