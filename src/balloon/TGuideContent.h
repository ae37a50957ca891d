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

    // See TAssistantBalloon::ShowGuide, ShowGuideModal and GuideSearch.
    void ShowGuide(bool Thought);
    std::optional<int32_t> ShowGuideModal(bool Thought) { return ShowModal(Thought); }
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
