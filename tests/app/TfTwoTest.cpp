// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfTwo.h"

#include "ExerciseFixture.h"
#include "ProcessEvents.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "widgets/TGridView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <deque>
#include <set>

namespace {

const QString Praise = QStringLiteral("Молодец! Все картинки расставлены правильно.");

class PicturesExercise : public ExerciseFixture {
protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        TfTwo::CurrentPicture = 0;
        FForm = Open<TfTwo>(1);
    }
    // Board pixels of the cell with coordinates (x, y); row counted from the top.
    static QPoint CellCentre(int x, int y) { return {33 * x + 16, 33 * (5 - y) + 16}; }
    void Choose(int picture) { Click(FForm->ImageR, {16, 33 * (picture - 1) + 16}); }
    void Put(int x, int y) { Click(FForm->Image, CellCentre(x, y)); }
    void Erase(int x, int y) { Click(FForm->Image, CellCentre(x, y), Qt::RightButton); }
    int PairX(int row) const { return FForm->GridInput->Cell(0, row).toInt(); }
    int PairY(int row) const { return FForm->GridInput->Cell(1, row).toInt(); }
    // The cell's 32 x 32 interior as it shows on the board.
    QImage Interior(int x, int y) const {
        return FForm->Image->Picture().copy(33 * x + 1, 33 * (5 - y) + 1, 32, 32);
    }
    QImage PictureOnWhite(int picture) const {
        QImage expected(32, 32, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        FHost.Pictures.Draw(painter, 0, 0, picture - 1);
        return expected;
    }
    static QImage WhiteCell() {
        QImage white(32, 32, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }
    void PutAllRight() {
        for (int row = 0; row < 5; ++row) {
            Choose(row + 1);
            Put(PairX(row), PairY(row));
        }
    }
    void Check() { Click(FForm->btnCheckErrors); }
    // The board as the child sees it, marks included.
    QImage BoardShown() const {
        return FForm->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A picture cell that no row asks for.
    QPoint Elsewhere() const {
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) {
                bool asked = false;
                for (int row = 0; row < 5; ++row)
                    asked = asked || (PairX(row) == x && PairY(row) == y);
                if (!asked)
                    return {x, y};
            }
        return {};
    }

    TfTwo* FForm = nullptr;
};

TEST_F(PicturesExercise, DealsPairsFromOneToNThatNeverRepeat) {
    for (int level = 1; level <= 3; ++level) {
        auto* form = Open<TfTwo>(level);
        const int n = 2 * level + 3;
        for (int round = 0; round < 60; ++round) {
            Click(form->btnRestart);
            std::set<std::pair<int, int>> pairs;
            for (int row = 0; row < n; ++row) {
                const int x = form->GridInput->Cell(0, row).toInt();
                const int y = form->GridInput->Cell(1, row).toInt();
                ASSERT_TRUE(x >= 1 && x <= n && y >= 1 && y <= n) << x << ", " << y;
                pairs.insert({x, y});
            }
            ASSERT_EQ(static_cast<int>(pairs.size()), n) << "level " << level;
        }
        delete form;
    }
}

// Hands out the numbers it was given, in order; 0 once they are used up.
class TScriptedRandom : public TRandomSource {
public:
    explicit TScriptedRandom(std::deque<int> numbers) : FNumbers(std::move(numbers)) {}
    void Randomize() override { ++Seedings; }
    int RandomInt(int range) override {
        if (FNumbers.empty())
            return 0;
        const int n = FNumbers.front();
        FNumbers.pop_front();
        EXPECT_LT(n, range);
        return n;
    }
    bool UsedUp() const { return FNumbers.empty(); }
    int Seedings = 0;

private:
    std::deque<int> FNumbers;
};

// A pair is refused when its X stands anywhere in the X column and its Y anywhere in the Y
// column, even when the two come from different rows; a zero is drawn again at once.
TEST_F(ExerciseFixture, APairIsDealtAgainWhenBothItsNumbersAreTakenInTheirColumns) {
    TScriptedRandom random({
        2, 3,       // the first pair, 1 ... 5 each: (3, 4)
        3, 1,       // X taken, Y free: (3, 1)
        1, 4,       // X free: (1, 4)
        3, 4, 1, 1, // refused, then refused again although (1, 1) stands nowhere
        2, 2,       // (2, 2)
        0, 5, 0, 5, // zeros drawn again: (5, 5)
    });
    FHost.Level = 1;
    auto* form = new TfTwo(FHost, FOwner.get(), random);
    form->show();
    EXPECT_TRUE(random.UsedUp());
    EXPECT_EQ(random.Seedings, 2);
    const std::pair<int, int> expected[] = {{3, 4}, {3, 1}, {1, 4}, {2, 2}, {5, 5}};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(form->GridInput->Cell(0, row).toInt(), expected[row].first) << row;
        EXPECT_EQ(form->GridInput->Cell(1, row).toInt(), expected[row].second) << row;
    }
}

TEST_F(PicturesExercise, OpensWithTheGridReadOnlyAndAllWhite) {
    EXPECT_EQ(FForm->windowTitle(), QStringLiteral("Расставь картинки"));
    ASSERT_EQ(FForm->GridInput->RowCount(), 5);
    EXPECT_FALSE(FForm->GridInput->ColumnEditable(0));
    EXPECT_FALSE(FForm->GridInput->ColumnEditable(1));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(RowColour(row), White);
}

TEST_F(PicturesExercise, PutsTheChosenPictureIntoAnEmptyCellOnlyOnce) {
    Choose(3);
    Put(2, 4);
    EXPECT_EQ(TfTwo::Board.At(2, 4), 3);
    EXPECT_EQ(Interior(2, 4), PictureOnWhite(3));
    Put(4, 1);
    EXPECT_EQ(TfTwo::Board.At(4, 1), 0);
    EXPECT_EQ(Interior(4, 1), WhiteCell());
}

TEST_F(PicturesExercise, ErasingEmptiesTheCellKeepsItsGridLinesAndFreesThePicture) {
    Choose(3);
    Put(2, 4);
    const QImage before = FForm->Image->Picture();
    Erase(2, 4);
    EXPECT_EQ(TfTwo::Board.At(2, 4), -1);
    EXPECT_FALSE(TfTwo::IsPictureOnBoard(3));
    EXPECT_EQ(Interior(2, 4), WhiteCell());
    const QImage& after = FForm->Image->Picture();
    for (int i = 0; i <= 33; ++i) {
        const int left = 66, top = 33;
        ASSERT_EQ(after.pixel(left + i, top), before.pixel(left + i, top));
        ASSERT_EQ(after.pixel(left, top + i), before.pixel(left, top + i));
        ASSERT_EQ(after.pixel(left + 33, top + i), before.pixel(left + 33, top + i));
        ASSERT_EQ(after.pixel(left + i, top + 33), before.pixel(left + i, top + 33));
    }
    Put(5, 5);
    EXPECT_EQ(TfTwo::Board.At(5, 5), 3);
}

TEST_F(PicturesExercise, APictureReplacesAnotherWhichCanThenBePutAgain) {
    Choose(2);
    Put(1, 1);
    Choose(5);
    Put(1, 1);
    EXPECT_EQ(TfTwo::Board.At(1, 1), 5);
    EXPECT_EQ(Interior(1, 1), PictureOnWhite(5));
    EXPECT_FALSE(TfTwo::IsPictureOnBoard(2));
    Choose(2);
    Put(3, 3);
    EXPECT_EQ(TfTwo::Board.At(3, 3), 2);
}

TEST_F(PicturesExercise, ClicksOutsideThePictureCellsChangeNothing) {
    Choose(1);
    const QImage before = FForm->Image->Picture();
    const int last = 33 * 6; // the board's outermost pixel line, right and bottom
    for (QPoint at : {QPoint(16, 50), QPoint(32, 100), QPoint(100, 33 * 5 + 5), QPoint(100, 33 * 5),
                      QPoint(last, 50), QPoint(50, last)}) {
        Click(FForm->Image, at);
        Click(FForm->Image, at, Qt::RightButton);
    }
    EXPECT_EQ(FForm->Image->Picture(), before);
    EXPECT_FALSE(TfTwo::IsPictureOnBoard(1));
    EXPECT_FALSE(TfTwo::IsPictureOnBoard(-1));
}

TEST_F(PicturesExercise, TheStripsClosingLineChoosesNothing) {
    Choose(2);
    Click(FForm->ImageR, {16, 33 * 5});
    EXPECT_EQ(TfTwo::CurrentPicture, 1);
    Click(FForm->ImageR, {16, 33 * 5 - 1});
    EXPECT_EQ(TfTwo::CurrentPicture, 4);
}

// The strip's cursor and the mouse agree from the start: a click on the board puts the picture
// the strip shows as chosen, the first one or the one chosen in an earlier window.
TEST_F(PicturesExercise, TheBoardTakesThePictureTheStripShowsChosenAtOpen) {
    EXPECT_EQ(FForm->ImageR->Cursor(), QPoint(0, 0));
    Put(2, 2);
    EXPECT_EQ(TfTwo::Board.At(2, 2), 1);
    EXPECT_EQ(Interior(2, 2), PictureOnWhite(1));
    Choose(4);
    delete FForm;
    FForm = Open<TfTwo>(1);
    EXPECT_EQ(FForm->ImageR->Cursor(), QPoint(0, 3));
    Put(3, 3);
    EXPECT_EQ(TfTwo::Board.At(3, 3), 4);
}

TEST_F(PicturesExercise, TheChosenPictureNumberCarriesOverToTheNextWindow) {
    Choose(4);
    delete FForm;
    FForm = Open<TfTwo>(1);
    EXPECT_EQ(TfTwo::CurrentPicture, 3);
    Choose(2);
    EXPECT_EQ(TfTwo::CurrentPicture, 1);
}

TEST_F(PicturesExercise, AllPicturesInPlaceColourEveryRowGreenAndPraise) {
    PutAllRight();
    Check();
    ExpectEveryRowRightAndPraised(Praise);
}

TEST_F(PicturesExercise, AMissingPictureColoursItsRowRed) {
    PutAllRight();
    Erase(PairX(2), PairY(2));
    Check();
    EXPECT_EQ(RowColour(1), Green);
    EXPECT_EQ(RowColour(2), Red);
    ASSERT_EQ(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Outcomes[0].WrongRows, 1);
}

// The task's line goes with the first picture put, not with one only chosen; after a check with
// errors the next step is told, after a faultless one nothing more.
TEST_F(PicturesExercise, TheTaskGoesAtTheFirstPictureAndErrorsBringTheNextStep) {
    ASSERT_TRUE(ProcessEventsUntil([&] { return FHost.TaskUp; }));
    Choose(2);
    EXPECT_TRUE(FHost.TaskUp);
    Put(PairX(0), PairY(0));
    EXPECT_FALSE(FHost.TaskUp);
    Check();
    ASSERT_EQ(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Tasks.back(), QStringLiteral("Переставь картинки с крестиком."));
    EXPECT_TRUE(FHost.TaskUp);
    FHost.Tasks.clear();
    Click(FForm->btnReset);
    PutAllRight();
    EXPECT_FALSE(FHost.TaskUp);
    Check();
    EXPECT_EQ(FHost.Outcomes.back().WrongRows, 0);
    EXPECT_TRUE(FHost.Tasks.empty());
}

TEST_F(PicturesExercise, ATextThatIsNoNumberEndsTheScanAndTheRestCountAsWrong) {
    PutAllRight();
    FForm->GridInput->SetCell(0, 3, "x?");
    Check();
    EXPECT_EQ(RowColour(2), Green);
    EXPECT_EQ(RowColour(3), White);
    EXPECT_EQ(RowColour(4), White);
    ASSERT_EQ(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Outcomes[0].WrongRows, 2);
}

TEST_F(PicturesExercise, ResetEmptiesTheBoardKeepsThePairsAndTurnsEveryRowWhite) {
    PutAllRight();
    Erase(PairX(0), PairY(0));
    Check();
    QStringList pairs;
    for (int row = 0; row < 5; ++row)
        pairs << FForm->GridInput->Cell(0, row) + "," + FForm->GridInput->Cell(1, row);
    Click(FForm->btnReset);
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) {
            EXPECT_EQ(TfTwo::Board.At(x, y), 0);
            EXPECT_EQ(Interior(x, y), WhiteCell());
        }
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(FForm->GridInput->Cell(0, row) + "," + FForm->GridInput->Cell(1, row),
                  pairs[row]);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(RowColour(row), White) << "no verdict over an empty board";
    EXPECT_EQ(BoardShown(), FForm->Image->Picture().convertToFormat(QImage::Format_RGB32))
        << "no mark left on the board";
    EXPECT_EQ(TfTwo::CurrentPicture, 4);
}

