// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TGridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An answer grid as the exercises set it up: two columns of 49, "0" in new rows, five rows,
// both columns editable, shown in a window of its own.
class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        FGrid.setGeometry(0, 0, 102, 199);
        FGrid.SetDefaultValue("0");
        FGrid.AddColumn("X", 49);
        FGrid.AddColumn("Y", 49);
        FGrid.SetColumnEditable(0, true);
        FGrid.SetColumnEditable(1, true);
        FGrid.SetRowCount(5);
        FGrid.OnCellClick = [this](int column, int row) { FClicks.push_back({column, row}); };
        FGrid.OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
            FKeys.push_back(key);
            FTextsAtKey.push_back(FGrid.Cell(0, 0));
        };
        FGrid.show();
        QApplication::setActiveWindow(&FGrid);
        FGrid.setFocus();
    }
    QPoint Centre(int column, int row) const { return FGrid.CellRect(column, row).center(); }
    void Click(int column, int row) {
        QTest::mouseClick(&FGrid, Qt::LeftButton, {}, Centre(column, row));
    }
    // Keys go where the application would send them: the editor when it is open.
    void Type(const QString& text) {
        QTest::keyClicks(FGrid.IsEditing() ? static_cast<QWidget*>(FGrid.Editor()) : &FGrid, text);
    }
    void Press(Qt::Key key) {
        QTest::keyClick(FGrid.IsEditing() ? static_cast<QWidget*>(FGrid.Editor()) : &FGrid, key);
    }

    TGridView FGrid;
    std::vector<std::pair<int, int>> FClicks;
    std::vector<int> FKeys;
    std::vector<QString> FTextsAtKey;
};

TEST_F(Grid, RowsStartBelowAn18PixelHeaderIn33PixelStepsAndFillWithTheDefault) {
    EXPECT_EQ(FGrid.CellRect(0, 0), QRect(1, 18, 49, 32));
    EXPECT_EQ(FGrid.CellRect(1, 0), QRect(51, 18, 49, 32));
    EXPECT_EQ(FGrid.CellRect(1, 4), QRect(51, 18 + 4 * 33, 49, 32));
    // Two columns of 49 and their grid lines fill the 102-pixel grid inside its border.
    EXPECT_EQ(FGrid.CellRect(1, 0).right() + 2, FGrid.width() - 1);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(FGrid.Cell(0, row), "0");
        EXPECT_EQ(FGrid.Cell(1, row), "0");
        EXPECT_EQ(FGrid.CellColor(1, row), QColor(Qt::white));
    }
    EXPECT_EQ(FGrid.FocusedColumn(), 0);
    EXPECT_EQ(FGrid.FocusedRow(), 0);
}

TEST_F(Grid, ShowsEachCellsColourWithGridLinesInTheButtonFace) {
    FGrid.SetCellColor(1, 2, QColor(0xFF, 0x00, 0x00));
    FGrid.SetCell(1, 2, "");
    const QImage shot = FGrid.grab().toImage();
    const QRect cell = FGrid.CellRect(1, 2);
    EXPECT_EQ(shot.pixelColor(cell.center()), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(shot.pixelColor(cell.left() + 10, cell.bottom() + 1),
              FGrid.palette().color(QPalette::Button));
    EXPECT_EQ(shot.pixelColor(FGrid.CellRect(0, 2).center()), QColor(Qt::white));
}

TEST_F(Grid, TypingInTheFocusedCellOpensTheEditorWithTheTypedTextInPlaceOfTheOld) {
    Type("7");
    ASSERT_TRUE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.Editor()->text(), "7");
    EXPECT_EQ(FGrid.Editor()->height(), TGridView::EditorHeight);
    Type("3");
    Press(Qt::Key_Return);
    EXPECT_FALSE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.Cell(0, 0), "73");
    // The editor is committed before the Enter is handed on, and Enter is never text.
    ASSERT_FALSE(FKeys.empty());
    EXPECT_EQ(FKeys.back(), Qt::Key_Return);
    EXPECT_EQ(FTextsAtKey.back(), "73");
}

TEST_F(Grid, EnterWithoutAnEditorIsHandedOnAndOpensNothing) {
    Press(Qt::Key_Return);
    EXPECT_FALSE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.Cell(0, 0), "0");
    EXPECT_EQ(FKeys, std::vector<int>{Qt::Key_Return});
}

TEST_F(Grid, AKeyDownHandlerCanTakeAKeyAwayFromTheGrid) {
    FGrid.OnKeyDown = [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_5)
            key = 0;
    };
    Type("5");
    EXPECT_FALSE(FGrid.IsEditing());
    Type("6");
    ASSERT_TRUE(FGrid.IsEditing());
    Type("5");
    EXPECT_EQ(FGrid.Editor()->text(), "6");
}

