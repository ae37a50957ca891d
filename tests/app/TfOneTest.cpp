// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfOne.h"

#include "ExerciseFixture.h"
#include "ProcessEvents.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "widgets/TGridView.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

// Parameterised cases print their texts readably in test names.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString Praise = QStringLiteral("Молодец! Все поля заполнены правильно.");

// The tests drive a real TfOne window through clicks and key events. TfOne::Board tells them where
// the pictures were dealt, so the right answers are computed from each deal and nothing depends on
// a fixed layout. Results are then read back from the grid's colours and texts and from what FHost
// recorded.
class CoordinatesExercise : public ExerciseFixture {
protected:
    // This override replaces the base SetUp, which googletest does not call by itself, so the base
    // has to be called here before the window is opened.
    void SetUp() override {
        ExerciseFixture::SetUp();
        FForm = Open<TfOne>(1);
    }
    // The cell (column, row from the top) of picture k on the board.
    static QPoint CellOf(int k) {
        const TBoard& board = TfOne::Board;
        for (int c = 0; c <= board.ColumnCount; ++c)
            for (int r = 0; r <= board.RowCount; ++r)
                if (board.At(c, r) == k)
                    return {c, r};
        // A picture that is not on the board gives column and row -1, which the range checks in
        // the dealing test catch as a failure.
        return {-1, -1};
    }
    // X is simply the column, because column 0 holds the Y numbers and pictures begin at column 1.
    static int X(int k) { return CellOf(k).x(); }
    // Rows are counted from the top but Y grows upwards, so the row is turned over: row 0 gives
    // RowCount - 1, and each row further down gives one less.
    static int Y(int k) { return TfOne::Board.RowCount - 1 - CellOf(k).y(); }
    void Answer(int row, const QString& x, const QString& y) {
        FForm->GridInput->SetCell(0, row, x);
        FForm->GridInput->SetCell(1, row, y);
    }
    // Picture k is answered in grid row k - 1. The answers hold only for the present deal, so
    // after a restart this must be called again.
    void AnswerAllRight() {
        for (int k = 1; k <= 5; ++k)
            Answer(k - 1, QString::number(X(k)), QString::number(Y(k)));
    }
    // Checks, keeping the error the exercise told if it told one.
    void Check() {
        // Cleared first so that only errors told by this click are copied. FMessages itself is not
        // cleared here and gathers over several checks, and FHost.Outcomes is left alone too, so a
        // test that checks repeatedly clears it itself.
        FHost.Errors.clear();
        Click(FForm->btnCheckErrors);
        for (const QString& error : FHost.Errors)
            FMessages << error;
    }

    // A plain pointer that does not notice the window's end. Closing the form leads to its
    // destruction, so a test that closes it must watch it through a QPointer.
    TfOne* FForm = nullptr;
    QStringList FMessages;
};

TEST_F(CoordinatesExercise, OpensWithAFreshBoardAndEveryAnswerAtZeroOnWhite) {
    EXPECT_EQ(FForm->windowTitle(), QStringLiteral("Поставь координаты"));
    ASSERT_EQ(FForm->GridInput->RowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(FForm->GridInput->Cell(0, row), "0");
        EXPECT_EQ(FForm->GridInput->Cell(1, row), "0");
        EXPECT_EQ(RowColour(row), White);
    }
}

TEST_F(CoordinatesExercise, PutsEveryPictureOnceIntoAPictureCellOfItsOwn) {
    // The deal changes from one restart to the next, so one good board proves little; the rules
    // are checked on forty.
    for (int round = 0; round < 40; ++round) {
        Click(FForm->btnRestart);
        // A set drops duplicates, so two pictures sharing a cell would leave fewer than five
        // members.
        std::set<std::pair<int, int>> cells;
        // Counts the non-zero entries of the whole table. Five entries, together with each of 1 to
        // 5 being found below, mean that no picture is there twice and no other value is on the
        // board.
        int entries = 0;
        for (int c = 0; c < TBoard::TableSize; ++c)
            for (int r = 0; r < TBoard::TableSize; ++r)
                entries += TfOne::Board.At(c, r) != 0;
        ASSERT_EQ(entries, 5);
        for (int k = 1; k <= 5; ++k) {
            const QPoint cell = CellOf(k);
            ASSERT_GE(cell.x(), 1) << "never in the Y-number column";
            ASSERT_LE(cell.x(), 5);
            ASSERT_GE(cell.y(), 0);
            ASSERT_LE(cell.y(), 4) << "never in the X-number row";
            cells.insert({cell.x(), cell.y()});
        }
        ASSERT_EQ(cells.size(), 5u);
    }
}

