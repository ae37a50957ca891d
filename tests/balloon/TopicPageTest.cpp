// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTopicPage.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A client panel of 200 pixels with a topics panel in it, as the balloon has them, and a page on
// the topics panel that records the clicks it is given.
class TopicPageTest : public ::testing::Test {
protected:
    // The look is filled in before the paging buttons are built, since they take their font and
    // colour from it. The client is shown last; without that no child would count as visible.
    void SetUp() override {
        FClient.resize(200, 600);
        FPanel = new QWidget(&FClient);
        // The numbers 1 and 2 become the tags of the previous and next buttons.
        FPage = std::make_unique<TTopicPage>(FPanel, 1, 2, [this](QObject* s) { FClicked = s; });
        FLook.Font.setPixelSize(13);
        FLook.FontColor = Qt::black;
        FLook.Color = QColor(0xFF, 0xFF, 0xC0);
        FLook.HeadingColor = Qt::darkBlue;
        FPage->BuildPagingButtons("See previous...", "See more...", FLook.Font, Qt::black,
                                  FLook.Font, Qt::black, true, FLook.Color);
        FClient.show();
    }

    void AddTopics(int n) {
        for (int i = 1; i <= n; ++i)
            FTopics.Add(QStringLiteral("Тема %1").arg(i));
    }

    // Returns the y below the topics panel, or FY itself when there are no topics.
    int Fill() { return FPage->Fill(FTopics, FY, FClient.width(), FLook); }
    void Arrange() { Fill(); }
    // The page only moves its first topic and calls back to have itself laid out anew. The result
    // is false when there is no further page.
    bool Next() {
        return FPage->NextPage(FTopics, [this] { Arrange(); });
    }
    bool Previous() {
        return FPage->PreviousPage(FTopics, FLook.ControlSpacing, [this] { Arrange(); });
    }
    // Where a page ends at the latest: three fifths of the screen less what lies above and below.
    int Limit() const { return FLook.ScreenHeight * 3 / 5 - FY - FLook.Reserve; }

    // Not range checked. Buttons past the current page may exist but are hidden, as the paging
    // test uses.
    TOffice97Button* Topic(int position) const { return FPage->TopicButtons()[position]; }
    TOffice97Button* Back() const { return FPage->BackButton(); }
    TOffice97Button* More() const { return FPage->NextButton(); }

    QWidget FClient;
    // A child of FClient, which deletes it.
    QWidget* FPanel = nullptr;
    // Declared after FClient, so the page goes before the panel it works on.
    std::unique_ptr<TTopicPage> FPage;
    TTopicPageLook FLook;
    TTopicsList FTopics;
    int FY = 60;
    QObject* FClicked = nullptr;
};

TEST_F(TopicPageTest, TenShortTopicsMakeOnePageExactlyAsTallAsThey) {
    AddTopics(10);
    const int bottom = Fill();
    EXPECT_EQ(FPage->FirstTopic(), 0);
    EXPECT_EQ(FPage->TopicCount(), 10);
    EXPECT_TRUE(Back()->isHidden());
    EXPECT_TRUE(More()->isHidden());
    // The panel is inset by the spacing of 7 on both sides: 200 - 14 = 186 wide.
    EXPECT_EQ(FPanel->geometry(), QRect(7, FY, 200 - 14, FPanel->height()));
    int expected = 0;
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(Topic(p)->y(), expected);
        EXPECT_EQ(Topic(p)->width(), FPanel->width());
        EXPECT_EQ(Topic(p)->Tag(), p);
        EXPECT_EQ(Topic(p)->Caption(), FTopics.Strings(p));
        EXPECT_TRUE(Topic(p)->isVisible());
        expected += Topic(p)->height() + FLook.ControlSpacing;
    }
    // The gap after the last topic is part of the height. Ten topics 20 high give 10 * 27 = 270,
    // and a bottom at 60 + 270 = 330.
    EXPECT_EQ(FPanel->height(), expected);
    EXPECT_EQ(bottom, FY + expected);
    EXPECT_FALSE(Next());
    EXPECT_FALSE(Previous());
}

TEST_F(TopicPageTest, NoTopicsHideThePanelAndLeaveYAlone) {
    AddTopics(3);
    // Filled once with topics, so that the panel is visible and the second fill has something to
    // hide.
    Fill();
    FTopics.Clear();
    EXPECT_EQ(Fill(), FY);
    EXPECT_TRUE(FPanel->isHidden());
}

