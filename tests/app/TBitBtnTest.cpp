// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBitBtn.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two buttons stand side by side in one window and only the first one's clicks are counted. The
// second is there for comparison, as a button that does not have the focus.
class BitBtn : public ::testing::Test {
protected:
    void SetUp() override {
        FWindow.resize(300, 100);
        FButton = new TBitBtn("Заново", &FWindow);
        FButton->setGeometry(8, 8, 137, 41);
        FOther = new TBitBtn("Проверка", &FWindow);
        FOther->setGeometry(150, 8, 137, 41);
        QObject::connect(FButton, &QPushButton::clicked, [this] { ++FClicks; });
        FWindow.show();
        // Keyboard focus belongs to the active window, so the window is made active before a test
        // gives a button the focus.
        QApplication::setActiveWindow(&FWindow);
    }

    // The buttons are children of this window and go with it, so the raw pointers below are not
    // deleted here.
    QWidget FWindow;
    TBitBtn* FButton = nullptr;
    TBitBtn* FOther = nullptr;
    int FClicks = 0;
};

TEST_F(BitBtn, EnterPressesTheFocusedButtonOnceAsSpaceDoes) {
    FButton->setFocus();
    QTest::keyClick(FButton, Qt::Key_Space);
    EXPECT_EQ(FClicks, 1);
    QTest::keyClick(FButton, Qt::Key_Return);
    EXPECT_EQ(FClicks, 2);
    QTest::keyClick(FButton, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(FClicks, 3);
    // A held key is a press without a release followed by a press whose last argument marks it as
    // auto-repeat. The pair takes the count from 3 to 4, so the repeat adds nothing.
    QTest::keyPress(FButton, Qt::Key_Return, {}, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(FButton, &repeat);
    EXPECT_EQ(FClicks, 4) << "a held key presses once";
}

// The focused button wears a dark frame two pixels wide, three pixels in from its edge, all
// the way round; the button without the focus has none.
TEST_F(BitBtn, TheFocusedButtonWearsADarkFrameAllRound) {
    FButton->setFocus();
    // Looks at the two outermost rows and columns of the inset rectangle. A grey value of 60 or
    // more counts as light, and a single light pixel is enough to say there is no frame.
    const auto framedAt = [](TBitBtn* button) {
        const QImage shot = button->grab().toImage();
        const int in = TBitBtn::FocusFrameInset;
        const QRect frame = button->rect().adjusted(in, in, -in, -in);
        int light = 0;
        for (int x = frame.left(); x <= frame.right(); ++x)
            for (int y : {frame.top(), frame.top() + 1, frame.bottom() - 1, frame.bottom()})
                light += qGray(shot.pixel(x, y)) >= 60;
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x : {frame.left(), frame.left() + 1, frame.right() - 1, frame.right()})
                light += qGray(shot.pixel(x, y)) >= 60;
        return light == 0;
    };
    EXPECT_TRUE(framedAt(FButton));
    EXPECT_FALSE(framedAt(FOther));
}

} // namespace