TEST_F(Grid, ClickingTheFocusedCellOpensTheEditorWithItsWholeTextSelected) {
    FGrid.SetCell(1, 3, "12");
    Click(1, 3);
    EXPECT_FALSE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.FocusedColumn(), 1);
    EXPECT_EQ(FGrid.FocusedRow(), 3);
    Click(1, 3);
    ASSERT_TRUE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.Editor()->selectedText(), "12");
    Type("4");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.Cell(1, 3), "12");
    EXPECT_EQ((FClicks), (std::vector<std::pair<int, int>>{{1, 3}, {1, 3}}));
}

TEST_F(Grid, ClicksOnTheHeaderOrBelowTheRowsAreNoCellClicks) {
    QTest::mouseClick(&FGrid, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseClick(&FGrid, Qt::LeftButton, {}, QPoint(20, 18 + 5 * 33 + 5));
    EXPECT_TRUE(FClicks.empty());
}

TEST_F(Grid, MovingTheFocusCommitsTheEditorToItsOwnCell) {
    Type("9");
    ASSERT_TRUE(FGrid.IsEditing());
    EXPECT_TRUE(FGrid.SetFocusedCell(1, 0));
    EXPECT_FALSE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.Cell(0, 0), "9");
    EXPECT_EQ(FGrid.Cell(1, 0), "0");
}

TEST_F(Grid, AColumnThatIsNotEditableNeverOpensAnEditor) {
    FGrid.SetColumnEditable(0, false);
    Type("4");
    Click(0, 0);
    Click(0, 0);
    Press(Qt::Key_F2);
    EXPECT_FALSE(FGrid.IsEditing());
    EXPECT_EQ(FGrid.Cell(0, 0), "0");
}

TEST_F(Grid, FocusOutsideTheGridIsRefusedAndLeavesTheFocusedCell) {
    FGrid.SetFocusedCell(1, 4);
    EXPECT_FALSE(FGrid.SetFocusedCell(0, 5));
    EXPECT_FALSE(FGrid.SetFocusedCell(2, 0));
    EXPECT_FALSE(FGrid.SetFocusedCell(-1, 0));
    EXPECT_EQ(FGrid.FocusedColumn(), 1);
    EXPECT_EQ(FGrid.FocusedRow(), 4);
    FGrid.SetRowCount(3);
    EXPECT_EQ(FGrid.FocusedRow(), 2);
    FGrid.SetRowCount(0);
    EXPECT_EQ(FGrid.FocusedRow(), -1);
    EXPECT_FALSE(FGrid.FindText(0, "0"));
}

TEST_F(Grid, ArrowKeysMoveTheFocusWithinTheGrid) {
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(FGrid.FocusedColumn(), 1);
    EXPECT_EQ(FGrid.FocusedRow(), 1);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(FGrid.FocusedRow(), 0);
}

struct FindCase {
    int FocusedRow;
    QString Text;
    bool Found;
    int RowAfter;
};

void PrintTo(const FindCase& c, std::ostream* out) {
    *out << "focus on row " << c.FocusedRow << ", find \"" << c.Text.toStdString() << "\"";
}

class GridFind : public Grid, public ::testing::WithParamInterface<FindCase> {};

// Column X holds, top to bottom: "3", "Ab", "3", "0", "12".
TEST_P(GridFind, SearchesFromTheRowAfterTheFocusedOneRoundToItByPrefixIgnoringCase) {
    const QStringList texts{"3", "Ab", "3", "0", "12"};
    for (int row = 0; row < 5; ++row)
        FGrid.SetCell(0, row, texts[row]);
    FGrid.SetCell(1, 2, "7");
    const FindCase c = GetParam();
    FGrid.SetFocusedCell(1, c.FocusedRow);
    EXPECT_EQ(FGrid.FindText(0, c.Text), c.Found);
    EXPECT_EQ(FGrid.FocusedRow(), c.RowAfter);
    EXPECT_EQ(FGrid.FocusedColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridFind,
                         ::testing::Values(FindCase{0, "3", true, 2},    // the next match down
                                           FindCase{2, "3", true, 0},    // wraps round the end
                                           FindCase{1, "3", true, 2},    // skips the focused row
                                           FindCase{4, "1", true, 4},    // a prefix, own row last
                                           FindCase{0, "a", true, 1},    // letters in any case
                                           FindCase{0, "AB", true, 1},   // the whole text
                                           FindCase{0, "7", false, 0},   // only its own column
                                           FindCase{3, "4", false, 3})); // not found: no move

} // namespace

