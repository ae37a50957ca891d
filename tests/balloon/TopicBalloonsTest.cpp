// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TAssistantBalloon.h"

#include "FocusedMain.h"
#include "ProcessEvents.h"
#include "balloon/TGuideContent.h"
#include "balloon/THintContent.h"
#include "balloon/TTipsContent.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

constexpr int CS = 7; // the default control spacing

// The cast is unchecked, so the widget passed in must really be a QLabel, as Msg is in the tests
// below.
QString Caption(const QWidget* label) {
    return static_cast<const QLabel*>(label)->text();
}

// A balloon with no stage (centred on the screen) and a main window with a focused line edit.
class TopicBalloons : public ::testing::Test {
protected:
    // The edit gets the focus before a balloon appears. The two handlers feed FShows and FErrors,
    // which WaitShown and the failure tests read.
    void SetUp() override {
        FEdit = ShowWithFocusedEdit(FMain);
        FBalloon.OnBalloonShow = [this](QObject*) { ++FShows; };
        FBalloon.OnException = [this](const std::exception& e) { FErrors << e.what(); };
    }

    // The argument is the number of shows already counted, so WaitShown(0) waits for the first
    // show and WaitShown(1) for the second. The balloon must also still be up, so a show that has
    // closed again does not count.
    bool WaitShown(int before) {
        return ProcessEventsUntil([&] { return FShows > before && FBalloon.Shown(); }, 5000);
    }

    // The captions count from 1 and the list from 0, so "Тема 3" is the topic at index 2.
    void AddTopics(TTopicsList& topics, int n) {
        for (int i = 1; i <= n; ++i)
            topics.Add(QStringLiteral("Тема %1").arg(i));
    }

    void Tips(const QStringList& tips, int index) {
        // The list goes in first, because the index that follows is a position in this new list.
        FBalloon.TipsDlg().Tips().SetList(tips);
        FBalloon.TipsDlg().SetTipIndex(index);
    }

    // Runs fn from the event loop once the balloon has appeared in its modal loop.
    void WhenModal(std::function<void()> fn) {
        // Taken now, not inside the timer, so that a show from an earlier part of the test cannot
        // pass for the modal one.
        const int before = FShows;
        // The timer only fires once an event loop runs, which the modal call itself starts.
        // WhenModal must therefore be called before ShowGuideModal or ShowHintModal, and whatever
        // fn captures by reference must live until that call returns.
        QTimer::singleShot(0, [this, fn, before] {
            ProcessEventsUntil([&] { return FBalloon.InModalLoop() && FShows > before; }, 5000);
            // From the modal loop itself, once it runs.
            QTimer::singleShot(20, fn);
        });
    }

    // The position counts the buttons of the page from 0, not the topics of the list; the two
    // agree only while the first page is shown. The access is range checked.
    TOffice97Button* TopicButton(const TTopicPage& page, int position) {
        return page.TopicButtons().at(position);
    }

