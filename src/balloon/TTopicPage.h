// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TTopicsList.h"
#include "widgets/TOffice97Button.h"

#include <QColor>
#include <QFont>

#include <functional>
#include <vector>

class QWidget;

// How one kind lays out its topics in one arrangement: the guide and the hint differ in these.
struct TTopicPageLook {
    int ControlSpacing = 7;
    int ButtonHeight = 20;
    // The height of the primary screen: a page ends where three fifths of it are used up.
    int ScreenHeight = 768;
    // What the rest of the balloon below the topics needs of those three fifths.
    int Reserve = 0;
    QFont Font;
    QColor FontColor;
    bool Office2000Look = true;
    QColor Color;
    TButtonControlType TopicType = bsRadioButton;
    // The colour of a heading's caption (headings are disabled buttons).
    QColor HeadingColor;
    // Room left under the previous-page button beyond ControlSpacing.
    int BackButtonExtra = 0;
};

// One kind's page of topics on the balloon's topics panel: word-wrapped, link-like buttons
// stacked one page at a time, with a previous-page button above when topics come before the page
// and a next-page button below when topics follow it. The guide and the hint each have one; both
// share the panel, and the balloon shows one kind at a time. Lives on the GUI thread.
//
// Topic buttons are children of the panel, grown on demand up to the longest page seen and reused
// for every page; buttons beyond the page are hidden. Each topic button's Tag is the topic's index
// in the list.
class TTopicPage {
public:
    // Makes the two paging buttons on panel, with the given tags; onClick is given to them and to
    // every topic button that is not a heading.
    TTopicPage(QWidget* panel, int backTag, int nextTag, TOffice97Button::TClickEvent onClick);

    QWidget* Panel() const { return FPanel; }
    TOffice97Button* BackButton() const { return FBack; }
    TOffice97Button* NextButton() const { return FNext; }
    const std::vector<TOffice97Button*>& TopicButtons() const { return FButtons; }

    // The index of the first topic on the page, and how many topics the page holds.
    int FirstTopic() const { return FFirstTopic; }
    void SetFirstTopic(int value) { FFirstTopic = value; }
    int TopicCount() const { return FTopicCount; }

    // Gives the paging buttons their captions and look; they stay hidden until a page needs them.
    void BuildPagingButtons(const QString& backCaption, const QString& nextCaption,
                            const QFont& font, const QColor& fontColor, const QFont& hoverFont,
                            const QColor& hoverColor, bool office2000Look, const QColor& color);

    // Lays out the page of topics on the panel, whose top is y within a client panel of
    // clientWidth, and answers the y below the panel; with no topics the panel is hidden and y
    // is answered unchanged. A page holds at least one topic, however tall. A list that has shrunk
    // below the first topic (so that the page would be empty) starts again from the first page.
    int Fill(const TTopicsList& topics, int y, int clientWidth, const TTopicPageLook& look);

    // Turns to the next or the previous page: arrange lays the balloon out again (it calls Fill).
    // Answers whether the panel's height changed, or false when there was no page to turn to.
    // The paging button that the user can go on with takes the focus on the last and on the first
    // page.
    bool NextPage(const TTopicsList& topics, const std::function<void()>& arrange);
    bool PreviousPage(const TTopicsList& topics, int controlSpacing,
                      const std::function<void()>& arrange);

    // The visible buttons of the panel from top to bottom, the order Tab takes through them.
    std::vector<QWidget*> TabChain() const;

private:
    TOffice97Button* NewButton(int tag, TButtonControlType type);
    TOffice97Button* ButtonAt(int position);
    // Sets b up for topic i of the list.
    void SetUpTopic(TOffice97Button* b, const TTopicsList& topics, int i,
                    const TTopicPageLook& look);
    int FitTopics(const TTopicsList& topics, int ty, int limit, const TTopicPageLook& look);

    QWidget* FPanel;
    TOffice97Button* FBack;
    TOffice97Button* FNext;
    TOffice97Button::TClickEvent FOnClick;
    std::vector<TOffice97Button*> FButtons;
    int FFirstTopic = 0;
    int FTopicCount = 0;
};
