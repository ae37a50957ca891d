// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"
#include "ExerciseLayout.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString CoordinatesCaption = QStringLiteral("Поставь координаты");
const QString PicturesCaption = QStringLiteral("Расставь картинки");
const QRect CentredMenu(312, 234, 399, 300);
const QRgb Grey = qRgb(0x80, 0x80, 0x80);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb Green = qRgb(0x00, 0x80, 0x00);
const QRgb Red = qRgb(0xFF, 0x00, 0x00);

class Exercises : public ::testing::Test {
protected:
    void SetUp() override {
        FGame = FDisplay.Start({(BinDir() + "/kvadrel").toStdString()}, BinDir().toStdString());
        const unsigned long menu = FDisplay.FindWindow(MenuCaption);
        ASSERT_NE(menu, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(menu).isNull());
    }
    // Chooses the level in the difficulty dialog; level 1 is already chosen at start.
    void ChooseLevel(int level) {
        if (level == 1)
            return;
        FDisplay.Click(CentredMenu.topLeft() + QPoint(200, 184));
        const unsigned long dialog = FDisplay.FindWindow(QStringLiteral("Сложность"));
        ASSERT_NE(dialog, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(dialog).isNull());
        const QRect area = FDisplay.WindowGeometry(dialog);
        FDisplay.Click(area.topLeft() + QPoint(30, 16 + 32 * (level - 1)));
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("Сложность", {}) == 0; }));
    }
    // Opens an exercise from the menu and answers its client area on the screen.
    QRect Open(const QString& caption, int menuButtonTop) {
        FDisplay.Click(CentredMenu.topLeft() + QPoint(200, menuButtonTop + 16));
        const unsigned long window = FDisplay.FindWindow(caption);
        EXPECT_NE(window, 0u) << caption.toStdString();
        // The window is centred again once the window manager has framed it.
        QRect area;
        WaitUntil([&] {
            area = FDisplay.WindowGeometry(window);
            return std::abs(area.center().x() - 512) <= 2 && std::abs(area.center().y() - 394) <= 3;
        });
        FDisplay.Activate(window);
        EXPECT_FALSE(FDisplay.WaitPainted(window).isNull());
        return area;
    }
    QRect OpenCoordinates() { return Open(CoordinatesCaption, 72); }
    QRect OpenPictures() { return Open(PicturesCaption, 112); }
    void CloseExercise(const QString& caption) {
        FDisplay.Close(FDisplay.FindWindow(caption));
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(caption, {}) == 0; }));
        const unsigned long menu = FDisplay.FindWindow(MenuCaption);
        ASSERT_NE(menu, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(menu).isNull());
    }
    // The outcome of a check: waits for the frog's balloon, acknowledges it with Enter and
    // answers the screen once the rows show the colours the check gave them.
    QImage CheckAndAcknowledge(QPoint o, const Layout& l, int wrongRow, const QString& shotName) {
        FDisplay.Click(o + l.CheckButton());
        const unsigned long box = FDisplay.FindWindow(QStringLiteral("balloon"));
        EXPECT_NE(box, 0u) << "the frog's balloon";
        FDisplay.WaitPainted(box);
        FDisplay.SaveScreenshot(shotName + "-checked");
        FDisplay.Activate(box);
        FDisplay.Key("Return");
        EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }));
        return FDisplay.WaitForScreen([&](const QImage& shot) {
            for (int row = 0; row < l.N; ++row)
                if (RowColour(shot, o, l, row) != (row == wrongRow ? Red : Green))
                    return false;
            return true;
        });
    }
    // Clicks the coordinates button of the menu and nothing else, so that the keys go where the
    // opened window itself puts them; answers the window (0 when none opened).
    unsigned long ClickCoordinates() {
        FDisplay.Click(CentredMenu.topLeft() + QPoint(200, 72 + 16));
        return FDisplay.FindWindow(CoordinatesCaption);
    }
    // As a child answers: clicks the first X cell and types each answer, Enter after each.
    void TypeAnswers(QPoint o, const Layout& l, const std::vector<QPoint>& answers) {
        FDisplay.Click(o + l.GridCell(0, 0).center());
        for (const QPoint& answer : answers) {
            Type(QString::number(answer.x()));
            FDisplay.Key("Return");
            Type(QString::number(answer.y()));
            FDisplay.Key("Return");
        }
    }
    static QImage XCell(const QImage& shot, QPoint o, const Layout& l, int row) {
        return shot.copy(l.GridCell(0, row).translated(o));
    }
    // Types "3" and Enter and waits until the first X cell differs from the second; answers
    // that screen and the window's client origin.
    struct TTyped {
        QImage Shot;
        QPoint Origin;
    };
    TTyped TypeThree(unsigned long window, const Layout& l) {
        FDisplay.Key("3");
        FDisplay.Key("Return");
        const QPoint o = FDisplay.WindowGeometry(window).topLeft();
        return {FDisplay.WaitForScreen([&](const QImage& screen) {
                    return XCell(screen, o, l, 0) != XCell(screen, o, l, 1);
                }),
                o};
    }
    // Whether every row's X cell shows something on its white: the digit typed into it.
    static bool XCellsInked(const QImage& shot, QPoint o, const Layout& l) {
        for (int row = 0; row < l.N; ++row) {
            const QRect cell = l.GridCell(0, row).translated(o).adjusted(4, 4, -4, -4);
            bool inked = false;
            for (int y = cell.top(); y <= cell.bottom() && !inked; ++y)
                for (int x = cell.left(); x <= cell.right() && !inked; ++x)
                    inked = shot.pixel(x, y) != White;
            if (!inked)
                return false;
        }
        return true;
    }
    void Type(const QString& text) {
        for (QChar c : text)
            FDisplay.Key(QString(c).toStdString());
    }
    // The colour a grid row shows: its X cell's, when both cells agree.
    static QRgb RowColour(const QImage& shot, QPoint origin, const Layout& l, int row) {
        const QRect x = l.GridCell(0, row).translated(origin);
        const QRect y = l.GridCell(1, row).translated(origin);
        const QRgb left = shot.pixel(x.right() - 3, x.bottom() - 3);
        return left == shot.pixel(y.right() - 3, y.bottom() - 3) ? left : qRgb(1, 2, 3);
    }

    TDisplay FDisplay{true};
    std::unique_ptr<TProcess> FGame;
};

