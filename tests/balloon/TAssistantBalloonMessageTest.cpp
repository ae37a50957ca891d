// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TAssistantBalloon.h"

#include "ProcessEvents.h"
#include "balloon/BalloonText.h"
#include "balloon/TBalloonContent.h"
#include "balloon/TMessageContent.h"
#include "balloon/TQueryContent.h"
#include "widgets/TOffice97Button.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Runs a real balloon through messages and queries and checks its layout, focus and answers.
// Message and Query give the focus back to the main window, install a callback with OnShown and
// then block in the balloon's own event loop; the callback inspects the open balloon and has to
// answer it, or the call would not return. A message without buttons returns at once and is
// inspected afterwards. Balloon and options are shared by the calls within one test, so a title,
// look or check box set for one call still applies to the next.
constexpr int CS = 7; // the default control spacing

// A balloon, and a main window whose line edit has the focus, as the application has them. The
// balloon stands alone (no stage), so it is centred on the screen.
class MessageBalloon : public ::testing::Test {
protected:
    void SetUp() override {
        FMain.setGeometry(100, 100, 300, 80);
        FEdit = new QLineEdit(&FMain);
        FMain.show();
        BackToMain();
        // Tests that say nothing about a title therefore get one, which matters for the positions
        // they expect.
        FBalloon.MsgDlg().SetTitle("Dirura");
    }

    // The child is back at the exercise, its line edit focused, as before every question.
    void BackToMain() {
        FMain.activateWindow();
        // activateWindow only asks the window system, so the active window is set inside Qt as
        // well. The focus may still arrive later, hence the wait of up to five seconds.
        QApplication::setActiveWindow(&FMain);
        FEdit->setFocus();
        ProcessEventsUntil([this] { return FEdit->hasFocus(); }, 5000);
    }