TEST_F(CoordinatesExercise, DrawsEachPictureOnItsCellsTopLeftGridCorner) {
    ASSERT_EQ(FHost.Pictures.Count(), 9);
    const QImage& board = FForm->Image->Picture();
    for (int k = 1; k <= 5; ++k) {
        const QImage& picture = FHost.Pictures.Image(k - 1);
        // Cells are 33 pixels apart and the compared picture area is 32 by 32. A picture in cell
        // (2, 3), for example, has its corner at pixel (66, 99).
        const QPoint corner = CellOf(k) * 33;
        int compared = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(picture.pixel(x, y)) == 255) {
                    ASSERT_EQ(board.pixel(corner + QPoint(x, y)), picture.pixel(x, y))
                        << "picture " << k << " at " << x << ", " << y;
                    ++compared;
                }
        // Without this a picture with hardly any opaque pixels would pass with next to nothing
        // compared.
        EXPECT_GT(compared, 100);
    }
}

TEST_F(CoordinatesExercise, AllAnswersRightColoursEveryRowGreenAndPraises) {
    AnswerAllRight();
    Check();
    ExpectEveryRowRightAndPraised(Praise);
}

TEST_F(CoordinatesExercise, WrongAnswersColourTheirRowsRedAndAreCounted) {
    AnswerAllRight();
    // The remainder keeps the wrong value between 1 and 5 and never gives the right one back: 3
    // becomes 4, and 5 becomes 1.
    Answer(1, QString::number(X(2)), QString::number(Y(2) % 5 + 1)); // right X, wrong Y
    // Zero is wrong on any deal, since no picture lies in column 0.
    Answer(3, "0", "0");                                             // left at zero
    Check();
    EXPECT_EQ(RowColour(0), Green);
    EXPECT_EQ(RowColour(1), Red);
    EXPECT_EQ(RowColour(2), Green);
    EXPECT_EQ(RowColour(3), Red);
    EXPECT_EQ(RowColour(4), Green);
    ASSERT_EQ(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Outcomes[0].WrongRows, 2);
    EXPECT_TRUE(FMessages.isEmpty());
}

// The task's line goes with the first key that types an answer, not with one that only moves;
// after a check with errors the next step is told, after a faultless one nothing more.
TEST_F(CoordinatesExercise, TheTaskGoesAtTheFirstAnswerTypedAndErrorsBringTheNextStep) {
    // The task may come up only after events have been handled, so the test waits for it before
    // showing that Enter leaves it there.
    ASSERT_TRUE(ProcessEventsUntil([&] { return FHost.TaskUp; }));
    QTest::keyClick(FForm->GridInput, Qt::Key_Return);
    EXPECT_TRUE(FHost.TaskUp);
    // Sent to whichever widget has the focus, because the Enter before it may have put an editor
    // in the grid's place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    EXPECT_FALSE(FHost.TaskUp);
    // At most one answer has been typed, so the other rows still hold X = 0 and the check is bound
    // to find errors.
    Check();
    ASSERT_EQ(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Tasks.back(), QStringLiteral("Исправь строчки с крестиком."));
    EXPECT_TRUE(FHost.TaskUp);
    // Emptied so that a task told after the faultless check could not be mistaken for an earlier
    // one.
    FHost.Tasks.clear();
    AnswerAllRight();
    Check();
    EXPECT_EQ(FHost.Outcomes.back().WrongRows, 0);
    EXPECT_TRUE(FHost.Tasks.empty());
}

