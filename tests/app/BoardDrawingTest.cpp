// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BoardDrawing.h"

#include "app/Fonts.h"
#include "app/TImageList.h"
#include "logic/TBoard.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The board and the legend strip are drawn into images and checked pixel by pixel for the three
// level sizes. Lines and backgrounds are compared by exact colour; the numbers are compared as
// masks of coloured pixels against the same digits drawn separately in the expected font. Both
// images share a grid of 33 pixels, one for the line and 32 for the cell's interior. Two short
// tests at the end cover the level table and the board table.
const QColor Grey(0x80, 0x80, 0x80);
const QColor Black(0, 0, 0);
const QColor White(0xFF, 0xFF, 0xFF);

// The margin of 60 accepts the pure label colour, whose green is 128, and rejects greys, black and
// white, where the three parts are equal.
bool IsGreenish(QColor c) {
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}
bool IsReddish(QColor c) {
    return c.red() > c.green() + 60 && c.red() > c.blue() + 60;
}

// The coloured pixels of one cell's interior, as a 32 x 32 mask.
QImage CellMask(const QImage& board, int column, int row, bool (*coloured)(QColor), int dy = 0) {
    QImage mask(32, 32, QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The added 1 skips the grid line: row 2 has its interior from y 67. Rows below the
            // image are left unset in the mask.
            const int py = 33 * row + 1 + y + dy;
            if (py < board.height() && coloured(board.pixelColor(33 * column + 1 + x, py)))
                mask.setPixel(x, y, 1);
        }
    return mask;
}

// The number as it should stand in its cell: 14 points are 19 pixels on a bitmap.
QImage ExpectedNumberMask(int number, int top, QColor colour, bool (*coloured)(QColor)) {
    QImage cell(33, 33, QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        painter.setFont(FontPx("MS Sans Serif", 19));
        painter.setPen(colour);
        // drawText places the baseline, so the ascent is added to turn top into the upper edge of
        // the text. The cell includes its grid line, and the mask loop below starts at 1 just as
        // CellMask does.
        painter.drawText(12, top + painter.fontMetrics().ascent(), QString::number(number));
    }
    QImage mask(32, 32, QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (coloured(cell.pixelColor(1 + x, 1 + y)))
                mask.setPixel(x, y, 1);
    return mask;
}

class Board : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        FSize = LevelSize(GetParam());
        FBoard = DrawBoard(FSize.ColumnCount, FSize.RowCount);
    }
    // The row of X numbers, below the picture rows; it is 5 at level 1.
    int Bottom() const { return FSize.RowCount - 1; }
    TLevelSize FSize;
    QImage FBoard;
};

TEST_P(Board, IsOnePixelLargerThanItsCellsWithASolidGreyFrame) {
    // Level 1 has six columns, so the side is 33 x 6 + 1 = 199; the extra pixel closes the frame.
    const int side = 33 * FSize.ColumnCount + 1;
    ASSERT_EQ(FBoard.size(), QSize(side, side));
    EXPECT_EQ(FBoard.pixelColor(0, 0), Grey);
    for (int i = 0; i < side; ++i) {
        // The axes cross the frame at one pixel each.
        const QColor top = i == 33 ? Black : Grey;
        const QColor left = i == 33 * Bottom() ? Black : Grey;
        EXPECT_EQ(FBoard.pixelColor(i, 0), top) << "top, x " << i;
        EXPECT_EQ(FBoard.pixelColor(0, i), left) << "left, y " << i;
        EXPECT_EQ(FBoard.pixelColor(side - 1, i), Grey) << "right, y " << i;
        EXPECT_EQ(FBoard.pixelColor(i, side - 1), Grey) << "bottom, x " << i;
    }
}

TEST_P(Board, DrawsTheBlackAxesLastOverTheDottedGridAndTheNumbers) {
    const int axisY = 33 * Bottom();
    EXPECT_EQ(FBoard.pixelColor(33, axisY), Black);
    // The axes stop one pixel short of the far edge. At level 1 they cover 0 to 197, and pixel 198
    // belongs to the grey frame.
    for (int y = 0; y < 33 * FSize.RowCount; ++y)
        EXPECT_EQ(FBoard.pixelColor(33, y), Black) << "Y axis, y " << y;
    for (int x = 0; x < 33 * FSize.ColumnCount; ++x)
        EXPECT_EQ(FBoard.pixelColor(x, axisY), Black) << "X axis, x " << x;
    // These two pixels touch the crossing diagonally; being white, they show that the axes are one
    // pixel thick.
    EXPECT_EQ(FBoard.pixelColor(32, axisY - 1), White);
    EXPECT_EQ(FBoard.pixelColor(34, axisY + 1), White);
}

TEST_P(Board, DotsTheOtherGridLinesThreeOnThreeOff) {
    // x 66 is the first vertical line after the axis at 33. Twelve pixels cover two periods: 0 to
    // 2 grey, 3 to 5 white, then again.
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(FBoard.pixelColor(66, y), y % 6 < 3 ? Grey : White) << "y " << y;
    for (int x = 1; x < 12; ++x)
        EXPECT_EQ(FBoard.pixelColor(x, 33), x % 6 < 3 ? Grey : White) << "x " << x;
    // A picture cell's interior is white.
    for (int y = 1; y < 33; ++y)
        for (int x = 1; x < 33; ++x)
            ASSERT_EQ(FBoard.pixelColor(66 + x, 33 + y), White);
}