// What a child sees: the board with its grey frame and black axes, the strip with one picture
// per row and the grid with one white row per picture, in a window sized to them and centred.
void ExpectBoard(const QImage& shot, QRect client, const Layout& l) {
    const QPoint o = client.topLeft();
    EXPECT_EQ(client.size(), l.Client);
    EXPECT_NEAR(client.center().x(), 512, 2);
    // Centred with its frame once the window manager has told the frame's size; on a busy
    // machine that can come late, and the client area alone is centred meanwhile.
    EXPECT_NEAR(client.center().y(), 384 + 5, 8) << "centred, caption above";
    EXPECT_EQ(shot.pixel(o + l.BoardPixel(0, 0)), Grey);
    EXPECT_EQ(shot.pixel(o + l.BoardPixel(l.Board - 1, l.Board - 1)), Grey);
    EXPECT_EQ(shot.pixel(o + l.BoardPixel(Cell, Cell * l.N)), Black) << "the axes cross";
    EXPECT_EQ(shot.pixel(o + l.BoardPixel(Cell, 4)), Black);
    EXPECT_EQ(shot.pixel(o + l.BoardPixel(Cell * l.N + 3, Cell * l.N)), Black);
    for (int i = 0; i < l.N; ++i) {
        int coloured = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx)
                coloured += shot.pixel(o + l.StripRow(i) + QPoint(dx, dy)) != White;
        EXPECT_GT(coloured, 60) << "a picture in strip row " << i;
        const QRect cell = l.GridCell(0, i).translated(o);
        EXPECT_EQ(shot.pixel(cell.right() - 3, cell.bottom() - 3), White) << "grid row " << i;
    }
    const QRect below = l.GridCell(0, l.N).translated(o);
    EXPECT_EQ(shot.pixel(below.center().x(), below.top() + 6), White) << "nothing below the rows";
}