// The contrast ratio of two colours as the accessibility guidelines measure it.
double Contrast(QColor a, QColor b) {
    // Relative luminance: each channel is first brought from its sRGB encoding to linear light,
    // then weighted by how bright the eye finds it. Black gives 0 and white gives 1.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and black with white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// While the outcome's balloon holds the window disabled, the child reads the checked digits:
// on a wrong row their ink keeps a readable contrast against the red, where the disabled grey
// had 2.15 : 1.
TEST_F(CoordinatesExercise, CheckedDigitsStayReadableWhileTheWindowWaitsForTheBalloon) {
    AnswerAllRight();
    // 8 lies beyond the last picture column, so this row is wrong on any deal.
    Answer(1, "8", "8");
    Check();
    // The contrast is measured against Red, so the numbers would mean nothing if the row had
    // another background.
    ASSERT_EQ(RowColour(1), Red);
    // Disabling the form disables the grid inside it, which gives the look the child sees behind
    // the balloon. The picture has to be taken before the form is enabled again.
    FForm->setEnabled(false);
    const QImage shown = FForm->GridInput->grab().toImage();
    FForm->setEnabled(true);
    for (const int column : {0, 1}) {
        const QRect cell = FForm->GridInput->CellRect(column, 1);
        // 1 is the lowest ratio there is. The best pixel is taken because smoothed glyph edges
        // blend into the background, and only the core of a stroke shows the true ink colour.
        double best = 1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                best = std::max(best, Contrast(shown.pixelColor(x, y), Red));
        // 4.5 : 1 is the guidelines' minimum for text of normal size.
        EXPECT_GE(best, 4.5) << "column " << column;
    }
}

TEST_F(CoordinatesExercise, SwappedAnswersAreWrongUnlessXEqualsY) {
    for (int round = 0; round < 30; ++round) {
        Click(FForm->btnRestart);
        // Check does not clear the outcomes, so those of earlier rounds must go for the count of
        // one below to hold.
        FHost.Outcomes.clear();
        for (int k = 1; k <= 5; ++k)
            Answer(k - 1, QString::number(Y(k)), QString::number(X(k)));
        Check();
        int expectedWrong = 0;
        for (int k = 1; k <= 5; ++k) {
            // A picture at (3, 3) survives the swap and stays green, while one at (2, 4) is
            // answered as (4, 2) and turns red. The expected count is therefore worked out anew
            // for each deal.
            const bool same = X(k) == Y(k);
            expectedWrong += !same;
            ASSERT_EQ(RowColour(k - 1), same ? Green : Red) << "picture " << k;
        }
        ASSERT_EQ(FHost.Outcomes.size(), 1u);
        ASSERT_EQ(FHost.Outcomes[0].WrongRows, expectedWrong);
    }
}

TEST_F(CoordinatesExercise, AcceptsAnswersWrittenAsThePlatformReadsNumbers) {
    AnswerAllRight();
    // A leading space and a plus sign are accepted, whereas a trailing space, as in "3 ", stops
    // the check with the message.
    Answer(0, " " + QString::number(X(1)), "+" + QString::number(Y(1)));
    // Both prefixes mark hexadecimal. A single digit has the same value in either base, so "$4" is
    // still the answer 4.
    Answer(1, "$" + QString::number(X(2)), "0x" + QString::number(Y(2)));
    Check();
    EXPECT_EQ(RowColour(0), Green);
    EXPECT_EQ(RowColour(1), Green);
    EXPECT_EQ(FHost.Outcomes.at(0).WrongRows, 0);
}

TEST_F(CoordinatesExercise, LettersInTheYOfAWrongXAreNeverReadSoTheRowIsJustRed) {
    AnswerAllRight();
    // The X is made wrong but stays a number, which settles the row before its Y is looked at.
    // With a right X the same "abc" would stop the check with the message.
    Answer(2, QString::number(X(3) % 5 + 1), "abc");
    Check();
    EXPECT_TRUE(FMessages.isEmpty());
    EXPECT_EQ(RowColour(2), Red);
    ASSERT_EQ(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Outcomes[0].WrongRows, 1);
}

// The first part of the parameter says whether the text goes into X or Y, the second is the text
// itself.
class CoordinatesNotANumber : public CoordinatesExercise,
                              public ::testing::WithParamInterface<std::pair<bool, QString>> {};

// Rows before keep their new colours, the row being checked is red, later rows keep the
// colours they had, and no outcome is announced.
TEST_P(CoordinatesNotANumber, StopsTheCheckWithTheErrorMessage) {
    const auto [inX, text] = GetParam();
    // Gives every row a known colour, so that white on the last two rows afterwards shows the
    // check never reached them.
    for (int row = 0; row < 5; ++row) {
        FForm->GridInput->SetCellColor(0, row, White);
        FForm->GridInput->SetCellColor(1, row, White);
    }
    AnswerAllRight();
    // The other coordinate is kept right. This matters most for a text in Y, which is read only
    // when X is right.
    if (inX)
        Answer(2, text, QString::number(Y(3)));
    else
        Answer(2, QString::number(X(3)), text);
    Check();
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_EQ(FMessages[0], QStringLiteral("Заполни все поля целыми числами - координатами."));
    EXPECT_TRUE(FHost.Outcomes.empty());
    EXPECT_EQ(RowColour(0), Green);
    EXPECT_EQ(RowColour(1), Green);
    EXPECT_EQ(RowColour(2), Red);
    EXPECT_EQ(RowColour(3), White);
    EXPECT_EQ(RowColour(4), White);
    // The cell that stopped the check has the focus, for the child to mend.
    EXPECT_EQ(FForm->focusWidget(), FForm->GridInput);
    EXPECT_EQ(FForm->GridInput->FocusedColumn(), inX ? 0 : 1);
    EXPECT_EQ(FForm->GridInput->FocusedRow(), 2);
}

// Besides empty cells and letters, "2.0" is refused although its value is whole, and so is "3 "
// for the space after the digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, CoordinatesNotANumber,
    ::testing::Values(std::pair{true, QString("")}, std::pair{true, QString("два")},
                      std::pair{true, QString("2.0")}, std::pair{false, QString("abc")},
                      std::pair{false, QString("")}, std::pair{false, QString("3 ")}));