namespace {

// Only the child's own changes through the editor are edits: a commit of the same text and
// a text the program writes are not.
TEST_F(Grid, AnEditIsReportedOnceWhenTheEditorCommitsAChangedText) {
    std::vector<std::pair<int, int>> edits;
    FGrid.OnCellEdited = [&](int column, int row) { edits.push_back({column, row}); };
    FGrid.SetCell(1, 3, "4");
    Type("0");
    Press(Qt::Key_Return);
    EXPECT_TRUE(edits.empty()) << "the same text again";
    FGrid.SetFocusedCell(1, 3);
    Type("5");
    Press(Qt::Key_Down);
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{1, 3}}));
    FGrid.SetFocusedCell(0, 2);
    Type("9");
    Press(Qt::Key_Escape);
    EXPECT_EQ(edits.size(), 1u) << "a cancelled edit changes nothing";
}

// The digits read on either verdict's colour, with the window disabled as it is while the
// frog's balloon waits and the ink kept as the exercise keeps it: black on red, and on green
// (where black is below 4.5 : 1) white.
TEST_F(Grid, DigitsOnARowsColourAreBlackOnRedAndWhiteOnGreenWhileDisabled) {
    QPalette answers = FGrid.palette();
    answers.setColor(QPalette::Disabled, QPalette::Text,
                     answers.color(QPalette::Active, QPalette::Text));
    FGrid.setPalette(answers);
    const QColor green(0x00, 0x80, 0x00);
    const QColor red(0xFF, 0x00, 0x00);
    FGrid.SetCellColor(0, 0, green);
    FGrid.SetCellColor(0, 1, red);
    FGrid.SetCell(0, 0, "88");
    FGrid.SetCell(0, 1, "88");
    FGrid.clearFocus();
    FGrid.setEnabled(false);
    const QImage shot = FGrid.grab().toImage();
    // The palest and the darkest pixel of each cell's inside.
    const auto extremes = [&](int row) {
        const QRect cell = FGrid.CellRect(0, row).adjusted(2, 2, -2, -2);
        int palest = 0;
        int darkest = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                palest = std::max(palest, grey);
                darkest = std::min(darkest, grey);
            }
        return std::pair{palest, darkest};
    };
    const auto [greenPalest, greenDarkest] = extremes(0);
    EXPECT_EQ(greenPalest, 255) << "white digits on green";
    EXPECT_GE(greenDarkest, qGray(green.rgb())) << "nothing darker than the row";
    const auto [redPalest, redDarkest] = extremes(1);
    EXPECT_EQ(redDarkest, 0) << "black digits on red";
    EXPECT_LE(redPalest, qGray(red.rgb())) << "nothing paler than the row";
}

// A row's mark stands at its right end on the cell's colour, clear of the sample a reader of
// the colour takes near the cell's bottom right corner; a tick and a cross differ in grey.
TEST_F(Grid, ARowMarkIsATickOrACrossAtTheRowsEndThatDifferInGrey) {
    const QColor green(0x00, 0x80, 0x00);
    for (int row = 0; row < 3; ++row) {
        FGrid.SetCellColor(0, row, green);
        FGrid.SetCellColor(1, row, green);
    }
    FGrid.SetRowMark(0, TCheckMark::Tick, green);
    FGrid.SetRowMark(1, TCheckMark::Cross, green);
    EXPECT_EQ(FGrid.RowMark(0), TCheckMark::Tick);
    EXPECT_EQ(FGrid.RowMark(2), TCheckMark::None);
    FGrid.clearFocus();
    // The mark's place in grey, with the cell's plain colour sampled beside it in its last
    // pixel.
    const auto markArea = [&](int row) {
        const QImage shot = FGrid.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        const QRect cell = FGrid.CellRect(1, row);
        QImage area = shot.copy(cell.right() - 23, cell.top() + 6, 21, 20);
        area.setPixelColor(20, 0, shot.pixelColor(cell.right() - 3, cell.bottom() - 3));
        return area;
    };
    const auto isPlainGreen = [&](const QImage& area) {
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < 20; ++x)
                if (area.pixel(x, y) != area.pixel(20, 0))
                    return false;
        return true;
    };
    EXPECT_NE(markArea(0), markArea(1));
    EXPECT_FALSE(isPlainGreen(markArea(0)));
    EXPECT_FALSE(isPlainGreen(markArea(1)));
    EXPECT_TRUE(isPlainGreen(markArea(2))) << "no mark on an unmarked row";
    const QImage shot = FGrid.grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect cell = FGrid.CellRect(1, row);
        EXPECT_EQ(shot.pixelColor(cell.right() - 3, cell.bottom() - 3), green);
    }
    FGrid.SetRowMark(0, TCheckMark::None);
    EXPECT_TRUE(isPlainGreen(markArea(0)));
}

} // namespace