TEST_F(TopicPageTest, PagesForwardAndBackKeepTheirPlaceAndTheFocus) {
    AddTopics(40);
    Fill();
    const int firstCount = FPage->TopicCount();
    const int firstHeight = FPanel->height();
    ASSERT_LT(firstCount, 40);
    // The page ends where the next topic would reach into the next-page button's room.
    const TOffice97Button* last = Topic(firstCount - 1);
    // The next button needs its own room within the limit, so the topics must end that much
    // earlier.
    EXPECT_LT(last->y() + last->height(), Limit() - FLook.ButtonHeight);
    EXPECT_TRUE(Topic(firstCount)->isHidden());
    EXPECT_TRUE(Back()->isHidden());
    EXPECT_TRUE(More()->isVisible());
    EXPECT_EQ(More()->y(), last->y() + last->height() + FLook.ControlSpacing);

    Next();
    EXPECT_EQ(FPage->FirstTopic(), firstCount);
    Previous();
    EXPECT_EQ(FPage->FirstTopic(), 0);
    std::vector<int> firsts{0};
    while (!More()->isHidden()) {
        // Remembered to check that the next button stays in place from page to page, so repeated
        // clicks need no move of the mouse.
        const int nextY = More()->y();
        const int height = FPanel->height();
        Next();
        firsts.push_back(FPage->FirstTopic());
        EXPECT_TRUE(Back()->isVisible());
        EXPECT_EQ(Back()->y(), 0);
        EXPECT_EQ(Topic(0)->y(), Back()->height() + FLook.ControlSpacing);
        // The panel may grow but not shrink while paging forward, so the balloon does not jump.
        EXPECT_GE(FPanel->height(), height);
        if (!More()->isHidden()) {
            EXPECT_EQ(More()->y(), nextY);
            // While there is a next page the focus stays off the previous button; it goes there
            // once the next button hides.
            EXPECT_NE(FClient.focusWidget(), Back());
        }
    }
    EXPECT_EQ(FPage->FirstTopic() + FPage->TopicCount(), 40);
    EXPECT_EQ(FClient.focusWidget(), Back());
    EXPECT_EQ(FPanel->height(), firstHeight) << "the last page is no shorter";

    // Back again page by page: the ruler finds the same pages.
    for (size_t page = firsts.size() - 1; page > 0; --page) {
        // Pages differ in length, so the way back has to be measured. The starts noted on the way
        // forward are the measure: from 0, 12, 23 the steps must lead to 12 and then 0.
        Previous();
        EXPECT_EQ(FPage->FirstTopic(), firsts[page - 1]);
    }
    EXPECT_EQ(FClient.focusWidget(), More());
    EXPECT_TRUE(Back()->isHidden());
    EXPECT_EQ(FPage->TopicCount(), firstCount);
    EXPECT_EQ(FPanel->height(), firstHeight);
}

TEST_F(TopicPageTest, ATopicTallerThanThePageStandsAloneOnIt) {
    // Three fifths of 200 is 120, less the 60 above, so under 60 pixels remain for a page once the
    // reserve is off.
    FLook.ScreenHeight = 200;
    FTopics.Add(QString("очень длинная тема ").repeated(30));
    AddTopics(3);
    Fill();
    EXPECT_GT(Topic(0)->height(), Limit());
    // A page takes at least one topic, however tall; with none, paging could not get past this
    // one.
    EXPECT_EQ(FPage->TopicCount(), 1);
    EXPECT_TRUE(More()->isVisible());
    Next();
    EXPECT_EQ(FPage->FirstTopic(), 1);
    EXPECT_GE(FPage->TopicCount(), 1);
}

