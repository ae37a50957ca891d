// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseFixture.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "app/TfOne.h"
#include "app/TfTwo.h"
#include "widgets/TGridView.h"

#include <QAbstractButton>
#include <QAccessible>

namespace {

// The exercise forms are opened and read through Qt's accessibility interfaces, the way a screen
// reader sees them. Cells gathers the names, roles and states below a widget, while NameAt asks
// for the cell at a point on the screen. The tests click pictures or fill in the grid first and
// then compare the Russian names, including the verdict a check adds.
struct TItem {
    QString Name;
    QAccessible::Role Role;
    QAccessible::State State;
};

// Qt keeps and owns the interface, so callers do not delete it. A null is recorded as a failure
// and still returned.
QAccessibleInterface* Interface(QWidget* widget) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(found, nullptr) << widget->objectName().toStdString();
    return found;
}

// The cells a screen reader finds under a widget, in its order.
std::vector<TItem> Cells(QWidget* widget) {
    std::vector<TItem> items;
    QAccessibleInterface* parent = Interface(widget);
    for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // Children with a QObject behind them are widgets and not cells, so they are left out.
        // They still count in i, which is why indexOfChild is compared with i and not with the
        // number of items.
        if (child == nullptr || child->object() != nullptr)
            continue;
        EXPECT_EQ(child->parent(), parent);
        EXPECT_EQ(parent->indexOfChild(child), i);
        items.push_back({child->text(QAccessible::Name), child->role(), child->state()});
    }
    return items;
}

// The cell a screen reader finds under the centre of a widget's cell of 33 pixels.
QString NameAt(QWidget* widget, QPoint cell) {
    // childAt expects screen coordinates. Cell (2, 1) has its centre at (82, 49) within the
    // widget.
    const QPoint centre = widget->mapToGlobal(cell * 33 + QPoint(16, 16));
    QAccessibleInterface* child = Interface(widget)->childAt(centre.x(), centre.y());
    return child != nullptr ? child->text(QAccessible::Name) : QString();
}

using AccessibleNames = ExerciseFixture;

TEST_F(AccessibleNames, TheStripNamesItsPicturesInRussianAndMarksTheChosenOne) {
    // The chosen picture is static and outlives a form, so it is reset before this one opens.
    TfTwo::CurrentPicture = 0;
    auto* form = Open<TfTwo>(3);
    // y is 82, inside the third row, so index 2 is the one expected to be selected.
    Click(form->ImageR, {16, 33 * 2 + 16});
    EXPECT_EQ(Interface(form->ImageR)->role(), QAccessible::List);
    const QStringList expected = {"сердце", "часы",    "якорь",     "звезда",    "дискета",
                                  "замок",  "конверт", "календарь", "шестерёнка"};
    const auto items = Cells(form->ImageR);
    ASSERT_EQ(items.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(items[i].Name, expected[i]);
        EXPECT_EQ(items[i].Role, QAccessible::ListItem);
        EXPECT_EQ(items[i].State.selected, i == 2) << i;
    }
    EXPECT_EQ(NameAt(form->ImageR, {0, 8}), QStringLiteral("шестерёнка"));
}

