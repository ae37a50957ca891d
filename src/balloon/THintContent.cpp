// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/THintContent.h"

#include "balloon/TAssistantBalloon.h"

#include <QFrame>

namespace {

// 0 OK, 1 the previous page, 2 the next page.
const char* const HintDlgBtnCaptions[3] = {"&OK", "See previous...", "See more..."};

// The index must be 0 to 2; it is not checked.
QString HintCaption(int button) {
    return QString::fromLatin1(HintDlgBtnCaptions[button]);
}

} // namespace

const TOptionsObject* THintContent::Options() const {
    return &Balloon().HintDlg();
}

const TTopicsList& THintContent::Topics() const {
    return Balloon().HintDlg().Topics();
}

// Indexes 1 and 2 go through FPage, so BuildButtons must have run before they are asked for. Every
// other index answers OK, which is null until then.
TOffice97Button* THintContent::HintButton(int index) const {
    if (index == 1)
        return FPage->BackButton();
    if (index == 2)
        return FPage->NextButton();
    return FHintOK;
}

// May run again for each showing: the widgets are made once, while caption, fonts, colours and
// width are applied anew, so a changed look reaches the existing buttons.
void THintContent::BuildButtons() {
    FHintButtonWidth = ButtonWidth({HintCaption(0)});
    if (!FHintOK) {
        // One handler serves OK and the page's buttons; HintButtonClick tells them apart.
        const auto click = [this](QObject* s) { Guarded([&] { HintButtonClick(s); }); };
        FHintOK = CreateButton(0, click);
        FHintOK->SetCancel(true);
        FPage = std::make_unique<TTopicPage>(Balloon().TopicsPanel, 1, 2, click);
    }
    ApplyButtonRecipe(*FHintOK, HintCaption(0), FHintButtonWidth);
    // Read back from the button, so that Arrange and HintButtonWidth use the width the recipe
    // really gave it.
    FHintButtonWidth = FHintOK->width();
    const TFont& font = Look().Font();
    const TFont& hover = Look().HoverFont();
    FPage->BuildPagingButtons(HintCaption(1), HintCaption(2), font.Font(), font.Color(),
                              hover.Font(), hover.Color(), Look().Office2000Look(), Look().Color());
}

void THintContent::Arrange() {
    TAssistantBalloon& balloon = Balloon();
    const THintDlgOptions& options = balloon.HintDlg();
    const int cs = Look().Metrics().ControlSpacing();
    SetIconPicture(options.Icon());
    TAssistantBalloon::SetLabelCaption(balloon.Title, options.Title());
    TAssistantBalloon::SetLabelCaption(balloon.Msg, options.Description());
    // The OK width goes in here, so BuildButtons must come before Arrange.
    int y = ArrangeHeader(Look().Metrics().MinHintDlgWidth(), FHintButtonWidth);
    const int width = balloon.ClientPanel->width();
    // The room kept below the topics. With a spacing of 8, a button height of 24 and a divider of
    // 2, the rows below use 2 + 8 + 8 + 24 = 42 of the 24 + 32 = 56 kept.
    TTopicPageLook look = TopicLook(balloon.ButtonHeight() + 4 * cs);
    look.TopicType = bsRadioButton;
    look.HeadingColor = Qt::black;
    y = FPage->Fill(options.Topics(), y, width, look);
    QFrame* DividerBottom = balloon.DividerBottom;
    DividerBottom->setGeometry(cs, y, width - 2 * cs - 2, DividerBottom->height());
    DividerBottom->show();
    y += DividerBottom->height() + cs;
    FHintOK->move((width - FHintOK->width()) / 2, y);
    FHintOK->show();
    y += cs + balloon.ButtonHeight();
    balloon.SetFocusControl(FHintOK);
    balloon.ClientPanel->resize(width, y);
    // Comes after the last move and resize, since it works on the finished left-to-right places.
    MirrorIfRightToLeft();
    std::vector<QWidget*> chain = FPage->TabChain();
    chain.push_back(FHintOK);
    SetTabChain(chain);
}

void THintContent::HintButtonClick(QObject* Sender) {
    auto* button = qobject_cast<TOffice97Button*>(Sender);
    if (!button)
        return;
    // Topics are known by their control type, not their tag, so only OK and the paging buttons
    // reach the switch.
    if (button->ControlType() == bsRadioButton || button->ControlType() == bsHintButton)
        return TopicClick(button, Balloon().HintDlg().OnHintTopicClick);
    switch (button->Tag()) {
    case 0:
        Balloon().Close();
        break;
    case 1:
        TurnPage(false);
        break;
    case 2:
        TurnPage(true);
        break;
    default:
        break;
    }
}

void THintContent::ShowHint(bool Thought) {
    Prepare(Thought);
    Balloon().ShowActivate();
}

// The focus control is cleared after Prepare because Arrange names OK as the focus control;
// clearing it before an Arrange would have no effect.
void THintContent::ShowHintNoActivate(bool Thought) {
    Prepare(Thought);
    // OK with the focus would keep a click on the balloon from closing it.
    Balloon().SetFocusControl(nullptr);
    Balloon().ShowNoActivate();
}