// The focus goes to the first cell that is not a whole number, even one the check never
// read, since the message asks for every cell to hold one.
TEST_F(CoordinatesExercise, AfterTheMessageTheFirstCellThatIsNoNumberHasTheFocus) {
    AnswerAllRight();
    // The wrong X turns this row red without its "abc" being read, so the check goes on and stops
    // only at the empty Y of row 3. The focus must still go back to this earlier cell.
    Answer(1, QString::number(X(2) % 5 + 1), "abc");
    Answer(3, QString::number(X(4)), "");
    // Takes the focus away from the grid, so that finding it there afterwards proves the message
    // brought it back.
    FForm->btnCheckErrors->setFocus();
    Check();
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_EQ(FForm->focusWidget(), FForm->GridInput);
    EXPECT_EQ(FForm->GridInput->FocusedColumn(), 1);
    EXPECT_EQ(FForm->GridInput->FocusedRow(), 1);
}

TEST_F(CoordinatesExercise, ClickingACellTurnsItWhiteAgainAndBothCellsTheMark) {
    AnswerAllRight();
    Answer(0, "0", "0");
    Check();
    ASSERT_EQ(RowColour(0), Red);
    // Only the clicked cell loses its colour. The cross belongs to the row and stays as long as
    // the other cell is still red.
    Click(FForm->GridInput, FForm->GridInput->CellRect(1, 0).center());
    EXPECT_EQ(FForm->GridInput->CellColor(1, 0), White);
    EXPECT_EQ(FForm->GridInput->CellColor(0, 0), Red);
    EXPECT_EQ(FForm->GridInput->RowMark(0), TCheckMark::Cross) << "the X cell still says it";
    EXPECT_EQ(FForm->GridInput->CellColor(1, 1), Green);
    Click(FForm->GridInput, FForm->GridInput->CellRect(0, 0).center());
    EXPECT_EQ(RowColour(0), White);
}