    // Runs a modal message; once the balloon has appeared, whenShown runs from the event loop.
    int Message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                std::function<void()> whenShown, int32_t help = 0,
                TMsgDlgBtn defaultButton = NoDefaultButton) {
        BackToMain();
        // The callback has to be in place before MessageDlg, which returns only after the question
        // has been answered.
        OnShown(std::move(whenShown));
        return FBalloon.MessageDlg(text, type, buttons, help, defaultButton);
    }

    std::optional<QString> Query(const QString& text, const QString& typed,
                                 std::function<void()> whenShown) {
        BackToMain();
        OnShown(std::move(whenShown));
        return FBalloon.QueryDlg("Dirura", text, typed);
    }

    // The window system activates the balloon a little after it has appeared; keys go to it
    // from then on.
    void OnShown(std::function<void()> whenShown) {
        // The lambdas hold whenShown by value because they run after OnShown has returned. The
        // handler stays installed until the next OnShown replaces it.
        FBalloon.OnBalloonShow = [this, whenShown](QObject*) {
            // The zero timer puts the checks off until the event loop runs. Called directly, they
            // would run in the middle of showing the balloon.
            QTimer::singleShot(0, [this, whenShown] {
                EXPECT_TRUE(ProcessEventsUntil(
                    [this] { return QApplication::activeWindow() == &FBalloon; }, 5000));
                whenShown();
            });
        };
    }

    // Returns null for a button that is not in the current message, so check the result where the
    // set is in question.
    TOffice97Button* Button(TMsgDlgBtn button) const {
        return FBalloon.Contents().Message().MsgButton(button);
    }

    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to whatever widget has the focus, so a focus error shows up as a wrong
        // answer. Some widget must have the focus when this is called.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // Types text as a keyboard would, letter by letter (Cyrillic too).
    static void Type(const QString& text) {
        for (const QChar letter : text) {
            // The letter travels as the event's text with an unknown key code, because Cyrillic
            // letters have no key code that QTest could derive from them.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    }

    QRect Geometry(const QWidget* control) const { return control->geometry(); }

    QWidget FMain;
    QLineEdit* FEdit = nullptr;
    // Members are destroyed in reverse order, so the balloon goes before the main window and its
    // edit.
    TAssistantBalloon FBalloon;
};

TEST_F(MessageBalloon, TheGamesCallShowsOneOkButtonUnderTheIconTitleAndText) {
    const auto check = [this] {
        EXPECT_TRUE(FBalloon.InModalLoop());
        EXPECT_EQ(FBalloon.Contents().Message().ButtonCount(), 1);
        TOffice97Button* ok = Button(mbOK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->Caption(), "&OK");
        EXPECT_TRUE(ok->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), ok);
        // As the single button, OK also has to take Esc; otherwise that key would leave the child
        // without an answer.
        EXPECT_TRUE(ok->Cancel());
        // The button is centred under the divider, which spans the content.
        const int panel = FBalloon.ClientPanel->width();
        EXPECT_EQ(ok->x(), (panel - ok->width()) / 2);
        EXPECT_TRUE(FBalloon.DividerBottom->isVisible());
        // In the 175 wide panel the divider starts at 7 and is 161 wide.
        EXPECT_EQ(Geometry(FBalloon.DividerBottom),
                  QRect(CS, FBalloon.DividerBottom->y(), panel - 2 * CS, 1));
        EXPECT_LT(FBalloon.DividerBottom->y(), ok->y());
        // The panel ends one control spacing below the button, with no room left over.
        EXPECT_EQ(ok->y() + ok->height() + CS, FBalloon.ClientPanel->height());
        // The icon left of the bold title, their bottoms aligned; the text below both.
        EXPECT_TRUE(FBalloon.Icon->isVisible());
        EXPECT_EQ(Geometry(FBalloon.Icon), QRect(CS, CS, 32, 32));
        EXPECT_TRUE(FBalloon.Title->font().bold());
        // 7 of margin, 32 of icon and 7 of gap put the title at 46.
        EXPECT_EQ(FBalloon.Title->x(), CS + 32 + CS);
        EXPECT_EQ(Geometry(FBalloon.Title).bottom(), Geometry(FBalloon.Icon).bottom());
        EXPECT_EQ(FBalloon.Msg->x(), CS);
        EXPECT_GE(FBalloon.Msg->y(), CS + 32 + CS);
        EXPECT_LT(Geometry(FBalloon.Msg).bottom(), FBalloon.DividerBottom->y());
        // The text fits into 161, so the panel stays at its minimum width.
        EXPECT_EQ(panel, 175);
    };
    // The four ways of answering take different paths through the balloon and must all end in mrOk
    // with the balloon hidden.
    const std::vector<std::pair<const char*, std::function<void()>>> answers = {
        {"Enter", [] { Key(Qt::Key_Return); }},
        {"Esc", [] { Key(Qt::Key_Escape); }},
        {"click", [this] { QTest::mouseClick(Button(mbOK), Qt::LeftButton); }},
        {"Alt+O", [] { Key(Qt::Key_O, Qt::AltModifier); }},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        const int result = Message("Количество ошибок: 3. ", mtInformation, {mbOK}, [&] {
            // The checks come before the answer because the answer closes the balloon.
            check();
            answer();
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_FALSE(FBalloon.Shown());
    }
}

// One button set with the default asked for, the button expected to have the focus, and the result
// Esc should give.
struct TRulesCase {
    TMsgDlgButtons Buttons;
    TMsgDlgBtn DefaultButton;
    std::optional<TMsgDlgBtn> Focused; // none: no button has the focus
    TModalResult Escape;               // mrNone: Esc does nothing
};

TEST_F(MessageBalloon, DefaultAndCancelButtonsFollowTheSet) {
    // Without a requested default the focus goes to Yes, or to Retry in the Abort set; Abort with
    // Ignore has no default at all. A requested default counts only if it is in the set, so asking
    // for mbAbort with Yes and No still gives Yes. Esc answers with Cancel where there is one,
    // else with No, and does nothing in the Abort sets.
    const TRulesCase cases[] = {
        {{mbYes, mbNo}, NoDefaultButton, mbYes, mrNo},
        {{mbYes, mbNo, mbCancel}, NoDefaultButton, mbYes, mrCancel},
        {{mbAbort, mbRetry, mbIgnore}, NoDefaultButton, mbRetry, mrNone},
        {{mbYes, mbNo}, mbNo, mbNo, mrNo},
        {{mbYes, mbNo}, mbAbort, mbYes, mrNo},
        {{mbAbort, mbIgnore}, NoDefaultButton, std::nullopt, mrNone},
        {{mbOK, mbCancel}, mbCancel, mbCancel, mrCancel},
    };
    for (const TRulesCase& c : cases) {
        SCOPED_TRACE(c.Buttons.Bits());
        bool stillOpen = false;
        const int result = Message(
            "Продолжить?", mtConfirmation, c.Buttons,
            [&] {
                TOffice97Button* focused = c.Focused ? Button(*c.Focused) : nullptr;
                // Asking the balloon itself also covers the case without a default, where null is
                // expected whatever widget Qt reports.
                EXPECT_EQ(FBalloon.FocusControl(), focused);
                if (focused) {
                    EXPECT_EQ(QApplication::focusWidget(), focused);
                }
                Key(Qt::Key_Escape);
                // A result still at mrNone right after the key means that the modal loop goes on.
                stillOpen = FBalloon.ModalResult() == mrNone;
                if (stillOpen) // Esc did nothing; Abort ends the question
                    FBalloon.SetModalResult(mrAbort);
            },
            0, c.DefaultButton);
        EXPECT_EQ(stillOpen, c.Escape == mrNone);
        // No case expects mrAbort from Esc, so that value can only come from the line that ends a
        // question left open.
        EXPECT_EQ(result, c.Escape == mrNone ? mrAbort : c.Escape);
    }
}

TEST_F(MessageBalloon, EnterAndAltLetterAnswerWithTheirButton) {
    // Enter is answered by the default button, Yes, because it has the focus.
    EXPECT_EQ(Message("?", mtConfirmation, {mbYes, mbNo}, [] { Key(Qt::Key_Return); }), mrYes);
    // Alt with a letter answers through a button that does not have the focus.
    EXPECT_EQ(Message("?", mtConfirmation, {mbYes, mbNo}, [] { Key(Qt::Key_N, Qt::AltModifier); }),
              mrNo);
    EXPECT_EQ(Message("?", mtWarning, {mbAbort, mbRetry, mbIgnore},
                      [] { Key(Qt::Key_I, Qt::AltModifier); }),
              mrIgnore);
}

TEST_F(MessageBalloon, ButtonsStandInTheirOwnOrderWithOneWidth) {
    // The set is written in a different order from the one expected on screen: Yes, OK, Yes To
    // All.
    const TMsgDlgButtons set = {mbYesToAll, mbOK, mbYes};
    const TBalloonOptions& options = FBalloon.BalloonOptions();
    // One width serves the whole row: the widest caption in either font plus the gap, and at least
    // 58.
    const auto expectedWidth = [&](int gap) {
        return ButtonWidthFor({"&Yes", "&OK", "Yes To All"}, 58, gap, options.HoverFont().Font(),
                              options.Font().Font());
    };
    for (const bool office : {true, false}) {
        SCOPED_TRACE(office);
        FBalloon.BalloonOptions().SetOffice2000Look(office);
        // The plain look uses the full button spacing of 26 and the Office 2000 look half of it,
        // 13.
        const int gap = office ? 13 : 26;
        EXPECT_EQ(FBalloon.ButtonGap(), gap);
        Message("Всё?", mtConfirmation, set, [&] {
            TOffice97Button* yes = Button(mbYes);
            TOffice97Button* ok = Button(mbOK);
            TOffice97Button* all = Button(mbYesToAll);
            EXPECT_LT(yes->x(), ok->x());
            EXPECT_LT(ok->x(), all->x());
            // Neighbours are 7 apart, so the step from one button to the next is a button width
            // plus 7.
            EXPECT_EQ(ok->x() - yes->x(), yes->width() + CS);
            for (TOffice97Button* button : {yes, ok, all}) {
                EXPECT_EQ(button->width(), expectedWidth(gap));
                EXPECT_GE(button->width(), 58);
                EXPECT_EQ(button->height(), FBalloon.ButtonHeight());
                EXPECT_EQ(button->Office2000Look(), office);
                // The glyph belongs to the plain look only, so it must be off whenever
                // Office2000Look is on.
                EXPECT_EQ(button->ShowGlyph(), !office);
            }
            Key(Qt::Key_Escape);
        });
    }
}

TEST_F(MessageBalloon, TheHelpButtonGoesToTheOwnersHandlerAndTheBalloonStays) {
    std::vector<int32_t> helps;
    // Help context 0: the button is there but disabled.
    Message("?", mtInformation, {mbOK, mbHelp}, [this] {
        // Context 0 means that there is no help to show, so the button keeps its place but cannot
        // be pressed.
        EXPECT_FALSE(Button(mbHelp)->isEnabled());
        Key(Qt::Key_Return);
    });
    // Without a handler a click on help does nothing at all.
    int result = Message(
        "?", mtInformation, {mbOK, mbHelp},
        [this] {
            EXPECT_TRUE(Button(mbHelp)->isEnabled());
            QTest::mouseClick(Button(mbHelp), Qt::LeftButton);
            // Help is not an answer: the result stays mrNone and the OK click that follows is what
            // ends the call.
            EXPECT_EQ(FBalloon.ModalResult(), mrNone);
            QTest::mouseClick(Button(mbOK), Qt::LeftButton);
        },
        17);
    EXPECT_EQ(result, mrOk);
    // The handler is set only now, so the two messages above ran without one.
    FBalloon.OnHelp = [&](QObject* sender, int32_t context) {
        EXPECT_EQ(sender, &FBalloon);
        helps.push_back(context);
    };
    result = Message(
        "?", mtInformation, {mbOK, mbHelp},
        [this] {
            QTest::mouseClick(Button(mbHelp), Qt::LeftButton);
            EXPECT_EQ(FBalloon.ModalResult(), mrNone);
            QTest::mouseClick(Button(mbOK), Qt::LeftButton);
        },
        42);
    EXPECT_EQ(result, mrOk);
    // Exactly one entry shows that the earlier click with context 17 was not kept and delivered
    // later.
    EXPECT_EQ(helps, std::vector<int32_t>{42});
}

struct THeaderCase {
    const char* Name;
    TMsgDlgType Type; // mtCustom with no custom icon: no icon
    QString Title;
    QPoint Text; // where the text starts; x -1: below the title
};

TEST_F(MessageBalloon, TheTextStartsBelowIconAndTitle) {
    // The title is bold, so its height is taken from its own font and not from the balloon's.
    const int titleHeight = QFontMetrics(FBalloon.Title->font()).height();
    // With an icon and no title the text starts at 32 + 35 / 2 = 49, by integer division. With
    // both it starts at 7 + 32 + 14 = 53, the icon setting the height of the header. With neither
    // it starts at the margin, 7.
    const THeaderCase cases[] = {
        {"icon, no title", mtInformation, "", {CS, 32 + (5 * CS) / 2}},
        {"no icon, no title", mtCustom, "", {CS, CS}},
        {"no icon, title", mtCustom, "Dirura", {CS, CS + titleHeight + 2 * CS}},
        {"icon and title", mtWarning, "Dirura", {CS, CS + 32 + 2 * CS}},
    };
    for (const THeaderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FBalloon.MsgDlg().SetTitle(c.Title);
        // Without buttons the call returns at once, the balloon arranged and shown.
        EXPECT_EQ(FBalloon.MessageDlg("Привет!", c.Type, {}, 0), 0);
        // The position can be read straight after the call, because the layout is finished before
        // MessageDlg returns.
        EXPECT_EQ(FBalloon.Msg->pos(), c.Text);
        EXPECT_EQ(FBalloon.Title->isHidden(), c.Title.isEmpty());
        // mtCustom has no icon of its own, and none has been set in this test.
        EXPECT_EQ(FBalloon.Icon->isHidden(), c.Type == mtCustom);
        if (!c.Title.isEmpty()) {
            EXPECT_EQ(FBalloon.Title->x(), c.Type == mtCustom ? CS : CS + 32 + CS);
        }
        EXPECT_EQ(FBalloon.ClientPanel->width(), 175);
    }
}

TEST_F(MessageBalloon, ACustomIconStandsInItsOwnSize) {
    // The picture is larger than the usual 32 x 32 and not square, so a fixed size or swapped
    // sides would be noticed.
    QImage picture(48, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    FBalloon.MsgDlg().SetCustomIcon(picture);
    FBalloon.MessageDlg("Привет!", mtCustom, {}, 0);
    EXPECT_EQ(Geometry(FBalloon.Icon), QRect(CS, CS, 48, 40));
    // The title moves with the real icon width, 7 + 48 + 7 = 62, and the text with its height, 7 +
    // 40 + 14 = 61.
    EXPECT_EQ(FBalloon.Title->x(), CS + 48 + CS);
    EXPECT_EQ(FBalloon.Msg->y(), CS + 40 + 2 * CS);
}

TEST_F(MessageBalloon, ATitleWiderThanTheTextWidensTheContentAndTheTextWrapsAgain) {
    const QString title = "Превысокомногорассмотрительствующий";
    const QString text = "Ты поставил все картинки на свои места, и ни одной ошибки!";
    FBalloon.MsgDlg().SetTitle(title);
    FBalloon.MessageDlg(text, mtInformation, {}, 0);
    // The limit of 10 is far below the word's width, so the measurement returns the full width of
    // the unbroken word.
    const int titleWidth = MeasureWrappedText(FBalloon.Title->font(), title, 10).width();
    const int content = titleWidth + 32 + CS;
    // The title must need more than the usual 161, or the panel would stay at 175 and the test
    // would show nothing.
    ASSERT_GT(content, 175 - 2 * CS);
    EXPECT_EQ(FBalloon.ClientPanel->width(), content + 2 * CS);
    EXPECT_EQ(Geometry(FBalloon.Title).right(), Geometry(FBalloon.Msg).right());
    // The height must come from measuring at the widened content. Keeping the one measured at 161
    // would leave empty lines below the text.
    EXPECT_EQ(FBalloon.Msg->height(), MeasureWrappedText(FBalloon.font(), text, content).height());
    EXPECT_LT(FBalloon.Msg->height(),
              MeasureWrappedText(FBalloon.font(), text, 175 - 2 * CS).height());
}

TEST_F(MessageBalloon, ALongRussianTextWrapsInsideTheNarrowestWidth) {
    const QString text = "Молодец! Ты правильно назвал координаты всех картинок. Теперь попробуй "
                         "уровень потруднее: там картинок больше, а клеток на поле ещё больше.";
    EXPECT_EQ(Message(text, mtInformation, {mbOK}, [] { Key(Qt::Key_Return); }), mrOk);
    // The layout is still readable after the balloon has closed. A long text grows downwards and
    // does not widen the panel.
    EXPECT_EQ(FBalloon.ClientPanel->width(), 175);
    EXPECT_EQ(Geometry(FBalloon.Msg),
              QRect(CS, FBalloon.Msg->y(), 175 - 2 * CS,
                    MeasureWrappedText(FBalloon.font(), text, 161).height()));
    EXPECT_LE(MeasureWrappedText(FBalloon.font(), text, 161).width(), 161);
    EXPECT_GE(FBalloon.Msg->height(), 4 * QFontMetrics(FBalloon.font()).height());
}

// A word of 10,000 letters or 5,000 lines: the balloon stays inside the work area, a pixel from
// its edges, with its buttons on it and answering; the text is broken and cut short to fit, and
// the label still knows all of it.
TEST_F(MessageBalloon, TextLargerThanTheScreenIsFittedAndTheButtonsStayUsable) {
    // Lines by the thousand overflow the height, while the single long word below overflows the
    // width first and then, once broken, the height.
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QString("строка %1").arg(i);
    for (const QString& text : {QString(10000, u'ж'), lines.join('\n')}) {
        const int result = Message(text, mtInformation, {mbOK, mbCancel}, [&] {
            const QRect area = FBalloon.screen()->availableGeometry();
            const QRect window = FBalloon.WindowRect().ToQRect();
            EXPECT_TRUE(area.adjusted(1, 1, -1, -1).contains(window))
                << window.x() << "," << window.y() << " " << window.width() << "x"
                << window.height();
            // The full text is kept apart from the visible caption, which is what ends in the
            // ellipsis. Code that needs the message itself must ask for FullCaption.
            EXPECT_EQ(TBalloonContent::FullCaption(FBalloon.Msg), text);
            EXPECT_TRUE(TAssistantBalloon::LabelCaption(FBalloon.Msg).endsWith(QChar(0x2026)));
            TOffice97Button* cancel = Button(mbCancel);
            ASSERT_NE(cancel, nullptr);
            // A button outside the panel would still accept the simulated click, so its place is
            // checked separately.
            EXPECT_TRUE(FBalloon.ClientPanel->rect().contains(cancel->geometry()));
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        EXPECT_EQ(result, mrCancel);
    }
    // The next message, short, shows whole again.
    FBalloon.MessageDlg("Готово", mtInformation, {}, 0);
    EXPECT_EQ(TAssistantBalloon::LabelCaption(FBalloon.Msg), "Готово");
}

// A title of 5,000 lines takes at most half the work area; the text and the buttons keep the
// rest and the title is cut short, the label knowing all of it.
TEST_F(MessageBalloon, ATitleTallerThanTheScreenIsCutShort) {
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QString("заголовок %1").arg(i);
    FBalloon.MsgDlg().SetTitle(lines.join('\n'));
    const int result = Message("Текст под заголовком.", mtInformation, {mbOK, mbCancel}, [&] {
        const QRect area = FBalloon.screen()->availableGeometry();
        const QRect window = FBalloon.WindowRect().ToQRect();
        EXPECT_TRUE(area.adjusted(1, 1, -1, -1).contains(window))
            << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
        // Without this limit the title would use up the height that the text and the buttons need.
        EXPECT_LE(FBalloon.Title->height(), area.height() / 2);
        EXPECT_TRUE(TAssistantBalloon::LabelCaption(FBalloon.Title).endsWith(QChar(0x2026)));
        EXPECT_EQ(TBalloonContent::FullCaption(FBalloon.Title), lines.join('\n'));
        // The short message under the huge title must stay whole; only the title pays for its own
        // length.
        EXPECT_EQ(TAssistantBalloon::LabelCaption(FBalloon.Msg), "Текст под заголовком.");
        TOffice97Button* cancel = Button(mbCancel);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(FBalloon.ClientPanel->rect().contains(cancel->geometry()));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrCancel);
}

// Whether the focus really stays is seen under a window system (the offscreen platform
// activates every window it shows); here, that the balloon is shown without activation.
TEST_F(MessageBalloon, WithoutButtonsItAnswersAtOnceShownWithoutActivation) {
    // A modal message comes first so that the next call has to undo its buttons, divider and
    // activation, rather than start from a new balloon.
    Message("Готово", mtInformation, {mbOK}, [] { Key(Qt::Key_Return); });
    EXPECT_EQ(FBalloon.MessageDlg("Подумай ещё", mtInformation, {}, 0), 0);
    EXPECT_TRUE(FBalloon.Shown());
    EXPECT_TRUE(FBalloon.NoActivate());
    EXPECT_FALSE(FBalloon.InModalLoop());
    EXPECT_TRUE(FBalloon.DividerBottom->isHidden());
    EXPECT_EQ(FBalloon.Contents().Message().ButtonCount(), 0);
    EXPECT_EQ(Button(mbOK), nullptr);
    // QRect::bottom() is the last row inside the label, so bottom() + 1 is the first row below it;
    // the margin of 7 follows directly because there is no button row.
    EXPECT_EQ(FBalloon.ClientPanel->height(), Geometry(FBalloon.Msg).bottom() + 1 + CS);
    EXPECT_TRUE(FBalloon.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(FBalloon.FocusControl(), nullptr);
}

TEST_F(MessageBalloon, AFontChangeLaysOutAShownBalloonAgain) {
    int lineHeight = 0;
    QSize panel;
    QRect window;
    Message("Количество ошибок: 3. ", mtInformation, {mbOK}, [&] {
        // The old sizes are kept so that the new layout can be compared with them while the same
        // message is open.
        lineHeight = FBalloon.LineHeight();
        panel = FBalloon.ClientPanel->size();
        window = FBalloon.geometry();
        TFont font = FBalloon.BalloonOptions().Font();
        font.SetHeight(24);
        // The checks follow without any event processing, so the new layout has to be done by the
        // time SetFont returns.
        FBalloon.BalloonOptions().SetFont(font);
        EXPECT_EQ(FBalloon.LineHeight(), QFontMetrics(FBalloon.font()).height());
        EXPECT_GT(FBalloon.LineHeight(), lineHeight);
        // The button height follows the line height with 10 pixels added, so a larger font makes
        // the buttons taller too.
        EXPECT_EQ(FBalloon.ButtonHeight(), FBalloon.LineHeight() + 10);
        EXPECT_EQ(Button(mbOK)->height(), FBalloon.ButtonHeight());
        EXPECT_EQ(Button(mbOK)->Font().pixelSize(), 24);
        EXPECT_GT(FBalloon.ClientPanel->height(), panel.height());
        EXPECT_NE(FBalloon.geometry(), window);
        // Laying out again must not take the focus from the button, or the Enter below would not
        // answer.
        EXPECT_EQ(QApplication::focusWidget(), Button(mbOK));
        Key(Qt::Key_Return);
    });
    // lineHeight starts at 0 and is set only inside the callback, so this also proves that the
    // callback ran.
    EXPECT_GE(lineHeight, 1);
}

TEST_F(MessageBalloon, TheCheckBoxStandsUnderTheTextAndKeepsTheUsersChoice) {
    // This refers to the balloon's own options, so what is changed through box later reaches the
    // balloon.
    TCheckBoxOptions& box = FBalloon.MsgDlg().CheckBox();
    box.SetCaption("Больше не спрашивать об этом, пожалуйста, никогда");
    box.SetVisible(true);
    const int result = Message("Начать заново?", mtConfirmation, {mbYes, mbNo, mbCancel}, [&] {
        QCheckBox* check = FBalloon.CheckBox;
        ASSERT_TRUE(check->isVisible());
        EXPECT_EQ(check->text(), box.Caption());
        const int captionWidth = QFontMetrics(FBalloon.font()).horizontalAdvance(box.Caption());
        // Besides the caption, 20 pixels are asked for to hold the box itself.
        EXPECT_GE(check->width(), captionWidth + 20);
        EXPECT_GE(check->width(), check->sizeHint().width());
        // The caption is wider than the buttons, so it sets the content's width.
        EXPECT_EQ(FBalloon.ClientPanel->width(), check->width() + 2 * CS);
        EXPECT_EQ(check->x(), CS);
        // The check box starts two spacings, 14 pixels, below the last row of the text.
        EXPECT_EQ(check->y(), Geometry(FBalloon.Msg).bottom() + 1 + CS + CS);
        EXPECT_LT(Geometry(check).bottom(), FBalloon.DividerBottom->y());
        // Ticking it stores the state and arranges nothing anew.
        Button(mbNo)->move(1, 1);
        // The click lands 6 pixels from the left, on the box itself.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        EXPECT_EQ(box.State(), cbChecked);
        // The updating state must be off again after the click; left on, it would silence every
        // later change of these options.
        EXPECT_FALSE(FBalloon.MsgDlg().Updating());
        EXPECT_EQ(Button(mbNo)->pos(), QPoint(1, 1));
        Key(Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(box.Checked());
    // A change of the check box options arranges a shown message balloon at once.
    FBalloon.MessageDlg("Начать заново?", mtConfirmation, {}, 0);
    ASSERT_FALSE(FBalloon.CheckBox->isHidden());
    box.SetVisible(false);
    // Hiding takes effect without another MessageDlg call, because the balloon is still shown.
    EXPECT_TRUE(FBalloon.CheckBox->isHidden());
}

TEST_F(MessageBalloon, RightToLeftMirrorsTheContent) {
    FBalloon.setLayoutDirection(Qt::RightToLeft);
    FBalloon.MessageDlg("Привет!", mtInformation, {}, 0);
    const int panel = FBalloon.ClientPanel->width();
    // The icon keeps its margin of 7, now measured from the right edge of the panel.
    EXPECT_EQ(Geometry(FBalloon.Icon), QRect(panel - CS - 32, CS, 32, 32));
    // The title ends one gap left of the icon. The final 1 is there because QRect::right() is the
    // last column inside the rectangle.
    EXPECT_EQ(Geometry(FBalloon.Title).right(), panel - CS - 32 - CS - 1);
    // The text spans the full content width, so mirroring leaves it where it was.
    EXPECT_EQ(FBalloon.Msg->x(), CS);
}

TEST_F(MessageBalloon, AQueryGivesTheTypedTextOnOkAndNothingOnCancel) {
    const auto shown = [this] {
        EXPECT_EQ(FBalloon.Kind(), bkQuery);
        EXPECT_EQ(QApplication::focusWidget(), FBalloon.InputBox);
        // The proposed name comes up selected, so the first letter typed replaces it.
        EXPECT_EQ(FBalloon.InputBox->textCursor().selectedText(), "Лягушка");
        EXPECT_EQ(FBalloon.ClientPanel->width(), 280);
        EXPECT_TRUE(FBalloon.Contents().Query().QueryButton(0)->isVisible());
        EXPECT_TRUE(FBalloon.Contents().Query().QueryButton(1)->isVisible());
        EXPECT_TRUE(FBalloon.Contents().Query().QueryButton(1)->Cancel());
        const QRect box = Geometry(FBalloon.InputBoxBorder);
        EXPECT_EQ(box, QRect(CS, box.y(), 280 - 2 * CS, FBalloon.LineHeight() + 4));
        // The edit sits inside its border with 1 pixel at the sides and 2 above and below, which
        // leaves exactly one line height.
        EXPECT_EQ(Geometry(FBalloon.InputBox), box.adjusted(1, 2, -1, -2));
        // The two buttons are centred with the gap between them.
        const QRect ok = Geometry(FBalloon.Contents().Query().QueryButton(0));
        const QRect cancel = Geometry(FBalloon.Contents().Query().QueryButton(1));
        const int gap = FBalloon.ButtonGap();
        // The gap is centred on the panel, not the pair of buttons as such. With the default gap
        // of 13, OK ends at 267 / 2 = 133 and Cancel starts at 293 / 2 = 146, by integer division.
        EXPECT_EQ(ok.left(), (280 - gap) / 2 - ok.width());
        EXPECT_EQ(cancel.left(), (280 + gap) / 2);
        EXPECT_EQ(ok.width(), cancel.width());
    };
    const std::vector<std::tuple<const char*, std::function<void()>, std::optional<QString>>>
        answers = {
            {"Enter",
             [] {
                 // The result is the typed name alone, without the proposed one in front of it.
                 Type("Ира");
                 Key(Qt::Key_Return);
             },
             QString("Ира")},
            {"OK",
             [this] {
                 QTest::mouseClick(FBalloon.Contents().Query().QueryButton(0), Qt::LeftButton);
             },
             QString("Лягушка")},
            {"Alt+O", [] { Key(Qt::Key_O, Qt::AltModifier); }, QString("Лягушка")},
            {"Esc", [] { Key(Qt::Key_Escape); }, std::nullopt},
            {"Cancel",
             [this] {
                 QTest::mouseClick(FBalloon.Contents().Query().QueryButton(1), Qt::LeftButton);
             },
             std::nullopt},
        };
    for (const auto& [name, answer, expected] : answers) {
        SCOPED_TRACE(name);
        // Every round passes the proposed name again and shown() checks that it is there, so
        // nothing typed in an earlier round may survive. A cancelled query gives no value at all,
        // which differs from an empty string.
        const std::optional<QString> result = Query("Как тебя зовут?", "Лягушка", [&] {
            shown();
            answer();
        });
        EXPECT_EQ(result, expected);
        EXPECT_FALSE(FBalloon.Shown());
    }
}

} // namespace