// Beside each picture on the board its row's verdict, as a tick or a cross that differ in
// grey; a picture moved after the check loses its mark and its row turns white, and so does
// the picture it replaced.
TEST_F(PicturesExercise, ACheckMarksEachPictureOnTheBoardAndAMoveTakesTheMarkAway) {
    PutAllRight();
    Choose(4);
    Erase(PairX(3), PairY(3));
    Put(Elsewhere().x(), Elsewhere().y());
    Check();
    ASSERT_EQ(RowColour(3), Red);
    ASSERT_EQ(RowColour(0), Green);
    const QImage shown = BoardShown();
    const QImage plain = FForm->Image->Picture().convertToFormat(shown.format());
    const auto corner = [](const QImage& image, QPoint cell) {
        return image.copy(33 * cell.x() + 19, 33 * (5 - cell.y()) + 1, 14, 14)
            .convertToFormat(QImage::Format_Grayscale8);
    };
    const QPoint right(PairX(0), PairY(0));
    for (QPoint cell : {right, Elsewhere()})
        EXPECT_NE(corner(shown, cell), corner(plain, cell)) << "a mark beside the picture";
    EXPECT_NE(corner(shown, right).copy(3, 3, 8, 8), corner(shown, Elsewhere()).copy(3, 3, 8, 8))
        << "a tick and a cross";

    // Picture 5 leaves its cell and goes where picture 4 stood: both rows and both marks go.
    Erase(PairX(4), PairY(4));
    EXPECT_EQ(RowColour(4), White);
    EXPECT_EQ(RowColour(3), Red);
    Choose(5);
    Put(Elsewhere().x(), Elsewhere().y());
    EXPECT_EQ(RowColour(3), White);
    EXPECT_EQ(RowColour(0), Green);
    const QImage after = BoardShown();
    EXPECT_EQ(corner(after, Elsewhere()),
              corner(FForm->Image->Picture().convertToFormat(after.format()), Elsewhere()));
    EXPECT_NE(corner(after, right), corner(plain, right));
}