TEST_P(Board, LabelsCellsWithGreenXNumbersAlongTheBottomAndRedYNumbersUpTheLeft) {
    // Number k stands in column k for X and k rows above the bottom for Y, so at level 1 a Y of 5
    // lands in row 0. The X digits start 4 pixels down, the Y digits 5.
    for (int k = 1; k < FSize.ColumnCount; ++k) {
        EXPECT_EQ(CellMask(FBoard, k, Bottom(), IsGreenish),
                  ExpectedNumberMask(k, 4, QColor(0x00, 0x80, 0x00), IsGreenish))
            << "X number " << k;
        EXPECT_EQ(CellMask(FBoard, 0, Bottom() - k, IsReddish),
                  ExpectedNumberMask(k, 5, QColor(0xFF, 0x00, 0x00), IsReddish))
            << "Y number " << k;
    }
    // Nothing else is coloured: no number in the corner cell, none among the pictures.
    QImage none(32, 32, QImage::Format_Mono);
    none.fill(0);
    EXPECT_EQ(CellMask(FBoard, 0, Bottom(), IsGreenish), none);
    EXPECT_EQ(CellMask(FBoard, 0, Bottom(), IsReddish), none);
    for (int c = 1; c < FSize.ColumnCount; ++c)
        for (int r = 0; r < Bottom(); ++r) {
            EXPECT_EQ(CellMask(FBoard, c, r, IsGreenish), none);
            EXPECT_EQ(CellMask(FBoard, c, r, IsReddish), none);
        }
}

TEST_P(Board, ShowsEachPictureInItsOwnRowOfTheLegendStrip) {
    TImageList pictures(32, 32);
    for (int k = 0; k < 9; ++k) {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // The painter is a temporary and ends with this statement, so the picture is finished
        // before it is added. The square leaves a transparent margin of 8 pixels, and its colour
        // differs for each k, up to (160, 200, 95).
        QPainter(&picture).fillRect(8, 8, 16, 16, QColor(20 * k, 200, 255 - 20 * k));
        pictures.Add(picture);
    }
    // Nine pictures are on hand, but the strip shows only the first n, five at level 1.
    const int n = FSize.PictureCount;
    const QImage strip = DrawLegendStrip(n, pictures);
    ASSERT_EQ(strip.size(), QSize(33, 33 * n + 1));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(strip.pixelColor(16, 33 * i + 16), QColor(20 * i, 200, 255 - 20 * i)) << i;
        EXPECT_EQ(strip.pixelColor(4, 33 * i + 4), White) << "transparent corner of " << i;
        EXPECT_EQ(strip.pixelColor(0, 33 * i), Black) << "dotted line above " << i;
        EXPECT_EQ(strip.pixelColor(3, 33 * i), White) << "gap in the line above " << i;
    }
    // The closing line at the bottom is dotted black too: about half its pixels are set.
    int black = 0;
    for (int x = 0; x < 33; ++x)
        black += strip.pixelColor(x, 33 * n) == Black;
    EXPECT_GE(black, 15);
    EXPECT_LE(black, 18);
    EXPECT_EQ(strip.pixelColor(16, 33 * n - 1), White);
}

TEST_P(Board, LeavesTheStripRowsOfMissingPicturesWhite) {
    // With an empty list the strip keeps its full height; the first and the last row are sampled.
    const TImageList none(32, 32);
    const QImage strip = DrawLegendStrip(FSize.PictureCount, none);
    EXPECT_EQ(strip.pixelColor(16, 16), White);
    EXPECT_EQ(strip.pixelColor(16, 33 * (FSize.PictureCount - 1) + 16), White);
}

// Runs each Board test once per level; the lambda turns the number into a name such as Level2.
INSTANTIATE_TEST_SUITE_P(Levels, Board, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(LevelTable, GivesNPicturesOnNPlusOneSquareCells) {
    EXPECT_EQ(LevelSize(1).PictureCount, 5);
    EXPECT_EQ(LevelSize(2).PictureCount, 7);
    EXPECT_EQ(LevelSize(3).PictureCount, 9);
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(LevelSize(level).ColumnCount, LevelSize(level).PictureCount + 1);
        EXPECT_EQ(LevelSize(level).RowCount, LevelSize(level).PictureCount + 1);
    }
}

TEST(BoardTable, ReadsZeroAndIgnoresWritesOutsideItself) {
    TBoard board;
    board.Set(3, 4, 7);
    // Column 256 and negative indices lie outside the table. Such writes change nothing and such
    // reads give 0, the same value as an empty cell.
    board.Set(256, 0, 9);
    board.Set(-1, 3, 9);
    EXPECT_EQ(board.At(3, 4), 7);
    EXPECT_EQ(board.At(256, 0), 0);
    EXPECT_EQ(board.At(0, -1), 0);
    board.Clear();
    EXPECT_EQ(board.At(3, 4), 0);
}

} // namespace
