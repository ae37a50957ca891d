// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TTopicContent.h"

#include <array>

// The guide balloon: icon, title, description, a page of topics, the request box with Search,
// and the command buttons, in the Office 2000 look or the classic one. GUI thread.
class TGuideContent : public TTopicContent {
public:
    explicit TGuideContent(TAssistantBalloon& balloon);

    TBalloonKind Kind() const override { return bkGuide; }
    const TOptionsObject* Options() const override;
    void BuildButtons() override;
    void Arrange() override;
    // Enter in the request box searches.
    void Enter() override;

    // The guide balloon: GuideDlg()'s icon, title, description, a page of its topics, the
    // request box with "&Search" (when AcceptRequest) and the command buttons ("&Options" and
    // "&Search" in the Office 2000 look; "&Tips", "&Options", "Close" under a bold "&Search" in
    // the classic look). Set GuideDlg()'s texts, topics and events first. Both start on the
    // first page of topics, with the request box focused, and hide whatever was shown before.
    // ShowGuide returns at once; a click on a topic calls the topic's own OnClick or else
    // GuideDlg().OnGuideTopicClick, with the topic's id (its TopicID, or its index when that is
    // negative). ShowGuideModal runs the modal loop and answers the id of the topic clicked, or
    // nothing when the balloon was closed (Esc, Close) or the application quit; a topic whose
    // id is 0 does not end the loop. Thought chooses the thought-balloon outline.
    void ShowGuide(bool Thought);
    std::optional<int32_t> ShowGuideModal(bool Thought) { return ShowModal(Thought); }
    // The search (the Search button and Enter in the request box): nothing without
    // GuideDlg().OnGuideSearchClick; otherwise the balloon is hidden, the handler refills the
    // topics (their changes are not shown meanwhile), and the guide appears again from its first
    // page. If the handler throws, the guide is arranged anew but stays hidden, the topics and
    // options are usable again, and the exception passes on. (From the button and the key the
    // exception is reported through OnException; a modal guide's loop then ends.)
    void GuideSearch();

    // The command row's buttons (which ones depends on the look) and their common width.
    int GuideButtonCount() const { return FGuideButtonCount; }
    int GuideButtonWidth() const { return FGuideButtonWidth; }
    // None for a command button that is not present; the paging buttons always exist.
    TOffice97Button* GuideButton(TGuideDlgBtn button) const;

protected:
    const TTopicsList& Topics() const override;
    // The visible buttons or the request box may have changed since the guide was built.
    void BeforeShow() override { BuildButtons(); }

private:
    // What the rest of the guide needs below its topics.
    int GuideReserve() const;
    void PlaceGuideCommandButtons(int& y, int rowWidth);
    void UpdateGuideButtonStates();
    void GuideButtonClick(QObject* Sender);
    void InputBoxChange();

    int FGuideButtonCount = 0;
    int FGuideButtonWidth = 0;
    // The command buttons gbClose..gbSearch; the paging buttons are the page's.
    std::array<TOffice97Button*, 4> FGuideButtons{};
};
