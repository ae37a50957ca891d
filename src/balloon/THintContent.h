// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TTopicContent.h"

// The hint balloon: icon, title, description, a page of topics and OK, which, like Esc, closes
// it. GUI thread.
class THintContent : public TTopicContent {
public:
    explicit THintContent(TAssistantBalloon& balloon) : TTopicContent(balloon) {}

    TBalloonKind Kind() const override { return bkHint; }
    const TOptionsObject* Options() const override;
    void BuildButtons() override;
    void Arrange() override;

    // The hint balloon: HintDlg()'s icon, title, description, a page of its topics and "&OK".
    // Otherwise as the guide: ShowHint calls the topic's OnClick or else
    // HintDlg().OnHintTopicClick; ShowHintModal answers the chosen topic's id.
    // ShowHintNoActivate shows the same without taking the activation, so the focus stays where
    // the user types; a click on it (or its OK) closes it. Returns at once.
    void ShowHint(bool Thought);
    std::optional<int32_t> ShowHintModal(bool Thought) { return ShowModal(Thought); }
    void ShowHintNoActivate(bool Thought);

    int HintButtonWidth() const { return FHintButtonWidth; }
    // 0 is OK, 1 the previous page, 2 the next page; they live as long as the balloon.
    TOffice97Button* HintButton(int index) const;

protected:
    const TTopicsList& Topics() const override;

private:
    void HintButtonClick(QObject* Sender);

    int FHintButtonWidth = 0;
    TOffice97Button* FHintOK = nullptr;
};
