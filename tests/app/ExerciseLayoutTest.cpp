// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseFixture.h"
#include "ProcessEvents.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "app/TfMain.h"
#include "app/TfOne.h"
#include "app/TfTwo.h"
#include "platform/WindowsVersion.h"
#include "widgets/TGridView.h"

#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// One line of the layout table. The window sizes are client sizes: the frame is the window
// manager's, and the classic frame (3-pixel border, 19-pixel caption) accounts for the rest.
struct Layout {
    int Level;
    int Board;
    int StripHeight;
    int StripLeft;
    int GridLeft;
    QPoint LabelX;
    int BevelTop;
    int ButtonsTop;
    QSize OuterSize;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << "level " << layout.Level;
}

class ExerciseLayout : public ExerciseFixture, public ::testing::WithParamInterface<Layout> {
protected:
    void Expect(TExerciseForm* form) {
        const Layout& l = GetParam();
        EXPECT_EQ(form->Image->geometry(), QRect(8, 16, l.Board, l.Board));
        EXPECT_EQ(form->Image->Picture().size(), QSize(l.Board, l.Board));
        EXPECT_EQ(form->ImageR->geometry(), QRect(l.StripLeft, 34, 33, l.StripHeight));
        EXPECT_EQ(form->ImageR->Picture().size(), QSize(33, l.StripHeight));
        EXPECT_EQ(form->GridInput->geometry(), QRect(l.GridLeft, 16, 102, l.Board));
        EXPECT_EQ(form->GridInput->ColumnWidth(0), 49);
        EXPECT_EQ(form->GridInput->ColumnWidth(1), 49);
        EXPECT_EQ(form->lblX->pos(), l.LabelX);
        EXPECT_EQ(form->lblY->geometry(), QRect(8, 0, 14, 23));
        EXPECT_EQ(form->Bevel1->y(), l.BevelTop);
        EXPECT_EQ(form->btnRestart->geometry(), QRect(8, l.ButtonsTop, 137, 41));
        const QSize client = l.OuterSize - QSize(6, 25);
        EXPECT_EQ(form->size(), client);
        EXPECT_EQ(form->minimumSize(), client);
        EXPECT_EQ(form->maximumSize(), client);
        EXPECT_EQ(form->btnCheckErrors->geometry(),
                  QRect(client.width() - 10 - 137, l.ButtonsTop, 137, 41));
        EXPECT_EQ(form->Bevel1->geometry(), QRect(8, l.BevelTop, client.width() - 17, 2));
        // "?" sits above the strip, clear of everything else.
        EXPECT_EQ(form->btnTask->geometry(), QRect(l.StripLeft, 3, 33, 28));
        for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != form->btnTask && other->isVisibleTo(form)) {
                EXPECT_FALSE(other->geometry().intersects(form->btnTask->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
};

TEST_P(ExerciseLayout, CoordinatesWindowFollowsItsBoard) {
    auto* form = Open<TfOne>(GetParam().Level);
    Expect(form);
    EXPECT_EQ(form->GridInput->RowCount(), (GetParam().StripHeight - 1) / 33);
}

TEST_P(ExerciseLayout, PicturesWindowFollowsItsBoard) {
    auto* form = Open<TfTwo>(GetParam().Level);
    Expect(form);
    EXPECT_EQ(form->btnReset->geometry(), QRect(152, GetParam().ButtonsTop, 65, 41));
    // "Сброс" redraws the board and lays the window out again, the same way.
    Click(form->btnReset);
    Expect(form);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ExerciseLayout,
    ::testing::Values(Layout{1, 199, 166, 217, 260, {207, 195}, 220, 228, {378, 304}},
                      Layout{2, 265, 232, 283, 326, {273, 261}, 286, 294, {444, 370}},
                      Layout{3, 331, 298, 349, 392, {339, 327}, 352, 360, {510, 436}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.Level); });

TEST_F(ExerciseFixture, EachKindKeepsItsOwnBoardTable) {
    auto* one = Open<TfOne>(3);
    auto* two = Open<TfTwo>(1);
    EXPECT_EQ(TfOne::Board.PictureCount, 9);
    EXPECT_EQ(TfTwo::Board.PictureCount, 5);
    int pictures = 0;
    for (int c = 0; c <= 10; ++c)
        for (int r = 0; r <= 10; ++r)
            pictures += TfOne::Board.At(c, r) != 0;
    EXPECT_EQ(pictures, 9);
    delete one;
    delete two;
}

TEST(ExerciseHost, TheMenuOpensEachExerciseAtItsLevelAndHidesItself) {
    QTemporaryDir folder; // no background: its error is the test's to ignore
    TfMain menu({folder.path(), [](const QString&) {}, GetVersion()});
    menu.FinishCreation();
    menu.Level = 2;
    menu.show();
    QTest::mouseClick(menu.btnOne, Qt::LeftButton);
    ASSERT_NE(menu.fOne, nullptr);
    EXPECT_TRUE(menu.fOne->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(static_cast<TfOne*>(menu.fOne.data())->GridInput->RowCount(), 7);
    menu.fOne->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isVisible());
    QTest::mouseClick(menu.btnTwo, Qt::LeftButton);
    ASSERT_NE(menu.fTwo, nullptr);
    EXPECT_TRUE(menu.fTwo->isVisible());
    EXPECT_EQ(static_cast<TfTwo*>(menu.fTwo.data())->GridInput->RowCount(), 7);
}

} // namespace

namespace {

// The focusable controls met going round the focus chain once, from the one given.
QList<QWidget*> TabRing(QWidget* start) {
    QList<QWidget*> ring;
    QWidget* w = start;
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(start->window()))
            ring << w;
        w = w->nextInFocusChain();
    } while (w != start);
    return ring;
}

// The child starts where the answers go: the first answer cell, or the strip of pictures.
TEST_F(ExerciseFixture, TabOrderFollowsEachWindowsOrderAndTheFocusStartsWhereTheChildAnswers) {
    auto* one = Open<TfOne>(1);
    EXPECT_EQ(QApplication::focusWidget(), one->GridInput);
    EXPECT_EQ(TabRing(one->btnRestart), (QList<QWidget*>{one->btnRestart, one->btnCheckErrors,
                                                         one->btnTask, one->GridInput}));
    delete one;
    auto* two = Open<TfTwo>(1);
    // The picture strip and the board come first: the child plays there with the keys.
    EXPECT_EQ(QApplication::focusWidget(), two->ImageR);
    EXPECT_EQ(TabRing(two->ImageR),
              (QList<QWidget*>{two->ImageR, two->Image, two->GridInput, two->btnReset,
                               two->btnRestart, two->btnCheckErrors, two->btnTask}));
}

} // namespace