    static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Keys reach the balloon's window first, as the window system delivers them.
    void Escape() { QTest::keyClick(FBalloon.windowHandle(), Qt::Key_Escape); }
    // Sends one press and release per letter, with the letter as the event's text, since the key
    // code is left unknown. The box therefore changes once per letter, which the request test
    // counts on.
    static void Type(QWidget* box, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Declared before FBalloon, so it is destroyed after it.
    QWidget FMain;
    QLineEdit* FEdit = nullptr;
    TAssistantBalloon FBalloon;
    // Counts the shows since SetUp. Tests hand the expected earlier count to WaitShown.
    int FShows = 0;
    // The texts of the exceptions that reached OnException, in the order they came.
    QStringList FErrors;
};

TEST_F(TopicBalloons, TipsStandAfterTheBulbWithBackNextCloseAtTheRight) {
    Tips({"Первый совет.", "Второй совет.", "Третий совет."}, 0);
    FBalloon.ShowTips();
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(FBalloon.Kind(), bkTips);
    // The bulb from the program's resources, drawn in colour on a clear ground.
    const QImage bulb = FBalloon.TipsDlg().Icon();
    ASSERT_EQ(bulb.size(), QSize(32, 32));
    // The corner must be fully transparent and a point inside the bulb nearly opaque, which tells
    // a real alpha channel from a picture on a filled square.
    EXPECT_EQ(qAlpha(bulb.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(bulb.pixel(16, 10)), 200);
    const int space = QFontMetrics(FBalloon.font()).horizontalAdvance(' ');
    // The first line is pushed past the bulb by spaces in the text itself. CS / 2 is 3 in whole
    // numbers, so with a space 4 pixels wide the indent is 35 / 4 = 8 spaces.
    EXPECT_EQ(FBalloon.Contents().Tips().TipIndent(), QString((32 + CS / 2) / space, ' '));
    EXPECT_EQ(Caption(FBalloon.Msg), FBalloon.Contents().Tips().TipIndent() + "Первый совет.");
    // At least the tips' width, a one-line tip given a second line.
    const int lineHeight = FBalloon.LineHeight();
    EXPECT_EQ(FBalloon.ClientPanel->width(), 480);
    // The first text line ends level with the foot of the bulb, and further lines run under it.
    // With a line height of 16 the label starts at 7 + 32 - 16 + 1 = 24, and it is 480 - 14 = 466
    // wide.
    EXPECT_EQ(FBalloon.Msg->geometry(), QRect(CS, CS + 32 - lineHeight + 1, 480 - 2 * CS,
                                              QFontMetrics(FBalloon.font()).height() + lineHeight));
    EXPECT_EQ(FBalloon.Icon->geometry(), QRect(CS, CS, 32, 32));
    TOffice97Button* back = FBalloon.Contents().Tips().TipsButton(tbBack);
    TOffice97Button* next = FBalloon.Contents().Tips().TipsButton(tbNext);
    TOffice97Button* close = FBalloon.Contents().Tips().TipsButton(tbClose);
    ASSERT_TRUE(back && next && close);
    EXPECT_EQ(FBalloon.Contents().Tips().TipsButtonCount(), 3);
    const int w = FBalloon.Contents().Tips().TipsButtonWidth();
    // The row is measured from the right edge inwards. With buttons 75 wide, Close starts at 473 -
    // 75 = 398, Next at 316 and Back at 234.
    EXPECT_EQ(close->x() + w, 480 - CS);
    EXPECT_EQ(next->x() + w + CS, close->x());
    EXPECT_EQ(back->x() + w + CS, next->x());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the first row
    // below it.
    EXPECT_EQ(close->y(), FBalloon.Msg->geometry().bottom() + 1 + CS);
    EXPECT_EQ(FBalloon.ClientPanel->height(), close->y() + FBalloon.ButtonHeight() + CS);
    // The first of three tips is showing, so there is a way on but none back.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Close is not marked as the cancel button, yet Esc closes the tips, as the test without tips
    // shows.
    EXPECT_FALSE(close->Cancel());

    int changes = 0;
    // Set after the balloon is up, so only the moves made by the buttons are counted: two clicks
    // on Next give 2. The sender is the balloon, not the dialog object or the button.
    FBalloon.TipsDlg().SetOnTipsTipChange([&](QObject* sender) {
        EXPECT_EQ(sender, &FBalloon);
        ++changes;
    });
    Click(next);
    EXPECT_EQ(FBalloon.TipsDlg().TipIndex(), 1);
    EXPECT_TRUE(back->isEnabled());
    Click(next);
    EXPECT_EQ(FBalloon.TipsDlg().TipIndex(), 2);
    EXPECT_EQ(Caption(FBalloon.Msg), FBalloon.Contents().Tips().TipIndent() + "Третий совет.");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(changes, 2);
    Click(back);
    EXPECT_EQ(FBalloon.TipsDlg().TipIndex(), 1);
    Click(close);
    EXPECT_FALSE(FBalloon.Shown());
    // The kind outlives the closing, so Kind() alone does not tell whether a balloon is up;
    // Shown() does.
    EXPECT_EQ(FBalloon.Kind(), bkTips);
}

TEST_F(TopicBalloons, ALongTipWrapsUnderTheBulbAndResizesTheBalloon) {
    const QString longTip =
        QString("Длинный совет, который не помещается в одну строку. ").repeated(6);
    Tips({"Короткий.", longTip}, 0);
    FBalloon.ShowTips();
    ASSERT_TRUE(WaitShown(0));
    // The geometry with the short tip, kept to compare with the one after the long tip has been
    // laid out.
    const QRect before = FBalloon.geometry();
    Click(FBalloon.Contents().Tips().TipsButton(tbNext));
    // Even a one-line tip gets room for a second line, so only a height above two lines proves
    // that the text wrapped.
    EXPECT_GT(FBalloon.Msg->height(), 2 * FBalloon.LineHeight());
    EXPECT_EQ(FBalloon.ClientPanel->width(), 480);
    EXPECT_GT(FBalloon.geometry().height(), before.height()) << "placed anew for its new size";
}

// A tip of a 10,000-letter word or of 5,000 lines is fitted like a message's text: the
// balloon stays a pixel inside the work area, the tip broken and cut short, its buttons on the
// panel and answering.
TEST_F(TopicBalloons, TipsLargerThanTheScreenAreFittedAndTheButtonsStayUsable) {
    // The two tips fail to fit in different ways: the single word offers no space to break at, and
    // the 5,000 lines are far too many for the height.
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QString("строка %1").arg(i);
    for (const QString& tip : {QString(10000, u'ж'), lines.join('\n')}) {
        // Sets the index back to 0 in each round, since the click on Next below leaves it at 1.
        Tips({tip, "Второй совет."}, 0);
        FBalloon.ShowTips();
        ASSERT_TRUE(WaitShown(0));
        const QRect area = FBalloon.screen()->availableGeometry();
        const QRect window = FBalloon.WindowRect().ToQRect();
        // Shrinks the work area by one pixel on each side: an area of 1920 by 1080 at the origin
        // leaves columns 1 to 1918 and rows 1 to 1078 for the window.
        EXPECT_TRUE(area.adjusted(1, 1, -1, -1).contains(window))
            << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
        // U+2026 is the ellipsis, the mark that the text was cut short.
        EXPECT_TRUE(Caption(FBalloon.Msg).endsWith(QChar(0x2026)));
        TOffice97Button* next = FBalloon.Contents().Tips().TipsButton(tbNext);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(FBalloon.ClientPanel->rect().contains(next->geometry()));
        // The fitting must not stick: after the click the short tip stands in full and the panel
        // keeps its usual width.
        Click(next);
        EXPECT_EQ(Caption(FBalloon.Msg), FBalloon.Contents().Tips().TipIndent() + "Второй совет.");
        EXPECT_EQ(FBalloon.ClientPanel->width(), 480);
        // Closed so that the next round opens the balloon afresh with the other tip.
        FBalloon.Close();
    }
}

TEST_F(TopicBalloons, NoTipsShowNoTextOneEmptyLineAndNoWayOn) {
    // Back is left out of the set, so TipsButton answers null for it below; callers must check
    // before using a button that may have been left out.
    FBalloon.TipsDlg().SetVisibleButtons({tbClose, tbNext});
    FBalloon.ShowTips();
    ASSERT_TRUE(WaitShown(0));
    // With an empty list there is no valid position, and -1 says so.
    EXPECT_EQ(FBalloon.TipsDlg().TipIndex(), -1);
    EXPECT_EQ(Caption(FBalloon.Msg), "");
    // The extra second line is only for tips with text, so the empty label is a single line high.
    EXPECT_EQ(FBalloon.Msg->height(), FBalloon.LineHeight());
    EXPECT_EQ(FBalloon.Contents().Tips().TipsButton(tbBack), nullptr);
    EXPECT_FALSE(FBalloon.Contents().Tips().TipsButton(tbNext)->isEnabled());
    EXPECT_EQ(FBalloon.Contents().Tips().TipsButtonCount(), 2);
    // Esc closes the tips.
    Escape();
    EXPECT_FALSE(FBalloon.Shown());
}

TEST_F(TopicBalloons, RightToLeftTipsMirrorThemselves) {
    // Set before the show, so that the first layout is already the mirrored one.
    FBalloon.setLayoutDirection(Qt::RightToLeft);
    Tips({"Совет."}, 0);
    FBalloon.ShowTips();
    ASSERT_TRUE(WaitShown(0));
    const QRect text = FBalloon.Msg->geometry();
    // The bulb ends flush with the right edge of the text. For a text from 7 to 472 it starts at
    // 472 + 1 - 32 = 441.
    EXPECT_EQ(FBalloon.Icon->x(), text.right() + 1 - 32);
    const int w = FBalloon.Contents().Tips().TipsButtonWidth();
    EXPECT_EQ(FBalloon.Contents().Tips().TipsButton(tbClose)->x(), text.x());
    EXPECT_EQ(FBalloon.Contents().Tips().TipsButton(tbNext)->x(), text.x() + w + CS);
    // The row runs the other way, with Close at the left edge. With buttons 75 wide the three
    // start at 7, 89 and 171.
    EXPECT_EQ(FBalloon.Contents().Tips().TipsButton(tbBack)->x(), text.x() + 2 * (w + CS));
}

TEST_F(TopicBalloons, TheOffice2000GuideHasOptionsAndSearchUnderTheRequestBox) {
    AddTopics(FBalloon.GuideDlg().Topics(), 3);
    FBalloon.GuideDlg().SetTitle("Помощник");
    // An empty handler is enough: a button is enabled because a handler is set, whatever the
    // handler does.
    FBalloon.GuideDlg().OnGuideSearchClick = [](QObject*) {};
    FBalloon.ShowGuide();
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(FBalloon.Kind(), bkGuide);
    EXPECT_EQ(FBalloon.Contents().Guide().GuideButton(gbClose), nullptr);
    EXPECT_EQ(FBalloon.Contents().Guide().GuideButton(gbTips), nullptr);
    TOffice97Button* options = FBalloon.Contents().Guide().GuideButton(gbOptions);
    TOffice97Button* search = FBalloon.Contents().Guide().GuideButton(gbSearch);
    ASSERT_TRUE(options && search);
    // Here Search stands in the row with Options and is counted; in the classic look below it is
    // not.
    EXPECT_EQ(FBalloon.Contents().Guide().GuideButtonCount(), 2);
    const int width = FBalloon.ClientPanel->width();
    EXPECT_EQ(options->x(), CS);
    EXPECT_EQ(search->x(), width - search->width() - CS);
    EXPECT_EQ(options->y(), search->y());
    EXPECT_FALSE(options->isEnabled()) << "no handler";
    EXPECT_TRUE(search->isEnabled());
    EXPECT_FALSE(search->font().bold());
    EXPECT_TRUE(FBalloon.DividerTop->isHidden());
    EXPECT_TRUE(FBalloon.DividerBottom->isHidden());
    const QRect box = FBalloon.InputBoxBorder->geometry();
    // The border holds two lines of text and 4 pixels more. With a line height of 16 it is 36
    // high, and the box in it is 32 high, 2 pixels down and 1 pixel in from each side.
    EXPECT_EQ(box, QRect(CS, box.y(), width - 2 * CS, 2 * FBalloon.LineHeight() + 4));
    EXPECT_EQ(FBalloon.InputBox->geometry(),
              QRect(CS + 1, box.y() + 2, width - 2 * CS - 2, 2 * FBalloon.LineHeight()));
    EXPECT_EQ(search->y(), box.bottom() + 1 + CS);
    // No spacing is added here, because the height of the topics panel already includes the gap
    // after its last topic.
    EXPECT_EQ(FBalloon.TopicsPanel->geometry().bottom() + 1, box.y());
    EXPECT_EQ(FBalloon.ClientPanel->height(), search->y() + FBalloon.ButtonHeight() + CS);
    // The request box takes the focus on opening, so typing can begin without a click.
    EXPECT_EQ(QApplication::focusWidget(), FBalloon.InputBox);
    EXPECT_EQ(TopicButton(FBalloon.Contents().Guide().Page(), 0)->ControlType(), bsHintButton);
}

TEST_F(TopicBalloons, TheClassicGuideSetsABoldSearchBetweenDividersAboveTipsOptionsClose) {
    FBalloon.BalloonOptions().SetOffice2000Look(false);
    AddTopics(FBalloon.GuideDlg().Topics(), 3);
    FBalloon.GuideDlg().SetRequestResult(true);
    FBalloon.GuideDlg().OnGuideOptionsClick = [](QObject*) {};
    // One tip is enough to enable the Tips button, and it gives the click at the end something to
    // show.
    FBalloon.TipsDlg().Tips().Add("Совет");
    FBalloon.ShowGuide();
    ASSERT_TRUE(WaitShown(0));
    const int width = FBalloon.ClientPanel->width();
    TOffice97Button* search = FBalloon.Contents().Guide().GuideButton(gbSearch);
    TOffice97Button* tips = FBalloon.Contents().Guide().GuideButton(gbTips);
    TOffice97Button* options = FBalloon.Contents().Guide().GuideButton(gbOptions);
    TOffice97Button* close = FBalloon.Contents().Guide().GuideButton(gbClose);
    ASSERT_TRUE(search && tips && options && close);
    // Four buttons exist but the count is 3, as Search stands by itself above the lower divider
    // and is not part of the row.
    EXPECT_EQ(FBalloon.Contents().Guide().GuideButtonCount(), 3);
    EXPECT_TRUE(FBalloon.DividerTop->isVisible());
    EXPECT_EQ(FBalloon.DividerTop->geometry(),
              QRect(CS, FBalloon.TopicsPanel->geometry().bottom() + 1, width - 2 * CS, 1));
    EXPECT_EQ(FBalloon.InputBoxBorder->y(), FBalloon.DividerTop->y() + 1 + CS);
    EXPECT_TRUE(search->font().bold());
    EXPECT_TRUE(search->HoverFont().bold());
    EXPECT_EQ(search->x(), (width - search->width()) / 2);
    EXPECT_FALSE(search->isEnabled()) << "no handler";
    EXPECT_TRUE(FBalloon.DividerBottom->isVisible());
    // The lower divider is 2 pixels shorter than the upper one: in a panel 300 wide they measure
    // 284 and 286.
    EXPECT_EQ(FBalloon.DividerBottom->geometry(),
              QRect(CS, search->y() + FBalloon.ButtonHeight() + CS, width - 2 * CS - 2, 1));
    // Three buttons and the two gaps between them; the last CS takes off the gap after the third.
    // With buttons 75 wide the row is 239, so in a panel 300 wide it starts at (300 - 239) / 2 =
    // 30.
    const int rowWidth = 3 * (FBalloon.Contents().Guide().GuideButtonWidth() + CS) - CS;
    EXPECT_EQ(tips->x(), (width - rowWidth) / 2);
    EXPECT_EQ(options->x(), tips->x() + FBalloon.Contents().Guide().GuideButtonWidth() + CS);
    EXPECT_EQ(close->x(), options->x() + FBalloon.Contents().Guide().GuideButtonWidth() + CS);
    EXPECT_EQ(tips->y(), FBalloon.DividerBottom->y() + 1 + CS);
    EXPECT_TRUE(tips->isEnabled());
    EXPECT_TRUE(options->isEnabled());
    EXPECT_EQ(TopicButton(FBalloon.Contents().Guide().Page(), 0)->ControlType(), bsRadioButton);

    // Tips replaces the guide by the tips in the same window.
    Click(tips);
    // The change of kind counts as a second show, hence the 1.
    ASSERT_TRUE(WaitShown(1));
    EXPECT_EQ(FBalloon.Kind(), bkTips);
    EXPECT_TRUE(FBalloon.InputBox->isHidden());
}

TEST_F(TopicBalloons, WithoutARequestTheGuideHasNoBoxNoSearchAndNoFocus) {
    FBalloon.BalloonOptions().SetOffice2000Look(false);
    FBalloon.GuideDlg().SetAcceptRequest(false);
    AddTopics(FBalloon.GuideDlg().Topics(), 2);
    FBalloon.ShowGuide();
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(FBalloon.Contents().Guide().GuideButton(gbSearch), nullptr);
    EXPECT_TRUE(FBalloon.InputBox->isHidden());
    EXPECT_TRUE(FBalloon.InputBoxBorder->isHidden());
    EXPECT_TRUE(FBalloon.DividerTop->isHidden());
    // With no request box there is nothing in the guide that should take the focus.
    EXPECT_EQ(FBalloon.FocusControl(), nullptr);
    EXPECT_FALSE(FBalloon.Contents().Guide().GuideButton(gbTips)->isEnabled()) << "no tips";
    // A Tips button without tips does nothing.
    Click(FBalloon.Contents().Guide().GuideButton(gbTips));
    EXPECT_EQ(FBalloon.Kind(), bkGuide);
}

TEST_F(TopicBalloons, TheButtonStatesHandlerHasTheLastWord) {
    int calls = 0;
    FBalloon.GuideDlg().OnGuideSearchClick = [](QObject*) {};
    // The flags come in by reference, already worked out from the handlers: no options handler
    // gives false, the search handler gives true. The handler turns both round, so the buttons can
    // only be right if its values were applied last.
    FBalloon.GuideDlg().OnGuideGetBtnStates = [&](QObject* sender, bool& options, bool& search) {
        EXPECT_EQ(sender, &FBalloon);
        EXPECT_FALSE(options);
        EXPECT_TRUE(search);
        options = true;
        search = false;
        ++calls;
    };
    FBalloon.ShowGuide();
    // Not preceded by a wait: the handler runs within ShowGuide itself, and once only.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(FBalloon.Contents().Guide().GuideButton(gbOptions)->isEnabled());
    EXPECT_FALSE(FBalloon.Contents().Guide().GuideButton(gbSearch)->isEnabled());
}

TEST_F(TopicBalloons, TypingKeepsTheRequestAndLeavesTheBalloonWhereItIs) {
    QStringList seen;
    FBalloon.GuideDlg().SetRequest("ля");
    FBalloon.GuideDlg().OnGuideRequestChange = [&](QObject*) {
        seen << FBalloon.GuideDlg().Request();
    };
    FBalloon.ShowGuide();
    ASSERT_TRUE(WaitShown(0));
    EXPECT_TRUE(seen.isEmpty()) << "copying the request into the box is no change";
    // The request given beforehand is selected, so the first letter typed replaces it; that is why
    // the requests seen start with "г" and not with "ляг".
    EXPECT_EQ(FBalloon.InputBox->textCursor().selectedText(), "ля");
    const QRect place = FBalloon.geometry();
    int notified = 0;
    // Counts the general notices of changed options. Typing must raise none, only
    // OnGuideRequestChange.
    FBalloon.GuideDlg().SetOnChange([&](TOptionsObject*) { ++notified; });
    Type(FBalloon.InputBox, "гушка");
    EXPECT_EQ(seen, (QStringList{"г", "гу", "гуш", "гушк", "гушка"}));
    EXPECT_EQ(FBalloon.GuideDlg().Request(), "гушка");
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(FBalloon.geometry(), place);
}

TEST_F(TopicBalloons, SearchRefillsTheTopicsAndShowsTheFirstPageAgain) {
    TTopicsList& topics = FBalloon.GuideDlg().Topics();
    AddTopics(topics, 40);
    int searches = 0;
    // The handler runs with the balloon hidden and may rebuild the whole list; the guide comes
    // back by itself afterwards.
    FBalloon.GuideDlg().OnGuideSearchClick = [&](QObject*) {
        ++searches;
        EXPECT_FALSE(FBalloon.Shown());
        const QString request = FBalloon.GuideDlg().Request();
        QStringList all;
        for (int i = 1; i <= 40; ++i)
            all << QStringLiteral("Тема %1").arg(i);
        // The new list is gathered before this, so only matching topics go back in. The match is
        // by substring: "Тема 3" also finds "Тема 30".
        topics.Clear();
        for (const QString& topic : all.filter(request))
            topics.Add(topic);
    };
    FBalloon.ShowGuide();
    ASSERT_TRUE(WaitShown(0));
    // Leaves the first page first, otherwise the return to topic 0 after the search would prove
    // nothing.
    Click(FBalloon.Contents().Guide().GuideButton(gbNextPage));
    ASSERT_GT(FBalloon.Contents().Guide().Page().FirstTopic(), 0);
    Type(FBalloon.InputBox, "Тема 3");
    // Enter in the request box searches.
    QTest::keyClick(FBalloon.InputBox, Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    ASSERT_TRUE(WaitShown(1));
    EXPECT_EQ(FBalloon.Contents().Guide().Page().FirstTopic(), 0);
    EXPECT_EQ(topics.Count(), 11); // "Тема 3" and "Тема 30" to "Тема 39"
    // The request stays in the box, so it can be changed and searched for again.
    EXPECT_EQ(FBalloon.InputBox->toPlainText(), "Тема 3");
}

TEST_F(TopicBalloons, AFailingSearchIsReportedAndLeavesTheGuideUsable) {
    AddTopics(FBalloon.GuideDlg().Topics(), 3);
    // Changes the list before it throws, so the test can see that a half-done search still leaves
    // page and list in step.
    FBalloon.GuideDlg().OnGuideSearchClick = [this](QObject*) {
        FBalloon.GuideDlg().Topics().Add("Тема 4");
        throw std::runtime_error("поиск сломался");
    };
    FBalloon.ShowGuide();
    ASSERT_TRUE(WaitShown(0));
    Click(FBalloon.Contents().Guide().GuideButton(gbSearch));
    // The click came from the event loop, so the error goes to OnException instead of the caller,
    // and the balloon stays closed.
    EXPECT_EQ(FErrors, QStringList{"поиск сломался"});
    EXPECT_FALSE(FBalloon.Shown());
    // The lock held during the search must be released on the error path too, or later changes
    // would go unnoticed.
    EXPECT_FALSE(FBalloon.GuideDlg().Updating());
    EXPECT_EQ(FBalloon.Contents().Guide().Page().TopicCount(), 4) << "arranged anew";
    int notified = 0;
    // Takes the place of the balloon's own handler for a moment to show that a single Add gives a
    // single notice.
    FBalloon.GuideDlg().SetOnChange([&](TOptionsObject*) { ++notified; });
    FBalloon.GuideDlg().Topics().Add("Тема 5");
    EXPECT_EQ(notified, 1) << "the topics are unlocked";
    // From here on the notices go to the balloon itself again instead of the counter, which is
    // about to go unused.
    FBalloon.GuideDlg().SetOnChange([this](TOptionsObject* s) { FBalloon.OptionsChanged(s); });

    // Called directly, the search passes the error on.
    FBalloon.ShowGuide();
    // This error reaches the caller and is not added to FErrors, which matters for the count
    // below.
    EXPECT_THROW(FBalloon.GuideSearch(), std::runtime_error);

    // In a modal loop the guide ends rather than leave the child without a window to use.
    WhenModal([this] { QTest::keyClick(FBalloon.InputBox, Qt::Key_Return); });
    // The modal call has to return by itself here; with the balloon hidden and the loop still
    // running, nothing could end it.
    EXPECT_EQ(FBalloon.ShowGuideModal(), std::nullopt);
    // One error from the click and one from the modal search; the direct call reported none.
    EXPECT_EQ(FErrors.size(), 2);
    EXPECT_FALSE(FBalloon.InModalLoop());
}

TEST_F(TopicBalloons, TheHintCentresOkUnderANarrowerDivider) {
    AddTopics(FBalloon.HintDlg().Topics(), 2);
    FBalloon.HintDlg().SetTitle("Dirura");
    FBalloon.ShowHint();
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(FBalloon.Kind(), bkHint);
    TOffice97Button* ok = FBalloon.Contents().Hint().HintButton(0);
    const int width = FBalloon.ClientPanel->width();
    EXPECT_GE(width, 160);
    EXPECT_EQ(ok->Caption(), "&OK");
    // OK doubles as the cancel button, since a hint has nothing else to answer.
    EXPECT_TRUE(ok->Cancel());
    EXPECT_EQ(ok->x(), (width - ok->width()) / 2);
    // As wide as the lower divider of the classic guide: in the narrowest panel of 160 it measures
    // 160 - 14 - 2 = 144.
    EXPECT_EQ(FBalloon.DividerBottom->geometry(),
              QRect(CS, FBalloon.TopicsPanel->geometry().bottom() + 1, width - 2 * CS - 2, 1));
    EXPECT_EQ(ok->y(), FBalloon.DividerBottom->y() + 1 + CS);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    EXPECT_EQ(TopicButton(FBalloon.Contents().Hint().Page(), 0)->ControlType(), bsRadioButton);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(FBalloon.Shown());
}

// A hint told without activation asks the window system not to give it the focus (whether the
// focus stays is seen on a real display), and a click on it closes it, OK unfocused; a message
// after it replaces it.
TEST_F(TopicBalloons, AHintShownWithoutActivationRefusesTheFocusAndAClickClosesIt) {
    FBalloon.HintDlg().SetTitle("Dirura");
    FBalloon.HintDlg().SetDescription(QStringLiteral("Поставь каждую картинку в её клетку."));
    FBalloon.ShowHintNoActivate();
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(FBalloon.Kind(), bkHint);
    EXPECT_EQ(TAssistantBalloon::LabelCaption(FBalloon.Msg),
              QStringLiteral("Поставь каждую картинку в её клетку."));
    EXPECT_TRUE(FBalloon.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(FBalloon.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(FBalloon.focusWidget(), nullptr);
    // A point just inside the text label, in the balloon's coordinates. The click thus lands on
    // plain text, away from OK.
    const QPointF at = FBalloon.Msg->mapTo(&FBalloon, QPointF(4, 4));
    QMouseEvent press(QEvent::MouseButtonPress, at, FBalloon.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Sent to the window and not to the label, so it takes the path of a real click through the
    // balloon.
    QCoreApplication::sendEvent(FBalloon.windowHandle(), &press);
    EXPECT_FALSE(FBalloon.Shown());

    FBalloon.ShowHintNoActivate();
    ASSERT_TRUE(WaitShown(1));
    // Called while the hint is up: the message has to take over the same window, which makes it
    // the third show.
    FBalloon.MessageDlg(QStringLiteral("Молодец!"), mtInformation, {}, 0);
    ASSERT_TRUE(WaitShown(2));
    EXPECT_EQ(FBalloon.Kind(), bkMessage);
    EXPECT_EQ(TAssistantBalloon::LabelCaption(FBalloon.Msg), QStringLiteral("Молодец!"));
    // The hint's button is kept, not deleted, so it must be hidden for other kinds or it would
    // show through the message.
    EXPECT_TRUE(FBalloon.Contents().Hint().HintButton(0)->isHidden());
}

TEST_F(TopicBalloons, ATopicClickReportsItsIdOrItsIndex) {
    TTopicsList& topics = FBalloon.HintDlg().Topics();
    AddTopics(topics, 4);
    // Only this topic gets an ID; the others report their index.
    topics.Objects(1)->SetTopicID(7);
    int ownCalls = 0;
    // A topic's own handler takes the click for itself. The common handler is not called, so 2 is
    // missing from the list checked below.
    topics.Objects(2)->SetOnClick([&](QObject* sender, int32_t id) {
        EXPECT_EQ(sender, &FBalloon);
        EXPECT_EQ(id, 2);
        ++ownCalls;
    });
    std::vector<int32_t> ids;
    FBalloon.HintDlg().OnHintTopicClick = [&](QObject*, int32_t id) { ids.push_back(id); };
    FBalloon.ShowHint();
    ASSERT_TRUE(WaitShown(0));
    for (int p = 0; p < 4; ++p)
        Click(TopicButton(FBalloon.Contents().Hint().Page(), p));
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 7, 3}));
    EXPECT_EQ(ownCalls, 1);
    // Outside a modal loop a topic click reports and leaves the balloon open.
    EXPECT_TRUE(FBalloon.Shown());
}

TEST_F(TopicBalloons, AModalGuideOrHintAnswersTheChosenTopic) {
    struct TCase {
        TBalloonKind Kind;
        int Position;
        // What the modal call should return: the ID 7 for position 1, and the plain index 3 for
        // position 3, which has no ID.
        std::optional<int32_t> Result;
    };
    TTopicsList* lists[] = {&FBalloon.GuideDlg().Topics(), &FBalloon.HintDlg().Topics()};
    for (TTopicsList* topics : lists) {
        AddTopics(*topics, 4);
        topics->Objects(1)->SetTopicID(7);
    }
    for (const TCase c :
         {TCase{bkGuide, 1, 7}, TCase{bkGuide, 3, 3}, TCase{bkHint, 3, 3}, TCase{bkHint, 1, 7}}) {
        // Each kind has its own page, so the buttons must be taken from the page of the kind about
        // to be shown.
        const TTopicPage& page = c.Kind == bkGuide ? FBalloon.Contents().Guide().Page()
                                                   : FBalloon.Contents().Hint().Page();
        bool goesOn = false;
        WhenModal([&] {
            // The topic at index 0 reports 0, which ends no loop.
            Click(TopicButton(page, 0));
            // Recorded inside the loop and checked after it, because by then the second click has
            // ended the loop. A result of 0 equals mrNone, so the topic at index 0 cannot be the
            // answer.
            goesOn = FBalloon.InModalLoop() && FBalloon.ModalResult() == mrNone;
            Click(TopicButton(page, c.Position));
        });
        const auto result =
            c.Kind == bkGuide ? FBalloon.ShowGuideModal() : FBalloon.ShowHintModal(true);
        EXPECT_TRUE(goesOn);
        EXPECT_EQ(result, c.Result);
    }
    EXPECT_TRUE(FBalloon.Thought());
    // Esc and Close (the hint's OK) answer nothing.
    WhenModal([this] { Escape(); });
    // An empty optional keeps "closed without a choice" apart from the number of a topic.
    EXPECT_EQ(FBalloon.ShowGuideModal(), std::nullopt);
    WhenModal([this] { Click(FBalloon.Contents().Hint().HintButton(0)); });
    EXPECT_EQ(FBalloon.ShowHintModal(), std::nullopt);
}

TEST_F(TopicBalloons, PagingReplacesTheBalloonAndMovesTheFocus) {
    TTopicsList& topics = FBalloon.HintDlg().Topics();
    AddTopics(topics, 40);
    FBalloon.ShowHint();
    ASSERT_TRUE(WaitShown(0));
    // The reference stays good while paging: the page object is refilled, not replaced.
    const TTopicPage& page = FBalloon.Contents().Hint().Page();
    ASSERT_LT(page.TopicCount(), 40);
    // The page ends within three fifths of the screen, the OK row included.
    const int screen = QGuiApplication::primaryScreen()->geometry().height();
    // Leaves room under the topics for the OK row. On a screen 1000 high with buttons 25 high the
    // panel ends by 600 - 25 - 28 = 547.
    EXPECT_LE(FBalloon.TopicsPanel->geometry().bottom(),
              screen * 3 / 5 - FBalloon.ButtonHeight() - 4 * CS);
    // The hint numbers its buttons 0 for OK, 1 for the previous page and 2 for the next.
    TOffice97Button* more = FBalloon.Contents().Hint().HintButton(2);
    TOffice97Button* back = FBalloon.Contents().Hint().HintButton(1);
    EXPECT_EQ(more->Caption(), "See more...");
    int pages = 1;
    // The button hides on the last page, which ends the loop; the last page is reached when first
    // topic and count add up to 40.
    while (more->isVisible()) {
        Click(more);
        ++pages;
        EXPECT_TRUE(back->isVisible());
    }
    EXPECT_GT(pages, 1);
    EXPECT_EQ(page.FirstTopic() + page.TopicCount(), 40);
    // The button that had the focus is now hidden, so the focus passes to the one that remains.
    // The same happens the other way round on the first page.
    EXPECT_EQ(QApplication::focusWidget(), back);
    EXPECT_EQ(back->Caption(), "See previous...");
    while (back->isVisible())
        Click(back);
    EXPECT_EQ(page.FirstTopic(), 0);
    EXPECT_EQ(QApplication::focusWidget(), more);
    // Opened again, a balloon starts from its first page.
    Click(more);
    FBalloon.ShowHint();
    EXPECT_EQ(page.FirstTopic(), 0);
}

} // namespace