// The chosen picture wears a thick frame in the strip, the first one from the start; it stays
// when the focus, and the keys' cursor with it, leave the strip.
TEST_F(PicturesExercise, TheChosenPictureIsFramedInTheStrip) {
    FForm->GridInput->setFocus();
    const auto framed = [&](int picture) {
        const QImage strip = FForm->ImageR->grab().toImage();
        const int top = 33 * (picture - 1);
        for (QPoint at :
             {QPoint(1, top + 16), QPoint(31, top + 16), QPoint(16, top + 1), QPoint(16, top + 32)})
            if (strip.pixelColor(at) != QColor(0x00, 0x00, 0x80))
                return false;
        return true;
    };
    EXPECT_TRUE(framed(1));
    for (int picture = 2; picture <= 5; ++picture)
        EXPECT_FALSE(framed(picture)) << picture;
    Choose(3);
    EXPECT_TRUE(framed(3));
    Choose(5);
    EXPECT_TRUE(framed(5));
    for (int picture = 1; picture <= 4; ++picture)
        EXPECT_FALSE(framed(picture)) << picture;
}

TEST_F(PicturesExercise, RestartEmptiesTheBoardDealsNewPairsAndTurnsEveryRowWhite) {
    PutAllRight();
    Check();
    Click(FForm->btnRestart);
    EXPECT_FALSE(TfTwo::IsPictureOnBoard(1));
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(RowColour(row), White);
        EXPECT_GE(PairX(row), 1);
        EXPECT_GE(PairY(row), 1);
    }
}

