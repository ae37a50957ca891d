// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TSpokenCaptions.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three buttons in a window; what the captions say is recorded.
class SpokenCaptions : public ::testing::Test {
protected:
    void SetUp() override {
        // Away from the pointer, which would otherwise enter the first button on its own.
        FWindow.setGeometry(300, 300, 300, 100);
        // The tests send their own enter and leave events, so a real one from the pointer would
        // add a caption nobody expects.
        QCursor::setPos(0, 0);
        FRestart->setGeometry(0, 0, 90, 30);
        FCheck->setGeometry(100, 0, 90, 30);
        FTask->setGeometry(200, 0, 30, 30);
        // This button shows just a question mark, so what is said for it has to come from the
        // accessible name.
        FTask->setAccessibleName(QStringLiteral("Задание"));
        for (QPushButton* button : {FRestart, FCheck, FTask})
            FCaptions.Watch(button);
        FWindow.show();
    }
    // The event goes straight to the control, so the rest is counted from a known moment and the
    // pointer itself stays where it is.
    static void Enter(QWidget* control) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(control, &event);
    }
    static void Leave(QWidget* control) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(control, &event);
    }
    // Sends the event without moving the real focus, so one button can receive it again and again
    // with different reasons.
    static void Focus(QWidget* control, Qt::FocusReason reason) {
        QFocusEvent event(QEvent::FocusIn, reason);
        QApplication::sendEvent(control, &event);
    }
    // Long enough for a rest to have been noticed.
    static void Rest() { QTest::qWait(TSpokenCaptions::RestMs + 150); }

    QWidget FWindow;
    QPushButton* FRestart = new QPushButton(QStringLiteral("&Заново"), &FWindow);
    QPushButton* FCheck = new QPushButton(QStringLiteral("&Проверка"), &FWindow);
    QPushButton* FTask = new QPushButton(QStringLiteral("?"), &FWindow);
    QStringList FSaid;
    // Declared last and so destroyed first, while the list its callback writes to and the buttons
    // it watches still exist.
    TSpokenCaptions FCaptions{[this](const QString& caption) { FSaid << caption; }, nullptr};
};

TEST(SpokenCaption, IsTheTextWithoutItsShortcutOrTheNameWhenTheTextHasNoLetter) {
    struct Case {
        QString Text, Name, Expected;
    };
    // A single "&" marks the shortcut and is dropped, while "&&" stands for one real ampersand.
    // "Выход" has letters, so its accessible name is passed over; "?" has none, so the name is
    // taken.
    const Case cases[] = {
        {"&Заново", "", "Заново"},
        {"Выход", "Кнопка выхода", "Выход"},
        {"Кот && пёс", "", "Кот & пёс"},
        {"?", "Задание", "Задание"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        QPushButton button(c.Text);
        button.setAccessibleName(c.Name);
        EXPECT_EQ(TSpokenCaptions::CaptionOf(button), c.Expected) << c.Text.toStdString();
    }
}

TEST_F(SpokenCaptions, APointerRestingOnAButtonSaysItOnceAndOnlyTheLastOneRestedOn) {
    Enter(FRestart);
    QTest::qWait(TSpokenCaptions::RestMs / 3);
    EXPECT_TRUE(FSaid.isEmpty()) << "not before the rest";
    Leave(FRestart);
    // Moving on must drop the first button's unfinished rest. Otherwise the list below would hold
    // two captions instead of one.
    Enter(FCheck);
    Rest();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Проверка")});
    // A second full rest without a new enter event must add nothing.
    Rest();
    EXPECT_EQ(FSaid.size(), 1) << "once per rest";
    Leave(FCheck);
    Enter(FTask);
    Rest();
    EXPECT_EQ(FSaid.last(), QStringLiteral("Задание"));
}

TEST_F(SpokenCaptions, APointerThatLeavesBeforeItsRestOrADisabledButtonSaysNothing) {
    Enter(FRestart);
    Leave(FRestart);
    FCheck->setEnabled(false);
    Enter(FCheck);
    // One wait serves both halves. Without it the list would be empty simply because no rest had
    // had time to end.
    Rest();
    EXPECT_TRUE(FSaid.isEmpty()) << FSaid.join(',').toStdString();
}

TEST_F(SpokenCaptions, TheKeyboardsFocusSaysTheButtonAClickOrTheWindowComingBackDoesNot) {
    struct Case {
        Qt::FocusReason Reason;
        bool Said;
    };
    const Case cases[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true},
        {Qt::ShortcutFocusReason, true},      {Qt::MouseFocusReason, false},
        {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false},
    };
    for (const Case& c : cases) {
        FSaid.clear();
        // There is no wait after this: a caption said for the focus is expected at once, unlike
        // one said for the pointer.
        Focus(FCheck, c.Reason);
        // The comparison holds for exactly one caption, so saying it twice would fail the cases
        // that expect it.
        EXPECT_EQ(FSaid == QStringList{QStringLiteral("Проверка")}, c.Said) << c.Reason;
    }
}

} // namespace
