// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/MenuGrid.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The menu's buttons, where the window puts them over the panel.
constexpr QRect Buttons(96, 72, 209, 169);

TEST(MenuGridTest, StickerCellsLieOnThePaperClearOfTheButtonsAndTheTitle) {
    const auto groups = MenuGrid::StickerCells();
    // Both groups are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(groups.size(), 2u);
    // One set serves both groups, so a cell listed in both fails as surely as one listed twice in
    // a group.
    QSet<QPoint> seen;
    for (const auto& group : groups)
        for (const QPoint cell : group) {
            const QRect square = MenuGrid::CellRect(cell);
            EXPECT_TRUE(MenuGrid::Paper.contains(square)) << cell.x() << ";" << cell.y();
            EXPECT_FALSE(square.intersects(MenuGrid::PanelCover)) << cell.x() << ";" << cell.y();
            EXPECT_FALSE(square.intersects(Buttons));
            EXPECT_FALSE(square.intersects(MenuGrid::BadgeCover)) << cell.x() << ";" << cell.y();
            // Both coordinates can be read off the axes' numbers.
            EXPECT_TRUE(cell.x() >= 1 && cell.x() <= MenuGrid::LastX) << cell.x();
            EXPECT_TRUE(cell.y() >= 1 && cell.y() <= MenuGrid::LastY) << cell.y();
            EXPECT_FALSE(seen.contains(cell));
            seen.insert(cell);
        }
    EXPECT_GE(seen.size(), 20) << "room for a good collection";
    // The second group is the smaller one and must hold the star's cell.
    EXPECT_TRUE(groups[1].size() > 0 && groups[1].size() < groups[0].size());
    EXPECT_TRUE(std::find(groups[1].begin(), groups[1].end(), MenuGrid::Star) != groups[1].end());
}

TEST(MenuGridTest, ACellIsTheSquareCentredOnItsCrossing) {
    EXPECT_EQ(MenuGrid::Crossing(QPoint(0, 0)), MenuGrid::Origin);
    // The grid's y grows upwards and the picture's downwards, hence the minus: (19, 7) lands on
    // 354, 150.
    EXPECT_EQ(MenuGrid::Crossing(QPoint(19, 7)), QPoint(50 + 19 * 16, 262 - 7 * 16));
    // The corner lies half of 16 before the crossing both ways: 354 - 8 = 346 and 150 - 8 = 142.
    EXPECT_EQ(MenuGrid::CellRect(QPoint(19, 7)), QRect(346, 142, 16, 16));
}

TEST(MenuGridTest, OnlyAFileWithTheMarkIsOurPicture) {
    const std::vector<uint8_t> ours = {'B', 'M', 0, 0, 0, 0, 'K', 'v', 'G', 1, 54};
    // The letters stay and only the byte after them changes, so the letters alone are not enough.
    std::vector<uint8_t> older = ours;
    older[9] = 0;
    const std::vector<uint8_t> plain = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54};
    EXPECT_TRUE(MenuGrid::IsOurPicture(ours));
    EXPECT_FALSE(MenuGrid::IsOurPicture(older));
    EXPECT_FALSE(MenuGrid::IsOurPicture(plain));
    // Eight bytes end in the middle of the mark, so the length has to be checked as well as the
    // bytes.
    EXPECT_FALSE(MenuGrid::IsOurPicture(std::span(ours).first(8)));
}

} // namespace
