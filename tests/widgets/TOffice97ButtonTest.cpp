// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TOffice97Button.h"

#include "ProcessEvents.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives TOffice97Button with Qt events and judges it by the clicks it reports and the pixels it
// paints. The Buttons fixture needs a shown, active window with the focus settled, because its
// keys go to the focus widget; each press comes back through the click callback as a tag in
// FClicks. Topic and Look grab the button into an image and count pixels near a colour with
// CountNear. Hovering is an enter event sent by hand, so it lasts until a leave event arrives.
const QColor Face(0xFF, 0xFF, 0xC0);
// Looked for in the glyph and in the frame of a hovered Office 2000 button.
const QColor Navy(0x0A, 0x24, 0x6A);

// Sized in pixels, not points, so the text measures do not depend on the screen's resolution.
QFont SmallFont(int pixels = 11, bool bold = false) {
    QFont font("MS Sans Serif");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Hover(TOffice97Button& button) {
    // The event is delivered before sendEvent returns, so a caller can grab the button right away.
    // The real pointer does not move.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&button, &enter);
}

// Pixels close to a pure colour, so that antialiased text still counts.
int CountNear(const QImage& image, const QColor& colour, const QRect& area) {
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the area, hence <=. A
    // QRect(0, y, width, 1) scans row y alone.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel must be less than 60 away: against black, (59, 59, 59) counts and (60,
            // 0, 0) does not.
            if (std::abs(c.red() - colour.red()) < 60 &&
                std::abs(c.green() - colour.green()) < 60 &&
                std::abs(c.blue() - colour.blue()) < 60)
                ++count;
        }
    return count;
}

// A window as a balloon holds it: a line edit and three buttons, each counting its clicks.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        FWindow.resize(300, 100);
        // The edit and the buttons are children of FWindow, which deletes them.
        FEdit = new QLineEdit(&FWindow);
        FEdit->setGeometry(0, 0, 100, 20);
        for (int i = 0; i < 3; ++i) {
            FButtons[i] = new TOffice97Button(&FWindow);
            FButtons[i]->setGeometry(i * 80, 40, 75, 23);
            // The tag equals the index, so FClicks lists the pressed buttons in order.
            FButtons[i]->SetTag(i);
            FButtons[i]->SetOnClick([this](QObject* sender) {
                FClicks.push_back(static_cast<TOffice97Button*>(sender)->Tag());
            });
        }
        FWindow.show();
        QApplication::setActiveWindow(&FWindow);
        FEdit->setFocus();
        // Focus arrives only once the window is active, which takes some events. Key() sends to
        // the focus widget, so it must exist before a test starts.
        ProcessEventsUntil([this] { return FEdit->hasFocus(); });
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QWidget FWindow;
    QLineEdit* FEdit = nullptr;
    TOffice97Button* FButtons[3] = {};
    std::vector<int> FClicks;
};