// ---- On the keyboard ---------------------------------------------------------------------

// Counts every mouse event the application sees, so a keyboard test can show it used none.
class TMouseCounter : public QObject {
public:
    TMouseCounter() { QApplication::instance()->installEventFilter(this); }
    ~TMouseCounter() override { QApplication::instance()->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick)
            ++Count;
        return false;
    }
};

// The child drags with the left button held: a press, moves, a release. The events go to the
// widget pressed, as the mouse's grab sends them; where they land is in screen coordinates.
class PicturesDragged : public PicturesExercise {
protected:
    static void Send(QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButton button,
                     Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, held,
                          {});
        QApplication::sendEvent(to, &event);
    }
    static void Drag(QWidget* from, QPoint at, QPoint toGlobal) {
        const QPoint start = from->mapToGlobal(at);
        Send(from, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            Send(from, QEvent::MouseMove, start + (toGlobal - start) * step / 4, Qt::NoButton,
                 Qt::LeftButton);
        Send(from, QEvent::MouseButtonRelease, toGlobal, Qt::LeftButton, Qt::NoButton);
    }
    QPoint OnBoard(int x, int y) const { return FForm->Image->mapToGlobal(CellCentre(x, y)); }
    void DragFromStrip(int picture, int x, int y) {
        Drag(FForm->ImageR, {16, 33 * (picture - 1) + 16}, OnBoard(x, y));
    }
};