class ExercisesAtLevel : public Exercises, public ::testing::WithParamInterface<int> {};

TEST_P(ExercisesAtLevel, OpenFromTheMenuWithTheirBoardStripAndGrid) {
    const int level = GetParam();
    const Layout l(level);
    ChooseLevel(level);

    const QRect one = OpenCoordinates();
    const QImage oneShot = FDisplay.SaveScreenshot(QString("coordinates-level%1").arg(level));
    ExpectBoard(oneShot, one, l);
    CloseExercise(CoordinatesCaption);
    EXPECT_EQ(FDisplay.WindowGeometry(FDisplay.FindWindow(MenuCaption)), CentredMenu);

    const QRect two = OpenPictures();
    const QImage twoShot = FDisplay.SaveScreenshot(QString("pictures-level%1").arg(level));
    ExpectBoard(twoShot, two, l);
    // The board of this exercise starts empty.
    for (int x = 1; x <= l.N; ++x)
        for (int y = 1; y <= l.N; ++y)
            ASSERT_EQ(twoShot.pixel(two.topLeft() + l.CellCentre(x, y)), White);
    CloseExercise(PicturesCaption);
}

INSTANTIATE_TEST_SUITE_P(Levels, ExercisesAtLevel, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Every row's right answer as the screenshot shows it: where its picture is on the board.
void FindAnswers(const QImage& before, QPoint o, const Layout& l, std::vector<QPoint>& answers) {
    for (int i = 0; i < l.N; ++i) {
        answers.push_back(FindPicture(before, o, l, i));
        ASSERT_GE(answers.back().x(), 1) << "picture " << i + 1 << " found on the board";
    }
}

TEST_F(Exercises, ACoordinatesCheckWithOneWrongAnswerColoursJustThatRowRed) {
    const Layout l(1);
    const QRect client = OpenCoordinates();
    const QPoint o = client.topLeft();
    std::vector<QPoint> answers;
    ASSERT_NO_FATAL_FAILURE(FindAnswers(FDisplay.Screenshot(), o, l, answers));
    constexpr int WrongRow = 2;
    answers[WrongRow].setY(answers[WrongRow].y() % l.N + 1);

    TypeAnswers(o, l, answers);
    CheckAndAcknowledge(o, l, WrongRow, "coordinates");
    const QImage shot = FDisplay.SaveScreenshot("coordinates-after-outcome");
    for (int row = 0; row < l.N; ++row)
        EXPECT_EQ(RowColour(shot, o, l, row), row == WrongRow ? Red : Green) << "row " << row;
}

TEST_F(Exercises, AFaultlessCheckIsPraisedByTheFrog) {
    const Layout l(1);
    const QRect client = OpenCoordinates();
    const QPoint o = client.topLeft();
    const QImage before = FDisplay.Screenshot();
    FDisplay.Click(o + l.GridCell(0, 0).center());
    for (int i = 0; i < l.N; ++i) {
        const QPoint answer = FindPicture(before, o, l, i);
        ASSERT_GE(answer.x(), 1) << "picture " << i + 1 << " found on the board";
        Type(QString::number(answer.x()));
        FDisplay.Key("Return");
        Type(QString::number(answer.y()));
        FDisplay.Key("Return");
    }
    const QImage shot = CheckAndAcknowledge(o, l, -1, "faultless");
    for (int row = 0; row < l.N; ++row)
        EXPECT_EQ(RowColour(shot, o, l, row), Green) << "row " << row;
}

// The frog's stage on 1024 x 768: (screen width - 150, screen height - 150), 128 x 128.
const QRect FrogBox(874, 618, 128, 128);

TEST_F(Exercises, ThreeWrongAnswersAreSaidBesideTheFrogWhichHoldsTheExerciseUntilOK) {
    const Layout l(1);
    const QRect client = OpenCoordinates();
    const QPoint o = client.topLeft();
    std::vector<QPoint> answers;
    ASSERT_NO_FATAL_FAILURE(FindAnswers(FDisplay.Screenshot(), o, l, answers));
    for (int row : {0, 2, 4})
        answers[row].setY(answers[row].y() % l.N + 1);
    TypeAnswers(o, l, answers);
    FDisplay.Click(o + l.CheckButton());
    const unsigned long balloon = FDisplay.FindWindow(QStringLiteral("balloon"));
    ASSERT_NE(balloon, 0u) << "the frog's balloon";
    FDisplay.WaitPainted(balloon);
    const QRect said = FDisplay.WindowGeometry(balloon);
    FDisplay.SaveScreenshot("three-errors-said");
    // Above and left of the frog, its arrow reaching down to it.
    EXPECT_LE(said.right(), FrogBox.right());
    EXPECT_LE(said.bottom(), FrogBox.top() + 20);
    EXPECT_GE(said.bottom(), FrogBox.top() - 60);

    // The exercise takes nothing meanwhile: "Заново" would clear the rows.
    FDisplay.Click(o + l.RestartButton());
    EXPECT_TRUE(HoldsFor([&] { return FDisplay.FindWindow(QStringLiteral("balloon"), {}) != 0; },
                         std::chrono::milliseconds(300)))
        << "the balloon went";

    // Dragging the frog takes the balloon along.
    const QPoint grip = FrogBox.center() + QPoint(0, 20);
    FDisplay.Drag(grip, grip + QPoint(-300, -200), 1);
    QRect moved;
    EXPECT_TRUE(WaitUntil([&] {
        moved = FDisplay.WindowGeometry(FDisplay.FindWindow(QStringLiteral("balloon"), {}));
        return moved.topLeft() != said.topLeft() && moved.width() > 0;
    }));
    FDisplay.SaveScreenshot("three-errors-frog-dragged");
    EXPECT_LT(moved.left(), said.left() - 200);
    EXPECT_LT(moved.top(), said.top() - 100);

    FDisplay.Activate(FDisplay.FindWindow(QStringLiteral("balloon")));
    FDisplay.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }));
    const QImage after = FDisplay.WaitForScreen([&](const QImage& shot) {
        for (int row = 0; row < l.N; ++row)
            if (RowColour(shot, o, l, row) != (row % 2 == 0 ? Red : Green))
                return false;
        return true;
    });
    for (int row = 0; row < l.N; ++row)
        EXPECT_EQ(RowColour(after, o, l, row), row % 2 == 0 ? Red : Green)
            << "row " << row << " changed while the balloon was up";
    // Now the exercise answers again.
    FDisplay.Click(o + l.RestartButton());
    EXPECT_FALSE(
        FDisplay
            .WaitForScreen([&](const QImage& shot) { return RowColour(shot, o, l, 0) == White; })
            .isNull());
    EXPECT_EQ(RowColour(FDisplay.Screenshot(), o, l, 0), White) << "restart after OK";
}