TEST_F(AccessibleNames, TheBoardNamesEachCellByItsCoordinatesAndItsPicture) {
    auto* form = Open<TfTwo>(1);
    Click(form->ImageR, {16, 33 * 2 + 16});
    // Y grows upwards while rows count from the top: on the board of five, Y 4 is row 5 - 4 = 1.
    // The click puts the third picture, chosen just before, at X 2, Y 4.
    Click(form->Image, {33 * 2 + 16, 33 * (5 - 4) + 16});
    EXPECT_EQ(Interface(form->Image)->role(), QAccessible::Table);
    const auto items = Cells(form->Image);
    ASSERT_EQ(items.size(), 25u);
    int empty = 0;
    for (const TItem& item : items)
        empty += item.Name.endsWith(QStringLiteral(": пусто")) ? 1 : 0;
    EXPECT_EQ(empty, 24);
    // Row by row from the top, as the board reads.
    EXPECT_EQ(items.front().Name, QStringLiteral("X 1, Y 5: пусто"));
    EXPECT_EQ(items.back().Name, QStringLiteral("X 5, Y 1: пусто"));
    EXPECT_EQ(NameAt(form->Image, {2, 1}), QStringLiteral("X 2, Y 4: якорь"));
    // A check's verdict is said with the picture it stands beside.
    const std::pair<int, int> pair(form->GridInput->Cell(0, 2).toInt(),
                                   form->GridInput->Cell(1, 2).toInt());
    // The pair was read from the third row of the grid, which belongs to the third picture. The
    // placement at 2, 4 is right only if that row says the same, so the test works out which
    // verdict to expect.
    Click(form->btnCheckErrors);
    EXPECT_EQ(NameAt(form->Image, {2, 1}), pair == std::pair(2, 4)
                                               ? QStringLiteral("X 2, Y 4: якорь, верно")
                                               : QStringLiteral("X 2, Y 4: якорь, неверно"));
    // The number column and row are no cells of the board.
    EXPECT_EQ(NameAt(form->Image, {0, 1}), QString());
    EXPECT_EQ(NameAt(form->Image, {2, 5}), QString());
}

TEST_F(AccessibleNames, TheCoordinatesBoardNamesEveryPictureOnceAtItsPlace) {
    auto* form = Open<TfOne>(2);
    QStringList named;
    for (const TItem& item : Cells(form->Image))
        if (!item.Name.endsWith(QStringLiteral(": пусто")))
            named << item.Name;
    ASSERT_EQ(named.size(), 7);
    for (int c = 1; c <= 7; ++c) {
        for (int r = 0; r <= 6; ++r) {
            // The table holds picture numbers from 1, while the strip's children count from 0,
            // hence k - 1. Row 0 is the top one and reads as Y 7, row 6 as Y 1.
            const int k = TfOne::Board.At(c, r);
            if (k <= 0)
                continue;
            const QString picture = Interface(form->ImageR)->child(k - 1)->text(QAccessible::Name);
            EXPECT_TRUE(named.contains(QStringLiteral("X %1, Y %2: ").arg(c).arg(7 - r) + picture))
                << named.join(" | ").toStdString();
        }
    }
}

TEST_F(AccessibleNames, TheGridNamesItsCellsByColumnRowTextAndVerdictAndFollowsTheFocus) {
    auto* form = Open<TfOne>(1);
    form->GridInput->SetCell(1, 2, QStringLiteral("4"));
    form->GridInput->setFocus();
    form->GridInput->SetFocusedCell(1, 2);
    const auto items = Cells(form->GridInput);
    // Five rows of two columns, listed row by row: column 1 of row 2 is item 2 x 2 + 1 = 5. The
    // spoken row number starts at 1, so that item is in row 3.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].Name, QStringLiteral("X, строка 1: 0"));
    EXPECT_EQ(items[5].Name, QStringLiteral("Y, строка 3: 4"));
    QAccessibleInterface* focused = Interface(form->GridInput)->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Y, строка 3: 4"));
    EXPECT_TRUE(focused->state().focused);
    // A check's verdict is said with each cell of its row; no row is right with a zero in it.
    Click(form->btnCheckErrors);
    EXPECT_EQ(Cells(form->GridInput)[5].Name, QStringLiteral("Y, строка 3: 4, неверно"));
}

TEST_F(AccessibleNames, EveryButtonOfTheExercisesHasItsCaptionAsName) {
    for (QWidget* form : std::initializer_list<QWidget*>{Open<TfOne>(1), Open<TfTwo>(1)})
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            const QString name = Interface(button)->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << button->objectName().toStdString();
            // An ampersand in a button's text marks its shortcut key and must not be read out.
            EXPECT_FALSE(name.contains('&')) << name.toStdString();
        }
}

} // namespace