TEST_F(PicturesDragged, FromTheStripOntoACellThePictureIsChosenAndPut) {
    DragFromStrip(4, 2, 3);
    EXPECT_EQ(TfTwo::Board.At(2, 3), 4);
    EXPECT_EQ(TfTwo::CurrentPicture, 3);
    EXPECT_EQ(Interior(2, 3), PictureOnWhite(4));
    // Dropped beside the picture cells, it is chosen and put nowhere.
    Drag(FForm->ImageR, {16, 33 + 16}, FForm->Image->mapToGlobal(CellCentre(0, 3)));
    EXPECT_EQ(TfTwo::CurrentPicture, 1);
    EXPECT_FALSE(TfTwo::IsPictureOnBoard(2));
}

// Picture 2 at (1, 1) and picture 3 at (4, 4), then picture 2 dragged: where it ends and what
// is left of picture 3.
TEST_F(PicturesDragged, APictureOnTheBoardMovesReplacesOrGoesOffTheBoard) {
    struct Case {
        const char* What;
        QPoint Drop; // a board cell, or (0, 0) for the strip beside the board
        QPoint Ends; // where picture 2 stands after, or (0, 0) for nowhere
        bool ThreeStays;
    };
    const Case cases[] = {
        {"to an empty cell", {5, 2}, {5, 2}, true},
        {"onto picture 3", {4, 4}, {4, 4}, false},
        {"onto its own cell", {1, 1}, {1, 1}, true},
        {"off the board", {0, 0}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Click(FForm->btnReset);
        Choose(2);
        Put(1, 1);
        Choose(3);
        Put(4, 4);
        const QPoint drop = c.Drop.isNull() ? FForm->ImageR->mapToGlobal(QPoint(16, 16))
                                            : OnBoard(c.Drop.x(), c.Drop.y());
        Drag(FForm->Image, CellCentre(1, 1), drop);
        if (c.Ends.isNull()) {
            EXPECT_FALSE(TfTwo::IsPictureOnBoard(2));
        } else {
            EXPECT_EQ(TfTwo::Board.At(c.Ends.x(), c.Ends.y()), 2);
            EXPECT_EQ(Interior(c.Ends.x(), c.Ends.y()), PictureOnWhite(2));
        }
        if (c.Ends != QPoint(1, 1))
            EXPECT_EQ(Interior(1, 1), WhiteCell()) << "the cell it left";
        EXPECT_EQ(TfTwo::IsPictureOnBoard(3), c.ThreeStays);
    }
}

// Picture 2 stands at (1, 1) and is chosen: a click on another cell puts nothing, and the
// picture's cell flashes a frame for a moment, then the board is as it was.
TEST_F(PicturesExercise, AClickThatPutsNothingBecauseThePictureStandsElsewhereMakesItPulse) {
    Choose(2);
    Put(1, 1);
    const QImage before = BoardShown();
    Put(3, 3);
    EXPECT_EQ(TfTwo::Board.At(3, 3), 0);
    ASSERT_TRUE(FForm->Pulsing());
    const QImage pulsing = BoardShown();
    EXPECT_NE(pulsing.copy(0, 33 * 4, 66, 66), before.copy(0, 33 * 4, 66, 66)) << "at (1, 1)";
    EXPECT_EQ(pulsing.copy(66, 0, 133, 133), before.copy(66, 0, 133, 133)) << "nowhere else";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !FForm->Pulsing(); },
                                TfTwo::PulseStepMs * (TfTwo::PulseSteps + 5)));
    EXPECT_EQ(BoardShown(), before);
}

