// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TModalScope.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window that counts the left clicks it takes.
class TClickWindow : public QWidget {
public:
    explicit TClickWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window)
        : QWidget(parent, flags) {
        resize(100, 100);
    }
    int Clicks = 0;

protected:
    // QWidget drops mouse events while it is disabled, so the count grows only when the window
    // really takes input.
    void mousePressEvent(QMouseEvent*) override { ++Clicks; }
};

// The application as the game has it: a shown exercise window with a box parented to it, the
// frog's stage marked usable, a hidden window and one its owner disabled.
class ModalScope : public ::testing::Test {
protected:
    // Disabled is switched off here, before a test opens a scope, so its state comes from its
    // owner and not from a scope.
    void SetUp() override {
        Exercise.show();
        Stage.show();
        SetUsableUnderModal(&Stage);
        Disabled.show();
        Disabled.setEnabled(false);
        Hidden.hide();
    }
    void Click(QWidget& window) { QTest::mouseClick(&window, Qt::LeftButton, {}, {10, 10}); }

    TClickWindow Exercise;
    TClickWindow Stage{nullptr, Qt::Tool | Qt::FramelessWindowHint};
    TClickWindow Disabled;
    TClickWindow Hidden;
};

TEST_F(ModalScope, DisablesOnlyTheOtherShownWindowsAndGivesEachItsStateBack) {
    // Qt passes a disable on to child widgets, and box is a child of Exercise. A child window,
    // unlike a plain child widget, can still be enabled while its parent is disabled.
    TClickWindow box(&Exercise, Qt::Dialog);
    QPushButton* inBox = new QPushButton(&box);
    box.show();
    {
        // The inner braces end the scope, so the checks after them see the restored states.
        TModalScope scope(&box);
        EXPECT_FALSE(Exercise.isEnabled());
        EXPECT_TRUE(box.isEnabled()) << "parented to a disabled window, the modal one is usable";
        EXPECT_TRUE(inBox->isEnabled());
        EXPECT_TRUE(Stage.isEnabled());
        EXPECT_TRUE(Hidden.isEnabled()) << "only windows on screen are disabled";
        Click(Exercise);
        Click(Stage);
        Click(box);
        EXPECT_EQ(Exercise.Clicks, 0);
        EXPECT_EQ(Stage.Clicks, 1);
        EXPECT_EQ(box.Clicks, 1);
    }
    EXPECT_TRUE(Exercise.isEnabled());
    EXPECT_FALSE(Disabled.isEnabled()) << "a window its owner disabled stays disabled";
    Click(Exercise);
    EXPECT_EQ(Exercise.Clicks, 1);
}

TEST_F(ModalScope, NestedScopesDisableTheOuterModalAndUnwindInOrder) {
    TClickWindow first(&Exercise, Qt::Dialog);
    first.show();
    // Held by pointer so that the test can end the outer scope by hand, after the inner one and
    // while both boxes still exist.
    auto outer = std::make_unique<TModalScope>(&first);
    // A second box opened over the first, parented to the disabled exercise.
    TClickWindow second(&Exercise, Qt::Dialog);
    second.show();
    EXPECT_TRUE(second.isEnabled()) << "a window shown during a scope is usable";
    {
        TModalScope inner(&second);
        EXPECT_TRUE(second.isEnabled());
        EXPECT_FALSE(first.isEnabled());
        EXPECT_FALSE(Exercise.isEnabled());
    }
    // Only what the inner scope disabled comes back. Exercise was already disabled by the outer
    // scope and must stay so until that one ends.
    EXPECT_TRUE(first.isEnabled());
    EXPECT_FALSE(Exercise.isEnabled());
    outer.reset();
    EXPECT_TRUE(Exercise.isEnabled());
    EXPECT_TRUE(second.isEnabled());
}

TEST_F(ModalScope, AWindowMarkedUsableDuringAScopeGetsItsInputBack) {
    TClickWindow box;
    box.show();
    TClickWindow balloon(&Exercise, Qt::Tool);
    balloon.show();
    // The balloon is on screen and not yet marked, so the scope disables it. The later mark has to
    // enable it at once, with the scope still open.
    TModalScope scope(&box);
    EXPECT_FALSE(balloon.isEnabled());
    SetUsableUnderModal(&balloon);
    EXPECT_TRUE(balloon.isEnabled());
    Click(balloon);
    EXPECT_EQ(balloon.Clicks, 1);
}

TEST_F(ModalScope, ExecModalRunsTheBoxWithoutQtModalityAndReturnsItsResult) {
    QMessageBox box(QMessageBox::Critical, "Ошибка", "text", QMessageBox::Ok, &Exercise);
    // Set beforehand so that the NonModal check in the callback proves ExecModal changes the
    // modality.
    box.setWindowModality(Qt::ApplicationModal);
    bool checked = false;
    // ExecModal returns only when the box ends, so the checks run from a timer that fires inside
    // its event loop.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_EQ(box.windowModality(), Qt::NonModal);
        EXPECT_TRUE(box.isVisible());
        Click(Exercise);
        Click(Stage);
        // A second box while the first is open runs and ends on its own.
        QMessageBox second(QMessageBox::Information, "Dirura", "more", QMessageBox::Ok, &Exercise);
        // Queued before second is run, this fires in the inner event loop, where box must be
        // disabled like the other windows.
        QTimer::singleShot(0, [&] {
            EXPECT_FALSE(box.isEnabled());
            second.button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(ExecModal(second), QMessageBox::Ok);
        EXPECT_TRUE(box.isEnabled());
        EXPECT_FALSE(Exercise.isEnabled());
        // Shows after the run that the callback got past its nested ExecModal.
        checked = true;
        // Ends the outer run; without this click ExecModal(box) would keep waiting.
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ExecModal(box), QMessageBox::Ok);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(Exercise.Clicks, 0);
    EXPECT_EQ(Stage.Clicks, 1);
    EXPECT_TRUE(Exercise.isEnabled());
}

TEST_F(ModalScope, ExecModalEndsWhenTheDialogIsDestroyed) {
    auto* box = new QDialog(&Exercise);
    // The dialog dies while ExecModal still holds a reference to it, so Rejected cannot be read
    // from the dialog afterwards.
    QTimer::singleShot(0, [box] { delete box; });
    EXPECT_EQ(ExecModal(*box), QDialog::Rejected);
    EXPECT_TRUE(Exercise.isEnabled());
}

} // namespace
