// SPDX-License-Identifier: GPL-3.0-or-later
// The hint balloon: title, description, a page of topics and OK.
#include "balloon/TAssistantBalloon.h"

#include <QFrame>

namespace {

// 0 OK, 1 the previous page, 2 the next page.
const char* const HintDlgBtnCaptions[3] = {"&OK", "See previous...", "See more..."};

QString HintCaption(int button) {
    return QString::fromLatin1(HintDlgBtnCaptions[button]);
}

} // namespace

// Answers button 1 or 2 from the page, which owns the paging buttons; any other index, not just 0,
// yields OK.
TOffice97Button* TAssistantBalloon::HintButton(int index) const {
    if (index == 1)
        return FHintPage->BackButton();
    if (index == 2)
        return FHintPage->NextButton();
    return FHintOK;
}

// The OK button and the page are made on the first call only, but captions, size, fonts and
// colours are applied on every call, so running it again restyles the same buttons.
void TAssistantBalloon::BuildHintButtons() {
    FHintButtonWidth = ButtonWidth({HintCaption(0)});
    if (!FHintOK) {
        // OK and the page share this one handler, so HintButtonClick has to tell them apart by
        // control type and tag. Guarded passes anything thrown to ReportError instead of letting
        // it unwind through the event loop.
        const auto click = [this](QObject* s) { Guarded([&] { HintButtonClick(s); }); };
        FHintOK = CreateButton(0, click);
        FHintOK->SetCancel(true);
        FHintPage = std::make_unique<TTopicPage>(TopicsPanel, 1, 2, click);
    }
    ApplyButtonRecipe(*FHintOK, HintCaption(0), FHintButtonWidth, bkHint);
    FHintButtonWidth = FHintOK->width();
    const TFont& font = FBalloonOptions.Font();
    const TFont& hover = FBalloonOptions.HoverFont();
    FHintPage->BuildPagingButtons(HintCaption(1), HintCaption(2), font.Font(), font.Color(),
                                  hover.Font(), hover.Color(), FBalloonOptions.Office2000Look(),
                                  FBalloonOptions.Color());
}

void TAssistantBalloon::ArrangeHint() {
    const int cs = FBalloonOptions.Metrics().ControlSpacing();
    SetIconPicture(FHintDlg.Icon());
    SetLabelCaption(Title, FHintDlg.Title());
    SetLabelCaption(Msg, FHintDlg.Description());
    int y = ArrangeHeader(FBalloonOptions.Metrics().MinHintDlgWidth(), FHintButtonWidth);
    const int width = ClientPanel->width();
    // The reserve covers what is laid out under the topics: the divider, the OK button and two
    // spacings. With a button height of 24 and a spacing of 8 it is 24 + 32 = 56.
    TTopicPageLook look = TopicLook(FButtonHeight + 4 * cs);
    look.TopicType = bsRadioButton;
    look.HeadingColor = Qt::black;
    y = FHintPage->Fill(FHintDlg.Topics(), y, width, look);
    DividerBottom->setGeometry(cs, y, width - 2 * cs - 2, DividerBottom->height());
    DividerBottom->show();
    y += DividerBottom->height() + cs;
    FHintOK->move((width - FHintOK->width()) / 2, y);
    FHintOK->show();
    y += cs + FButtonHeight;
    FFocusControl = FHintOK;
    ClientPanel->resize(width, y);
    MirrorIfRightToLeft();
    std::vector<QWidget*> chain = FHintPage->TabChain();
    chain.push_back(FHintOK);
    SetTabChain(chain);
}

void TAssistantBalloon::HintButtonClick(QObject* Sender) {
    auto* button = qobject_cast<TOffice97Button*>(Sender);
    if (!button)
        return;
    // Topics must be caught before the switch: a topic's tag is its index in the list, so the
    // first topic, with tag 0, would otherwise close the balloon like OK.
    if (button->ControlType() == bsRadioButton || button->ControlType() == bsHintButton)
        return TopicClick(button, FHintDlg.Topics(), FHintDlg.OnHintTopicClick);
    switch (button->Tag()) {
    case 0:
        Close();
        break;
    case 1:
        TurnPage(*FHintPage, false, &TAssistantBalloon::ArrangeHint);
        break;
    case 2:
        TurnPage(*FHintPage, true, &TAssistantBalloon::ArrangeHint);
        break;
    default:
        break;
    }
}

void TAssistantBalloon::ShowHint(bool Thought) {
    PrepareTopicBalloon(bkHint, Thought);
    ShowActivate();
}

void TAssistantBalloon::ShowHintNoActivate(bool Thought) {
    // Has to run before the reset below, because ArrangeHint points FFocusControl at OK.
    PrepareTopicBalloon(bkHint, Thought);
    // OK with the focus would keep a click on the balloon from closing it.
    FFocusControl = nullptr;
    ShowNoActivate();
}

// Answers the id of the clicked topic, or its index if the id is negative; nullopt when the
// balloon ends in another way, such as by OK.
std::optional<int32_t> TAssistantBalloon::ShowHintModal(bool Thought) {
    return ShowTopicBalloonModal(bkHint, Thought);
}