class PicturesOnTheKeyboard : public PicturesExercise {
protected:
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }
    static void Press(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            Press(key);
    }
    // The board cursor in coordinates.
    QPoint Cursor() const {
        const QPoint cell = FForm->Image->Cursor();
        return {cell.x(), TfTwo::Board.RowCount - 1 - cell.y()};
    }
    void MoveCursorTo(int x, int y) {
        const QPoint from = Cursor();
        Press(x < from.x() ? Qt::Key_Left : Qt::Key_Right, std::abs(x - from.x()));
        Press(y < from.y() ? Qt::Key_Down : Qt::Key_Up, std::abs(y - from.y()));
        ASSERT_EQ(Cursor(), QPoint(x, y));
    }
    // Back to the strip from the board: Tab round the window's ring of controls.
    void TabTo(QWidget* control) {
        for (int i = 0; i < 8 && QApplication::focusWidget() != control; ++i)
            Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control);
    }
    // The widget as it shows on the screen, cursor and all.
    static QImage Shown(TImage* image) {
        return image->grab().toImage().convertToFormat(image->Picture().format());
    }
};

// The strip has the focus when the window opens; a digit chooses a picture, Enter goes on to
// the board, the arrows walk there, Space puts; Alt+П checks.
TEST_F(PicturesOnTheKeyboard, AWholeGamePlayedRightWithKeysOnlyIsCheckedGreen) {
    const TMouseCounter mouse;
    ASSERT_EQ(QApplication::focusWidget(), FForm->ImageR);
    for (int row = 0; row < 5; ++row) {
        TabTo(FForm->ImageR);
        Press(static_cast<Qt::Key>(Qt::Key_1 + row));
        EXPECT_EQ(TfTwo::CurrentPicture, row);
        Press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), FForm->Image);
        MoveCursorTo(PairX(row), PairY(row));
        Press(Qt::Key_Space);
        ASSERT_EQ(TfTwo::Board.At(PairX(row), PairY(row)), row + 1);
        EXPECT_EQ(Interior(PairX(row), PairY(row)), PictureOnWhite(row + 1));
    }
    TabTo(FForm->btnCheckErrors);
    Press(Qt::Key_Space);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(RowColour(row), Green);
    ASSERT_EQ(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Outcomes[0].WrongRows, 0);
    EXPECT_EQ(mouse.Count, 0);
}

// The cursor starts at (1, 1) and stops at the picture cells' edges, at every level.
TEST_F(PicturesOnTheKeyboard, TheCursorStartsAtOneOneAndStopsAtTheEdges) {
    for (int level = 1; level <= 3; ++level) {
        FForm = Open<TfTwo>(level);
        const int n = 2 * level + 3;
        FForm->Image->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Cursor(), QPoint(1, 1)) << level;
        const std::pair<Qt::Key, QPoint> walk[] = {
            {Qt::Key_Left, {1, 1}}, {Qt::Key_Down, {1, 1}}, {Qt::Key_Right, {n, 1}},
            {Qt::Key_Up, {n, n}},   {Qt::Key_Left, {1, n}}, {Qt::Key_Down, {1, 1}},
        };
        for (const auto& [key, stop] : walk) {
            Press(key, n + 2);
            EXPECT_EQ(Cursor(), stop) << "level " << level;
        }
        delete FForm;
    }
}

// Delete and Backspace empty the cell under the cursor and free its picture; the mouse takes
// neither the focus nor the cursor.
TEST_F(PicturesOnTheKeyboard, DeleteAndBackspaceEraseTheCellUnderTheCursor) {
    for (const Qt::Key erase : {Qt::Key_Delete, Qt::Key_Backspace}) {
        FForm->Image->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_3);
        MoveCursorTo(2, 4);
        Press(Qt::Key_Enter);
        ASSERT_EQ(TfTwo::Board.At(2, 4), 3);
        Press(erase);
        EXPECT_EQ(TfTwo::Board.At(2, 4), -1);
        EXPECT_EQ(Interior(2, 4), WhiteCell());
        EXPECT_FALSE(TfTwo::IsPictureOnBoard(3));
    }
    Click(FForm->btnReset);
    FForm->Image->setFocus(Qt::TabFocusReason);
    Choose(1);
    Put(5, 5);
    EXPECT_EQ(TfTwo::Board.At(5, 5), 1);
    EXPECT_EQ(QApplication::focusWidget(), FForm->Image);
    EXPECT_EQ(Cursor(), QPoint(2, 4)) << "a click leaves the keys' cursor where it was";
}