// Through the keyboard as with the mouse: Enter, a new number, Enter.
TEST_F(CoordinatesExercise, ChangingACheckedAnswerTurnsItsRowWhiteAndKeepingItDoesNot) {
    AnswerAllRight();
    Check();
    TGridView* grid = FForm->GridInput;
    grid->setFocus();
    grid->SetFocusedCell(1, 1);
    // The keys go to the grid, which opens its editor for them; Enter then has to go to that
    // editor to finish the entry.
    QTest::keyClicks(grid, QString::number(Y(2)));
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    EXPECT_EQ(RowColour(1), Green) << "the same answer typed again";
    grid->SetFocusedCell(0, 3);
    // Always a different number from the right one, so the entry really changes and the old
    // verdict no longer fits the row.
    QTest::keyClicks(grid, QString::number(X(4) % 5 + 1));
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    EXPECT_EQ(RowColour(3), White);
    EXPECT_EQ(RowColour(2), Green);
    EXPECT_EQ(RowColour(4), Green);
}

// Nothing but the first answer cell has the focus: a first key is an answer, never a press of
// "Заново".
TEST_F(CoordinatesExercise, OpensWithTheFocusInTheFirstAnswerCellSoTheFirstKeyIsAnAnswer) {
    ASSERT_EQ(QApplication::focusWidget(), FForm->GridInput);
    EXPECT_EQ(FForm->GridInput->FocusedColumn(), 0);
    EXPECT_EQ(FForm->GridInput->FocusedRow(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FForm->GridInput->Cell(0, 0), "3");
    // Held by value: QImage shares its data until one side is changed, so this copy keeps the old
    // board even if the window draws a new one.
    const QImage board = FForm->Image->Picture();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(FForm->Image->Picture(), board) << "Space dealt no new board";
}

TEST_F(CoordinatesExercise, EnterGoesFromXToYAndFromYToTheNextRowsX) {
    TGridView* grid = FForm->GridInput;
    grid->setFocus();
    grid->SetFocusedCell(0, 0);
    const auto typeAnswer = [grid](const char* text) {
        QTest::keyClicks(grid, text);
        // A failed ASSERT inside the lambda leaves only the lambda, not the test, but it does
        // prevent the use of an editor that is not open.
        ASSERT_TRUE(grid->IsEditing());
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
    };
    typeAnswer("3");
    EXPECT_EQ(grid->FocusedColumn(), 1);
    EXPECT_EQ(grid->FocusedRow(), 0);
    typeAnswer("4");
    EXPECT_EQ(grid->FocusedColumn(), 0);
    EXPECT_EQ(grid->FocusedRow(), 1);
    EXPECT_EQ(grid->Cell(0, 0), "3");
    EXPECT_EQ(grid->Cell(1, 0), "4");
    // Past the last row the focus stays where it is.
    grid->SetFocusedCell(1, 4);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->FocusedColumn(), 1);
    EXPECT_EQ(grid->FocusedRow(), 4);
}

// Tab goes round the buttons and the grid, leaving the grid even from an open editor with what
// was typed kept, and coming back to the cell the child left.
TEST_F(CoordinatesExercise, TabLeavesTheGridToTheButtonsAndComesBack) {
    TGridView* grid = FForm->GridInput;
    grid->setFocus();
    grid->SetFocusedCell(1, 2);
    // Each press goes to the widget that has the focus at that moment, which is the open editor
    // while an answer is being typed, and the widget focused afterwards is returned.
    const auto tab = [](Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    QTest::keyClicks(grid, "4");
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(tab(), FForm->btnRestart);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->Cell(1, 2), "4");
    EXPECT_EQ(tab(), FForm->btnCheckErrors);
    EXPECT_EQ(tab(), FForm->btnTask);
    EXPECT_EQ(tab(), grid);
    EXPECT_EQ(grid->FocusedColumn(), 1);
    EXPECT_EQ(grid->FocusedRow(), 2);
    EXPECT_EQ(tab(Qt::ShiftModifier), FForm->btnTask);
    EXPECT_EQ(tab(Qt::ShiftModifier), FForm->btnCheckErrors);
    EXPECT_EQ(tab(Qt::ShiftModifier), FForm->btnRestart);
    // The key is sent straight to the grid although "Заново" has the focus. The editor it opens
    // takes the focus over, which is why the next Shift+Tab leads to btnTask and not to the grid.
    QTest::keyClicks(grid, "5");
    EXPECT_EQ(tab(Qt::ShiftModifier), FForm->btnTask);
    EXPECT_EQ(grid->Cell(1, 2), "5");
}