TEST_F(TopicPageTest, AHeadingIsTallerDisabledPlainAndOutOfTheTabChain) {
    FTopics.Add("Темы");
    FTopics.Objects(0)->SetFlags(TTopicOptions::tfHeading);
    AddTopics(1);
    Fill();
    TOffice97Button* heading = Topic(0);
    TOffice97Button* topic = Topic(1);
    EXPECT_FALSE(heading->isEnabled());
    EXPECT_FALSE(heading->ShowGlyph());
    EXPECT_FALSE(heading->TabStop());
    EXPECT_FALSE(heading->OnClick());
    EXPECT_EQ(heading->InactiveColor(), FLook.HeadingColor);
    EXPECT_EQ(heading->cursor().shape(), Qt::ArrowCursor);
    // A heading gets 120 percent of the fitted height, rounded to the nearest pixel: 21 gives
    // (2520 + 50) / 100 = 25.
    EXPECT_EQ(heading->height(), (heading->FittedHeight() * 120 + 50) / 100);
    EXPECT_GT(heading->height(), heading->FittedHeight());
    EXPECT_TRUE(topic->isEnabled());
    EXPECT_TRUE(topic->ShowGlyph());
    EXPECT_TRUE(topic->TabStop());
    EXPECT_EQ(topic->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(topic->height(), topic->FittedHeight());
    ASSERT_TRUE(topic->OnClick());
    topic->OnClick()(topic);
    EXPECT_EQ(FClicked, topic);
    // The heading is in the chain for its order, but with TabStop off the Tab key passes it by.
    EXPECT_EQ(FPage->TabChain(), (std::vector<QWidget*>{heading, topic}));

    // The same button made a topic again is clickable again.
    FTopics.Objects(0)->SetFlags(0);
    Fill();
    EXPECT_TRUE(heading->isEnabled());
    EXPECT_TRUE(heading->OnClick());
    EXPECT_EQ(heading->height(), heading->FittedHeight());
}

TEST_F(TopicPageTest, FlagsBecomeFontStylesNormalAndUnderTheMouse) {
    struct TCase {
        uint8_t Flags;
        bool Bold, Underline, Italic;
        bool HoverBold, HoverUnderline, HoverItalic;
    };
    // The last three columns are the font under the mouse. In the fourth case underline and italic
    // are expected in both states, while in the third and last the style appears under the mouse
    // only.
    const TCase cases[] = {
        {0, false, false, false, false, false, false},
        {1 << 2 | 1 << 5, true, false, false, true, false, false},
        {1 << 4, false, false, false, false, true, false},
        {1 << 1 | 1 << 3, false, true, true, false, true, true},
        {1 << 6, false, false, false, false, false, true},
    };
    // The base font is bold on purpose: the cases without a bold flag must come out plain, so the
    // weight comes from the flags and not from the look.
    FLook.Font.setBold(true);
    for (const TCase& c : cases) {
        FTopics.Clear();
        AddTopics(1);
        FTopics.Objects(0)->SetFlags(c.Flags);
        Fill();
        const QFont font = Topic(0)->Font();
        const QFont hover = Topic(0)->HoverFont();
        // Names the failing case by its flags. The cast is needed because a uint8_t would print as
        // a character.
        SCOPED_TRACE(int(c.Flags));
        EXPECT_EQ(font.bold(), c.Bold);
        EXPECT_EQ(font.underline(), c.Underline);
        EXPECT_EQ(font.italic(), c.Italic);
        EXPECT_EQ(hover.bold(), c.HoverBold);
        EXPECT_EQ(hover.underline(), c.HoverUnderline);
        EXPECT_EQ(hover.italic(), c.HoverItalic);
        EXPECT_EQ(hover.pixelSize(), 13);
    }
}

TEST_F(TopicPageTest, TheKindChoosesTheTopicLookAndTheRoomUnderThePreviousButton) {
    AddTopics(40);
    FLook.TopicType = bsHintButton;
    FLook.BackButtonExtra = 1;
    Fill();
    EXPECT_EQ(Topic(0)->ControlType(), bsHintButton);
    Next();
    // One pixel more than the plain spacing: under a button 20 high the first topic starts at 20 +
    // 7 + 1 = 28.
    EXPECT_EQ(Topic(0)->y(), Back()->height() + FLook.ControlSpacing + 1);
    EXPECT_EQ(Back()->ControlType(), bsUpButton);
    EXPECT_EQ(More()->ControlType(), bsDownButton);
    EXPECT_EQ(Back()->Tag(), 1);
    EXPECT_EQ(More()->Tag(), 2);
    EXPECT_EQ(Back()->width(), FPanel->width());
}

TEST_F(TopicPageTest, AListThatShrankBelowThePageStartsAgainFromTheFirstPage) {
    AddTopics(40);
    Fill();
    const int firstCount = FPage->TopicCount();
    Next();
    Next();
    const int first = FPage->FirstTopic();
    ASSERT_GT(first, 0);
    // Cuts the list to one topic fewer than lie before the page. If the page started at 20, 19
    // remain and its first topic and the one before it are gone.
    while (FTopics.Count() > first - 1)
        FTopics.Delete(FTopics.Count() - 1);
    // The way back needs no topic of the now empty page either.
    Previous();
    EXPECT_EQ(FPage->FirstTopic(), 0);
    EXPECT_TRUE(Back()->isHidden());
    // Either all that is left fits on the first page, or the page is as full as it was at the
    // start.
    EXPECT_EQ(FPage->TopicCount(), std::min(first - 1, firstCount));
    EXPECT_TRUE(Topic(0)->isVisible());

    // Shrunk and arranged anew (as a change of the topics does) before any paging.
    FTopics.Clear();
    AddTopics(40);
    Fill();
    Next();
    // Two topics are fewer than the page's first index, so this fill finds its place beyond the
    // end and must go back to 0 without a paging call.
    while (FTopics.Count() > 2)
        FTopics.Delete(FTopics.Count() - 1);
    Fill();
    EXPECT_EQ(FPage->FirstTopic(), 0);
    EXPECT_EQ(FPage->TopicCount(), 2);
    EXPECT_TRUE(Back()->isHidden());
    EXPECT_TRUE(More()->isHidden());
}

} // namespace