namespace {

// The task is told once the window is up and again on "?"; neither moves the focus from where
// the child answers, so the first key still goes there.
TEST_F(ExerciseFixture, EachWindowTellsItsTaskAtOpenAndOnTheQuestionMarkKeepingTheFocus) {
    auto* one = Open<TfOne>(1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !FHost.Tasks.empty(); }));
    EXPECT_EQ(FHost.Tasks, (std::vector<QString>{QStringLiteral(
                               "Найди, где стоит каждая картинка: сначала X, потом Y.")}));
    // Tab reaches it; a click does not take the focus.
    EXPECT_EQ(one->btnTask->focusPolicy(), Qt::TabFocus);
    Click(one->btnTask);
    ASSERT_EQ(FHost.Tasks.size(), 2u);
    EXPECT_EQ(FHost.Tasks[1], FHost.Tasks[0]);
    ASSERT_EQ(QApplication::focusWidget(), one->GridInput);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(one->GridInput->Cell(0, 0), QStringLiteral("3"));
    delete one;

    FHost.Tasks.clear();
    auto* two = Open<TfTwo>(1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !FHost.Tasks.empty(); }));
    EXPECT_EQ(FHost.Tasks,
              (std::vector<QString>{QStringLiteral("Поставь каждую картинку в её клетку.")}));
    EXPECT_EQ(two->btnTask->focusPolicy(), Qt::TabFocus);
    Click(two->btnTask);
    EXPECT_EQ(FHost.Tasks.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), two->ImageR);
}

} // namespace