// The grid's digits as the program draws them, taken from cells the test typed into.
using DigitTemplates = std::map<int, QImage>;

int ReadDigit(const QImage& shot, QRect cell, const DigitTemplates& digits) {
    const QImage seen = shot.copy(cell);
    for (const auto& [digit, image] : digits)
        if (image == seen)
            return digit;
    return -1;
}

TEST_F(Exercises, APicturesCheckWithOneMisplacedPictureColoursJustThatRowRed) {
    const Layout l(1);
    // Digits 1 ... 5 typed down the X column of the other exercise give the templates; the
    // focus ends in the last Y cell, so the X cells show plain white.
    QRect client = OpenCoordinates();
    FDisplay.Click(client.topLeft() + l.GridCell(0, 0).center());
    for (int digit = 1; digit <= l.N; ++digit) {
        Type(QString::number(digit));
        FDisplay.Key("Return");
        FDisplay.Key("Return");
    }
    FDisplay.WaitForScreen(
        [&](const QImage& shot) { return XCellsInked(shot, client.topLeft(), l); });
    const QImage typed = FDisplay.SaveScreenshot("coordinates-digits");
    DigitTemplates digits;
    for (int row = 0; row < l.N; ++row)
        digits[row + 1] = typed.copy(l.GridCell(0, row).translated(client.topLeft()));
    CloseExercise(CoordinatesCaption);

    client = OpenPictures();
    const QPoint o = client.topLeft();
    // The focus starts in the strip, so no grid cell wears the focus frame.
    FDisplay.WaitForScreen([&](const QImage& shot) {
        for (int row = 0; row < l.N; ++row)
            for (int column = 0; column < 2; ++column)
                if (ReadDigit(shot, l.GridCell(column, row).translated(o), digits) < 1)
                    return false;
        return true;
    });
    const QImage dealt = FDisplay.SaveScreenshot("pictures-dealt");
    std::vector<QPoint> pairs;
    for (int row = 0; row < l.N; ++row) {
        pairs.emplace_back(ReadDigit(dealt, l.GridCell(0, row).translated(o), digits),
                           ReadDigit(dealt, l.GridCell(1, row).translated(o), digits));
        ASSERT_GE(pairs.back().x(), 1) << "X of row " << row;
        ASSERT_GE(pairs.back().y(), 1) << "Y of row " << row;
    }
    // The misplaced picture goes to a cell that no row asks for.
    constexpr int WrongRow = 3;
    QPoint elsewhere;
    for (int x = 1; x <= l.N && elsewhere.isNull(); ++x)
        for (int y = 1; y <= l.N && elsewhere.isNull(); ++y)
            if (std::find(pairs.begin(), pairs.end(), QPoint(x, y)) == pairs.end())
                elsewhere = QPoint(x, y);

    for (int row = 0; row < l.N; ++row) {
        FDisplay.Click(o + l.StripRow(row));
        const QPoint cell = row == WrongRow ? elsewhere : pairs[row];
        FDisplay.Click(o + l.CellCentre(cell.x(), cell.y()));
    }
    FDisplay.WaitForScreen([&](const QImage& shot) {
        for (int row = 0; row < l.N; ++row) {
            const QPoint cell = row == WrongRow ? elsewhere : pairs[row];
            if (shot.pixel(o + l.CellCentre(cell.x(), cell.y())) == White)
                return false;
        }
        return true;
    });
    const QImage placed = FDisplay.SaveScreenshot("pictures-placed");
    for (int row = 0; row < l.N; ++row) {
        const QPoint cell = row == WrongRow ? elsewhere : pairs[row];
        EXPECT_NE(placed.pixel(o + l.CellCentre(cell.x(), cell.y())), White) << "row " << row;
    }
    CheckAndAcknowledge(o, l, WrongRow, "pictures");
    const QImage shot = FDisplay.SaveScreenshot("pictures-after-outcome");
    for (int row = 0; row < l.N; ++row)
        EXPECT_EQ(RowColour(shot, o, l, row), row == WrongRow ? Red : Green) << "row " << row;
}