// The arrows choose the picture above or below, from the one chosen last, and stop at the
// strip's ends; digits beyond the level's pictures choose nothing.
TEST_F(PicturesOnTheKeyboard, TheStripsArrowsAndDigitsChooseAPicture) {
    TfTwo::CurrentPicture = 3;
    FForm = Open<TfTwo>(1);
    ASSERT_EQ(QApplication::focusWidget(), FForm->ImageR);
    EXPECT_EQ(FForm->ImageR->Cursor(), QPoint(0, 3)) << "the keys start at the picture chosen last";
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Down, 4}, {Qt::Key_Down, 4}, {Qt::Key_Right, 4}, {Qt::Key_Up, 3},
        {Qt::Key_Left, 2}, {Qt::Key_1, 0},    {Qt::Key_Up, 0},    {Qt::Key_6, 0},
        {Qt::Key_9, 0},    {Qt::Key_5, 4},
    };
    for (const auto& [key, chosen] : keys) {
        Press(key);
        EXPECT_EQ(TfTwo::CurrentPicture, chosen) << QKeySequence(key).toString().toStdString();
    }
    Press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), FForm->Image);
    Press(Qt::Key_Space);
    EXPECT_EQ(TfTwo::Board.At(1, 1), 5);
}

// The cursor is a thick dark frame with a white line inside it, drawn only while the board
// has the focus, so it shows by its shape as well as its colour; the strip frames its chosen
// picture the same way while it has the focus.
TEST_F(PicturesOnTheKeyboard, TheCursorIsDrawnWhileItsImageHasTheFocus) {
    const QColor navy(0x00, 0x00, 0x80);
    const QColor white(Qt::white);
    FForm->Image->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_1);
    MoveCursorTo(2, 1);
    Press(Qt::Key_Space);
    FForm->btnRestart->setFocus();
    const QImage unfocused = Shown(FForm->Image);
    EXPECT_EQ(unfocused, FForm->Image->Picture());
    FForm->Image->setFocus(Qt::TabFocusReason);
    const QImage focused = Shown(FForm->Image);
    // Cell (2, 1) spans x 66 ... 99 and y 132 ... 165 of the board, grid lines included; the
    // heart covers its interior.
    for (const QPoint at : {QPoint(66, 140), QPoint(68, 150), QPoint(97, 140), QPoint(99, 150),
                            QPoint(80, 132), QPoint(80, 134), QPoint(80, 163), QPoint(80, 165)})
        EXPECT_EQ(focused.pixelColor(at), navy) << at.x() << "," << at.y();
    for (const QPoint at : {QPoint(69, 150), QPoint(96, 150), QPoint(80, 135), QPoint(80, 162)})
        EXPECT_EQ(focused.pixelColor(at), white) << at.x() << "," << at.y();
    for (const QPoint at :
         {QPoint(65, 150), QPoint(100, 150), QPoint(80, 131), QPoint(80, 166), QPoint(80, 150)})
        EXPECT_EQ(focused.pixelColor(at), unfocused.pixelColor(at)) << at.x() << "," << at.y();

    // The strip frames its chosen picture anyway; while it has the keys it is framed whole.
    const QImage strip = Shown(FForm->ImageR);
    FForm->ImageR->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_2);
    const QImage focusedStrip = Shown(FForm->ImageR);
    EXPECT_EQ(focusedStrip.pixelColor(1, 33 + 16), navy);
    for (const QPoint at : {QPoint(0, 33 * 4 + 10), QPoint(1, 33 * 4 + 10), QPoint(31, 33 * 3 + 10),
                            QPoint(32, 33 * 3 + 10), QPoint(16, 165)}) {
        EXPECT_EQ(focusedStrip.pixelColor(at), navy) << at.x() << "," << at.y();
        EXPECT_NE(strip.pixelColor(at), navy) << at.x() << "," << at.y();
    }
    EXPECT_EQ(Shown(FForm->Image), FForm->Image->Picture());
}

} // namespace