// Alt and a Cyrillic letter, as a Russian keyboard sends it.
void AltLetter(QWidget* widget, const QString& letter) {
    // Qt's key codes for letters are the Unicode values of the capitals, so the letter must be
    // given in upper case and must not be empty.
    const auto key = static_cast<Qt::Key>(letter.at(0).unicode());
    QTest::sendKeyEvent(QTest::Press, widget, key, letter, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, letter, Qt::AltModifier);
}

// Alt and the underlined letter press "Проверка" and "Заново", also while typing an answer.
TEST_F(CoordinatesExercise, CheckAndRestartHaveTheirShortcutsOnThem) {
    EXPECT_EQ(FForm->btnCheckErrors->text(), QStringLiteral("&Проверка"));
    EXPECT_EQ(FForm->btnRestart->text(), QStringLiteral("&Заново"));
    TGridView* grid = FForm->GridInput;
    grid->setFocus();
    AnswerAllRight();
    grid->SetFocusedCell(0, 0);
    QTest::keyClicks(grid, "0"); // no picture is ever in column 0
    ASSERT_TRUE(grid->IsEditing());
    AltLetter(grid->Editor(), QStringLiteral("П"));
    // The shortcut may take effect only after further events, so the outcome is waited for rather
    // than read at once.
    QTRY_COMPARE(FHost.Outcomes.size(), 1u);
    EXPECT_EQ(FHost.Outcomes[0].WrongRows, 1) << "what was typed is checked";
    EXPECT_EQ(RowColour(0), Red);
    QTest::keyClicks(grid, "7");
    ASSERT_TRUE(grid->IsEditing());
    AltLetter(QApplication::focusWidget(), QStringLiteral("З"));
    // This cell held the right Y of picture 5, so its going back to 0 is the sign to wait for that
    // the restart has been carried out.
    QTRY_COMPARE(grid->Cell(1, 4), QStringLiteral("0"));
    EXPECT_EQ(grid->Cell(0, 0), "0");
    EXPECT_EQ(RowColour(0), White);
}

TEST_F(CoordinatesExercise, RestartAfterACheckDealsANewBoardAndClearsTheAnswers) {
    AnswerAllRight();
    Answer(4, "0", "0");
    Check();
    // A copy of the old board, not a reference, since the window's own picture is replaced by the
    // restart.
    QImage before = FForm->Image->Picture();
    bool changed = false;
    // A new deal can by chance equal the old one, so up to five restarts are allowed before an
    // unchanged board counts as a failure.
    for (int round = 0; round < 5 && !changed; ++round) {
        Click(FForm->btnRestart);
        changed = FForm->Image->Picture() != before;
    }
    EXPECT_TRUE(changed);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(FForm->GridInput->Cell(0, row), "0");
        EXPECT_EQ(FForm->GridInput->Cell(1, row), "0");
        EXPECT_EQ(RowColour(row), White);
    }
}

TEST_F(CoordinatesExercise, ClosingDestroysTheWindowAfterItsCloseHandlingAndTellsTheHost) {
    // A QPointer turns null when its object is destroyed, so the window's end can be seen without
    // touching freed memory.
    QPointer<TfOne> form = FForm;
    FForm->close();
    EXPECT_FALSE(form.isNull()) << "still alive while its close handling runs";
    EXPECT_EQ(FHost.Closes, 1);
    // Deferred deletion waits for an event loop, which the test does not run here, so the pending
    // delete events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

} // namespace