// With the left button held, xdotool's press, moves and release: a picture from the strip
// onto a cell, from that cell to another, and off the board beside it.
TEST_F(Exercises, PicturesAreDraggedFromTheStripAcrossTheBoardAndOffIt) {
    const Layout l(1);
    const QPoint o = OpenPictures().topLeft();
    const auto shows = [&](QPoint cell, bool picture) {
        return FDisplay
            .WaitForScreen([&](const QImage& shot) {
                return (shot.pixel(o + l.CellCentre(cell.x(), cell.y())) != White) == picture;
            })
            .pixel(o + l.CellCentre(cell.x(), cell.y()));
    };
    const QPoint first(2, 3);
    const QPoint second(4, 1);
    FDisplay.Drag(o + l.StripRow(0), o + l.CellCentre(first.x(), first.y()), 1);
    EXPECT_NE(shows(first, true), White) << "dropped from the strip";
    FDisplay.SaveScreenshot("pictures-dragged-from-strip");
    FDisplay.Drag(o + l.CellCentre(first.x(), first.y()), o + l.CellCentre(second.x(), second.y()),
                  1);
    EXPECT_NE(shows(second, true), White) << "moved on the board";
    EXPECT_EQ(shows(first, false), White) << "the cell it left";
    FDisplay.SaveScreenshot("pictures-dragged-on-board");
    // Between the board and the strip.
    FDisplay.Drag(o + l.CellCentre(second.x(), second.y()), o + l.BoardPixel(l.Board + 6, 40), 1);
    EXPECT_EQ(shows(second, false), White) << "dragged off the board";
    FDisplay.SaveScreenshot("pictures-dragged-off");
}