TEST_F(Buttons, AltAndTheMarkedLetterPressTheButtonAndADoubleAmpersandIsLiteral) {
    struct Case {
        const char* caption;
        Qt::Key key;
        bool pressed;
    };
    const Case cases[] = {
        {"&OK", Qt::Key_O, true},
        {"&OK", Qt::Key_K, false},
        {"&&OK", Qt::Key_O, false},
        {"Yes && &No", Qt::Key_N, true},
        {"Yes && &No", Qt::Key_Y, false},
        {"Cancel", Qt::Key_C, false},
        // The accelerator of an earlier caption is let go.
        {"&Retry", Qt::Key_Y, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FClicks.clear();
        // Every case replaces a caption whose accelerator is Y, so the cases that press Alt+Y also
        // show that the old shortcut is gone.
        FButtons[1]->SetCaption("&Yes");
        FButtons[1]->SetCaption(c.caption);
        Key(c.key, Qt::AltModifier);
        EXPECT_EQ(FClicks, c.pressed ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(Buttons, EscPressesTheCancelButtonOnlyWhileItIsVisibleAndEnabled) {
    FButtons[2]->SetCancel(true);
    Key(Qt::Key_Escape);
    EXPECT_EQ(FClicks, std::vector<int>{2});

    // Each Esc below has one condition missing: enabled, visible, then cancel. FClicks is not
    // cleared, so a list that is still {2} means none of them pressed the button.
    FButtons[2]->setEnabled(false);
    Key(Qt::Key_Escape);
    FButtons[2]->setEnabled(true);
    FButtons[2]->hide();
    Key(Qt::Key_Escape);
    FButtons[2]->show();
    FButtons[2]->SetCancel(false);
    Key(Qt::Key_Escape);
    EXPECT_EQ(FClicks, std::vector<int>{2});
}

TEST_F(Buttons, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
    FButtons[0]->SetDefault(true);
    Key(Qt::Key_Return);
    // Qt gives the keypad's Enter a key code of its own, apart from Key_Return, and both must
    // press the default button.
    QTest::keyClick(FEdit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(FClicks, (std::vector<int>{0, 0}));

    FClicks.clear();
    // Button 0 is still the default, so the tags 1 and 1 show that the focused button takes the
    // key first.
    FButtons[1]->setFocus();
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    EXPECT_EQ(FClicks, (std::vector<int>{1, 1}));

    FClicks.clear();
    // Focus goes back to the edit, where Return pressed button 0 before; now only the missing
    // default explains the silence.
    FEdit->setFocus();
    FButtons[0]->SetDefault(false);
    Key(Qt::Key_Return);
    EXPECT_TRUE(FClicks.empty());
}

TEST_F(Buttons, AClickPressesAnEnabledButtonAndTabReachesOnlyTabStops) {
    QTest::mouseClick(FButtons[1], Qt::LeftButton, {}, QPoint(10, 10));
    FButtons[2]->setEnabled(false);
    QTest::mouseClick(FButtons[2], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(FClicks, std::vector<int>{1});

    FButtons[2]->setEnabled(true);
    FButtons[1]->SetTabStop(false);
    // Tab follows the order of creation, so from button 0 it would reach button 1 if that were
    // still a tab stop.
    FButtons[0]->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FButtons[2]);
}

// A topic button as a page holds it: word-wrapped, link-like, with its glyph.
class Topic : public ::testing::Test {
protected:
    void SetUp() override {
        FButton.SetControlType(bsRadioButton);
        FButton.SetWordWrap(true);
        FButton.SetColor(Face);
        FButton.SetFont(SmallFont(), Qt::black);
        FButton.SetHoverFont(SmallFont(), Qt::black);
        // The width of 120 decides where the lines wrap; the height is only a start that
        // FitHeightToCaption replaces.
        FButton.resize(120, 10);
    }
    // The lowest row with ink in it: the caption must end above the bottom edge.
    int LowestInkRow() {
        const QImage image = FButton.grab().toImage();
        // Searches from the bottom up, so the first row with a dark pixel is the lowest; a picture
        // without ink gives -1.
        for (int y = image.height() - 1; y >= 0; --y)
            if (CountNear(image, Qt::black, QRect(0, y, image.width(), 1)) > 0)
                return y;
        return -1;
    }

    TOffice97Button FButton;
};

TEST_F(Topic, ItsFittedHeightHoldsEveryWrappedLineInTheLargerOfItsFonts) {
    FButton.SetCaption("Один");
    FButton.FitHeightToCaption();
    const int oneLine = FButton.height();

    FButton.SetCaption("Как поставить картинку в клетку с координатами на поле");
    FButton.FitHeightToCaption();
    const int lines = FButton.height();
    // Two line heights more than a one-line caption means at least three lines.
    EXPECT_GE(lines - oneLine, 2 * QFontMetrics(SmallFont()).height());
    // With a fitted height of 40, the ink must end at row 37 or above.
    EXPECT_LT(LowestInkRow(), lines - 2);

    FButton.SetWordWrap(false);
    FButton.FitHeightToCaption();
    EXPECT_EQ(FButton.height(), oneLine);

    // A bigger hover font needs more room, and gets it before the mouse comes.
    FButton.SetWordWrap(true);
    FButton.SetHoverFont(SmallFont(16, true), Qt::black);
    FButton.FitHeightToCaption();
    EXPECT_GT(FButton.height(), lines);
    // From here the button paints in the larger hover font, at a height fitted before the mouse
    // came.
    Hover(FButton);
    EXPECT_LT(LowestInkRow(), FButton.height() - 2);
}

// One command button in a window of its own, for looking at its states.
class Look : public ::testing::Test {
protected:
    void SetUp() override { Dress(FButton); }
    // Caption blue, green under the mouse, red when disabled.
    static void Dress(TOffice97Button& button) {
        button.SetCaption("&OK");
        button.SetColor(Face);
        // The three inks differ by far more than CountNear's tolerance in at least two channels,
        // so one is not counted as another.
        button.SetFont(SmallFont(), QColor(0, 0, 0xFF));
        button.SetHoverFont(SmallFont(), QColor(0, 0xA0, 0));
        button.SetInactiveColor(QColor(0xFF, 0, 0));
        button.resize(75, 23);
    }
    QImage Shot() { return FButton.grab().toImage(); }
    // Columns 20 to 59 and rows 4 to 18 of the 75 by 23 button, clear of the glyph area, which
    // ends at column 10.
    QRect CaptionArea() const { return QRect(20, 4, 40, 15); }
    QRect GlyphArea() const { return QRect(3, 8, 8, 8); }

    TOffice97Button FButton;
};

TEST_F(Look, TheCaptionTakesTheColourOfItsState) {
    struct Case {
        const char* name;
        bool hovered;
        bool enabled;
        QColor ink;
    };
    const Case cases[] = {
        {"normal", false, true, QColor(0, 0, 0xFF)},
        {"hovered", true, true, QColor(0, 0xA0, 0)},
        {"disabled", false, false, QColor(0xFF, 0, 0)},
        {"disabled under the mouse", true, false, QColor(0xFF, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, since a hover would carry over to the next one.
        TOffice97Button button;
        Dress(button);
        // Disabled before the enter event, so the last case tests that a disabled button does not
        // become hovered.
        button.setEnabled(c.enabled);
        if (c.hovered)
            Hover(button);
        EXPECT_EQ(button.Hovered(), c.hovered && c.enabled);
        const QImage shot = button.grab().toImage();
        EXPECT_GT(CountNear(shot, c.ink, CaptionArea()), 3);
        for (const QColor& other : {QColor(0, 0, 0xFF), QColor(0, 0xA0, 0), QColor(0xFF, 0, 0)})
            if (other != c.ink) {
                EXPECT_EQ(CountNear(shot, other, CaptionArea()), 0);
            }
    }
}

TEST_F(Look, TheOffice2000LookIsFlatWithAFrameUnderTheMouseAndTheClassicOneHasAGlyph) {
    FButton.SetShowGlyph(true);
    EXPECT_GT(CountNear(Shot(), Navy, GlyphArea()), 3);

    FButton.SetOffice2000Look(true);
    FButton.SetShowGlyph(false);
    QImage shot = Shot();
    EXPECT_EQ(CountNear(shot, Navy, GlyphArea()), 0);
    // Row 11 is the middle of 23 rows: column 0 lies on the left edge, column 10 on the face, left
    // of the caption.
    EXPECT_NE(shot.pixelColor(0, 11), Navy);
    EXPECT_EQ(shot.pixelColor(10, 11), Face);

    Hover(FButton);
    shot = Shot();
    EXPECT_EQ(shot.pixelColor(0, 11), Navy);
    const QColor lit = shot.pixelColor(10, 11);
    EXPECT_NE(lit, Face);

    // No leave event was sent, so the button is both hovered and down, and its face must differ
    // from the merely hovered one.
    FButton.setDown(true);
    EXPECT_NE(Shot().pixelColor(10, 11), lit);
}

TEST_F(Look, TheFocusedButtonWearsADashedMarkThatNoOtherStateHas) {
    QWidget window;
    auto* button = new TOffice97Button(&window);
    Dress(*button);
    auto* other = new TOffice97Button(&window);
    other->move(0, 30);
    window.show();
    QApplication::setActiveWindow(&window);

    // The mark runs along the inside of the bevel, three pixels in, in black dashes.
    const QRect markRow(5, 3, 65, 1);
    for (bool office : {false, true}) {
        SCOPED_TRACE(office ? "Office 2000" : "classic");
        button->SetOffice2000Look(office);
        // In the second round the button still has the focus from the first, so it must lose it
        // before the unfocused picture is taken.
        other->setFocus();
        ProcessEventsUntil([&] { return other->hasFocus(); });
        EXPECT_EQ(CountNear(button->grab().toImage(), Qt::black, markRow), 0);
        button->setFocus();
        ProcessEventsUntil([&] { return button->hasFocus(); });
        const int dashes = CountNear(button->grab().toImage(), Qt::black, markRow);
        // The row is 65 pixels long: a solid line would give about 65 and no mark 0, so a count
        // from 21 to 49 means dashes.
        EXPECT_GT(dashes, 20);
        EXPECT_LT(dashes, 50);
    }
}

} // namespace