// The first key a child types after the window opens is the first answer: no button has the
// focus to take it, and nothing has to be clicked first.
TEST_F(Exercises, ThreeTypedRightAfterTheWindowOpensGoesIntoTheFirstAnswerCell) {
    const Layout l(1);
    const unsigned long window = ClickCoordinates();
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(FDisplay.WaitPainted(window).isNull());
    const TTyped typed = TypeThree(window, l);
    const QImage& shot = typed.Shot;
    const QPoint o = typed.Origin;
    FDisplay.SaveScreenshot("coordinates-typed-at-once");
    EXPECT_NE(XCell(shot, o, l, 0), XCell(shot, o, l, 1))
        << "the first X cell holds what was typed";
    EXPECT_EQ(XCell(shot, o, l, 1), XCell(shot, o, l, 2)) << "the others still hold 0";
}

// The frog tells the task when the window opens, beside it, without taking the keys: "3"
// typed at once is the first answer. A click closes the line, "?" tells it again, and the
// check's outcome takes the balloon's place.
TEST_F(Exercises, TheFrogTellsTheTaskBesideItselfKeepingTheKeysAndAgainOnTheQuestionMark) {
    const Layout l(1);
    const unsigned long window = ClickCoordinates();
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(FDisplay.WaitPainted(window).isNull());
    const unsigned long balloon = FDisplay.FindWindow(QStringLiteral("balloon"));
    ASSERT_NE(balloon, 0u) << "the task is told";
    ASSERT_FALSE(FDisplay.WaitPainted(balloon).isNull());
    const QRect told = FDisplay.WindowGeometry(balloon);
    EXPECT_LE(told.right(), FrogBox.right());
    EXPECT_LE(told.bottom(), FrogBox.top() + 20);
    const TTyped typed = TypeThree(window, l);
    const QPoint o = typed.Origin;
    FDisplay.SaveScreenshot("task-balloon");
    EXPECT_NE(XCell(typed.Shot, o, l, 0), XCell(typed.Shot, o, l, 1))
        << "the first X cell holds what was typed";
    EXPECT_EQ(XCell(typed.Shot, o, l, 1), XCell(typed.Shot, o, l, 2));

    FDisplay.Click(told.center());
    ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }))
        << "a click closes the line";
    FDisplay.Click(o + QPoint(l.StripLeft + 16, 3 + 14));
    const unsigned long again = FDisplay.FindWindow(QStringLiteral("balloon"));
    ASSERT_NE(again, 0u) << "\"?\" tells it again";
    ASSERT_FALSE(FDisplay.WaitPainted(again).isNull());
    EXPECT_EQ(FDisplay.WindowGeometry(again), told);

    // The outcome replaces it: the balloon grows an OK the keyboard reaches, and Enter closes it.
    FDisplay.Click(o + l.CheckButton());
    ASSERT_TRUE(WaitUntil([&] {
        return FDisplay.WindowGeometry(FDisplay.FindWindow("balloon", {})) != told;
    })) << "the outcome in the balloon";
    const unsigned long outcome = FDisplay.FindWindow(QStringLiteral("balloon"));
    ASSERT_FALSE(FDisplay.WaitPainted(outcome).isNull());
    FDisplay.SaveScreenshot("task-then-outcome");
    FDisplay.Activate(outcome);
    FDisplay.Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }));
}

} // namespace
