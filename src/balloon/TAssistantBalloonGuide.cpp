// SPDX-License-Identifier: GPL-3.0-or-later
// The guide balloon: title, description, a page of topics, the request box with Search, and the
// command buttons, in the Office 2000 look or the classic one.
#include "balloon/TAssistantBalloon.h"

#include "platform/TScopeExit.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Indexed by TGuideDlgBtn.
const char* const GuideDlgBtnCaptions[6] = {"Close",   "&Options",        "&Tips",
                                            "&Search", "See previous...", "See more..."};

// The button number must lie in 0 to 5, since the array is read without a check; a new
// TGuideDlgBtn value needs its caption at the same position.
QString GuideCaption(int button) {
    return QString::fromLatin1(GuideDlgBtnCaptions[button]);
}

} // namespace

// The paging buttons belong to the topic page, the other four to FGuideButtons. BuildGuideButtons
// must have run before a paging button is asked for, as it creates the page; a command button that
// the options or the look leave out has an empty slot.
TOffice97Button* TAssistantBalloon::GuideButton(TGuideDlgBtn button) const {
    if (button == gbBackPage)
        return FGuidePage->BackButton();
    if (button == gbNextPage)
        return FGuidePage->NextButton();
    return FGuideButtons[button];
}

// Brings the buttons in line with the options and may run again after each change: missing ones
// are created, unwanted ones freed, kept ones restyled. ArrangeGuide relies on the page, count and
// width set here.
void TAssistantBalloon::BuildGuideButtons() {
    const bool office = FBalloonOptions.Office2000Look();
    const TGuideDlgButtons visible = FGuideDlg.VisibleButtons();
    // The Office 2000 look has no Close and no Tips; Search needs the request box.
    const auto present = [&](int b) {
        if (!visible.Contains(TGuideDlgBtn(b)) || (office && (b == gbClose || b == gbTips)))
            return false;
        return b != gbSearch || FGuideDlg.AcceptRequest();
    };
    // The command row: Options and Search in the Office 2000 look; the classic look sets its
    // Search apart, above the row.
    QStringList captions;
    for (int b = gbClose; b <= gbSearch; ++b) {
        if (present(b) && (office || b != gbSearch))
            captions << GuideCaption(b);
    }
    // Counts the command row only. With all four buttons visible and requests accepted, the
    // classic look counts 3 (Close, Options, Tips) because Search stands apart, and the Office
    // 2000 look counts 2 (Options, Search).
    FGuideButtonCount = int(captions.size());
    FGuideButtonWidth = ButtonWidth(captions);
    for (int b = gbClose; b <= gbSearch; ++b) {
        // A reference to the slot, so that a button created below is stored in the array, where
        // the layout and the tab chain look for it.
        TOffice97Button*& button = FGuideButtons[b];
        if (!present(b)) {
            FreeButton(button);
            continue;
        }
        if (!button)
            button = CreateButton(b, [this](QObject* s) { Guarded([&] { GuideButtonClick(s); }); });
        ApplyButtonRecipe(*button, GuideCaption(b), FGuideButtonWidth, bkGuide);
        // The classic Search does not share the row's width: it takes that of its own caption plus
        // FButtonGap on either side, and is bold in both its normal and its hover font.
        if (b == gbSearch && !office) {
            QFont bold = FBalloonOptions.Font().Font();
            button->resize(QFontMetrics(bold).horizontalAdvance(GuideCaption(b)) + 2 * FButtonGap,
                           button->height());
            bold.setBold(true);
            QFont hover = FBalloonOptions.HoverFont().Font();
            hover.setBold(true);
            button->SetFont(bold, FBalloonOptions.Font().Color());
            button->SetHoverFont(hover, FBalloonOptions.HoverFont().Color());
        }
    }
    // The page and the text connection are made once, under the same condition. Connecting again
    // on a later rebuild would run InputBoxChange several times for one edit.
    if (!FGuidePage) {
        FGuidePage =
            std::make_unique<TTopicPage>(TopicsPanel, gbBackPage, gbNextPage, [this](QObject* s) {
                Guarded([&] { GuideButtonClick(s); });
            });
        connect(InputBox, &QPlainTextEdit::textChanged, this,
                [this] { Guarded([&] { InputBoxChange(InputBox); }); });
    }
    const TFont& font = FBalloonOptions.Font();
    const TFont& hover = FBalloonOptions.HoverFont();
    FGuidePage->BuildPagingButtons(GuideCaption(gbBackPage), GuideCaption(gbNextPage), font.Font(),
                                   font.Color(), hover.Font(), hover.Color(), office,
                                   FBalloonOptions.Color());
}

// Adds up the height that the parts below the topics need, so that the topic page can leave room
// for them. For example, in the classic look with spacing 5, button height 25, an input box 30
// high, Search and a command row: 30 + 4 + 10 = 44, plus 20 + 25 = 89, plus 10 + 25 + 10 = 134.
int TAssistantBalloon::GuideReserve() const {
    const int cs = FBalloonOptions.Metrics().ControlSpacing();
    const bool classic = !FBalloonOptions.Office2000Look();
    int reserve = 0;
    if (FGuideDlg.AcceptRequest()) {
        reserve += InputBox->height() + 4 + 2 * cs;
        if (classic && FGuideButtons[gbSearch])
            reserve += 4 * cs + FButtonHeight;
    }
    if (FGuideButtonCount > 0)
        reserve += 2 * cs + FButtonHeight + (classic ? 2 * cs : 0);
    return reserve;
}

// Lays the guide out from top to bottom, with y as the upper edge of the next part. The header
// comes first because the panel width read after it serves all the parts below. BuildGuideButtons
// must have run before.
void TAssistantBalloon::ArrangeGuide() {
    const TBalloonMetrics& metrics = FBalloonOptions.Metrics();
    const int cs = metrics.ControlSpacing();
    const bool office = FBalloonOptions.Office2000Look();
    const bool accept = FGuideDlg.AcceptRequest();
    SetIconPicture(FGuideDlg.Icon());
    SetLabelCaption(Title, FGuideDlg.Title());
    SetLabelCaption(Msg, FGuideDlg.Description());
    {
        // Copying the request back is no edit of the user's.
        const QSignalBlocker quiet(InputBox);
        // With signals on, this would emit textChanged and so run InputBoxChange, which stores the
        // request and calls OnGuideRequestChange.
        InputBox->setPlainText(FGuideDlg.Request());
    }
    ColourInputBoxBorder();
    // One gap fewer than buttons: three buttons of 80 with spacing 5 give 3 * 85 - 5 = 250. With
    // no buttons it is negative, and PlaceGuideCommandButtons then leaves it unread.
    const int rowWidth = FGuideButtonCount * (FGuideButtonWidth + cs) - cs;
    int y = ArrangeHeader(metrics.MinGuideDlgWidth(), rowWidth);
    const int width = ClientPanel->width();
    TTopicPageLook look = TopicLook(GuideReserve());
    look.TopicType = FGuideDlg.RequestResult() ? bsRadioButton : bsHintButton;
    look.HeadingColor = FBalloonOptions.Font().Color();
    look.BackButtonExtra = 1;
    y = FGuidePage->Fill(FGuideDlg.Topics(), y, width, look);
    // isHidden tells whether a control was itself hidden; isVisible would also be false while the
    // balloon is off the screen, as it is when GuideSearch arranges it.
    const bool above =
        !TopicsPanel->isHidden() || !Icon->isHidden() || !Title->isHidden() || !Msg->isHidden();
    DividerTop->setVisible(!office && accept && above);
    if (!DividerTop->isHidden()) {
        DividerTop->setGeometry(cs, y, width - 2 * cs, DividerTop->height());
        y += DividerTop->height() + cs;
    }
    InputBoxBorder->setVisible(accept);
    InputBox->setVisible(accept);
    if (accept) {
        InputBoxBorder->setGeometry(cs, y, width - 2 * cs, 2 * FLineHeight + 4);
        // The input box is created without wrapping, for a single line; the guide's request takes
        // two lines and has to wrap.
        InputBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // The box sits inside its frame, 1 in from the sides and 2 from top and bottom. With width
        // 300, spacing 5 and line height 15, the frame is 290 by 34 and the box 288 by 30.
        InputBox->setGeometry(cs + 1, y + 2, width - 2 * cs - 2, 2 * FLineHeight);
        y += InputBoxBorder->height() + cs;
    }
    PlaceGuideCommandButtons(y, rowWidth);
    ClientPanel->resize(width, y);
    MirrorIfRightToLeft();
    UpdateGuideButtonStates();
    std::vector<QWidget*> chain = FGuidePage->TabChain();
    if (accept)
        chain.push_back(InputBox);
    // Tab order follows the buttons' places: left to right in the Office 2000 look, and in the
    // classic look Search first, then the row beneath it.
    for (int b : office ? std::vector<int>{gbOptions, gbSearch}
                        : std::vector<int>{gbSearch, gbTips, gbOptions, gbClose}) {
        if (FGuideButtons[b])
            chain.push_back(FGuideButtons[b]);
    }
    SetTabChain(chain);
    if (accept) {
        // The whole request is selected, so typing replaces it.
        InputBox->selectAll();
        FFocusControl = InputBox;
    }
}

// Moves y below the last row placed. Only buttons that exist are moved, so an absent one leaves no
// gap.
void TAssistantBalloon::PlaceGuideCommandButtons(int& y, int rowWidth) {
    const int cs = FBalloonOptions.Metrics().ControlSpacing();
    const int width = ClientPanel->width();
    TOffice97Button* search = FGuideButtons[gbSearch];
    if (FBalloonOptions.Office2000Look()) {
        // Two buttons stand at the two edges, Options left and Search right; one is centred.
        const bool pair = FGuideButtonCount == 2;
        // With width 300, spacing 5 and buttons 80 wide, a pair stands at 5 and 215, a single
        // button at 110.
        if (search)
            search->move(pair ? width - search->width() - cs : (width - search->width()) / 2, y);
        if (TOffice97Button* options = FGuideButtons[gbOptions])
            options->move(pair ? cs : (width - options->width()) / 2, y);
        if (FGuideButtonCount > 0)
            y += cs + FButtonHeight;
        // The look can change while the guide is on show, so a divider left by the classic look
        // has to be hidden here.
        DividerBottom->hide();
    } else {
        if (search) {
            search->move((width - search->width()) / 2, y);
            y += cs + FButtonHeight;
        }
        DividerBottom->setVisible(FGuideButtonCount > 0);
        if (FGuideButtonCount > 0) {
            DividerBottom->setGeometry(cs, y, width - 2 * cs - 2, DividerBottom->height());
            y += DividerBottom->height() + cs;
            // The row is centred as a whole: at width 300 and row width 250, three buttons of 80
            // with spacing 5 start at 25, 110 and 195.
            int x = (width - rowWidth) / 2;
            for (int b : {gbTips, gbOptions, gbClose}) {
                if (TOffice97Button* button = FGuideButtons[b]) {
                    button->move(x, y);
                    x += FGuideButtonWidth + cs;
                }
            }
            y += cs + FButtonHeight;
        }
    }
    for (TOffice97Button* button : FGuideButtons) {
        if (button)
            button->show();
    }
}

// Options and Search start out enabled when they have a click handler, and OnGuideGetBtnStates is
// then given both states. Tips depends only on whether there are tips to show.
void TAssistantBalloon::UpdateGuideButtonStates() {
    bool options = bool(FGuideDlg.OnGuideOptionsClick);
    bool search = bool(FGuideDlg.OnGuideSearchClick);
    if (const TGuideGetBtnStatesEvent handler = FGuideDlg.OnGuideGetBtnStates)
        handler(this, options, search);
    if (TOffice97Button* button = FGuideButtons[gbOptions])
        button->setEnabled(options);
    if (TOffice97Button* button = FGuideButtons[gbTips])
        button->setEnabled(FTipsDlg.Tips().Count() > 0);
    if (TOffice97Button* button = FGuideButtons[gbSearch])
        button->setEnabled(search);
}

// Hides the balloon while the handler fills the topics, then arranges and shows it again. If the
// handler throws, the guide is still arranged, but the balloon stays hidden and the exception goes
// on to the caller.
void TAssistantBalloon::GuideSearch() {
    // A copy, so that a handler that replaces or clears the event while running does not destroy
    // the function being executed.
    const TNotifyEvent handler = FGuideDlg.OnGuideSearchClick;
    if (!handler)
        return;
    ShowBalloon(false);
    // The search may leave a different list, so paging starts again at its first topic.
    FGuidePage->SetFirstTopic(0);
    FGuideDlg.SetUpdating(true);
    FGuideDlg.Topics().BeginUpdate();
    // Whatever the handler does, the topics and the options take changes again and the guide
    // shows what the list now holds.
    const auto done = [this] {
        FGuideDlg.Topics().EndUpdate();
        FGuideDlg.SetUpdating(false);
        ArrangeGuide();
    };
    try {
        handler(this);
    } catch (...) {
        done();
        throw;
    }
    done();
    ShowBalloon(true);
}

void TAssistantBalloon::InputBoxChange(QObject*) {
    {
        // Taken as an ordinary option change, each keystroke could re-arrange the guide, and
        // ArrangeGuide sets the text anew and selects it all, so the next key would overwrite it.
        // The mark is cleared before the handler runs, even if storing the request throws.
        FGuideDlg.SetUpdating(true);
        TScopeExit done([this] { FGuideDlg.SetUpdating(false); });
        FGuideDlg.SetRequest(InputBox->toPlainText());
    }
    if (const TNotifyEvent handler = FGuideDlg.OnGuideRequestChange)
        handler(this);
}

// Command, paging and topic buttons all arrive here. Topics are told by their control type first,
// so the tag is read as a TGuideDlgBtn only for the rest.
void TAssistantBalloon::GuideButtonClick(QObject* Sender) {
    auto* button = qobject_cast<TOffice97Button*>(Sender);
    if (!button)
        return;
    if (button->ControlType() == bsRadioButton || button->ControlType() == bsHintButton)
        return TopicClick(button, FGuideDlg.Topics(), FGuideDlg.OnGuideTopicClick);
    switch (button->Tag()) {
    case gbClose:
        Close();
        break;
    case gbOptions:
        if (const TNotifyEvent handler = FGuideDlg.OnGuideOptionsClick)
            handler(this);
        break;
    case gbTips:
        // Checked again at the click, since the list may have changed after the button's state was
        // set.
        if (FTipsDlg.Tips().Count() > 0)
            ShowTips();
        break;
    case gbSearch:
        GuideSearch();
        break;
    case gbBackPage:
        // Turning a page moves the topics and everything under them, so ArrangeGuide is passed
        // along to lay the guide out anew.
        TurnPage(*FGuidePage, false, &TAssistantBalloon::ArrangeGuide);
        break;
    case gbNextPage:
        TurnPage(*FGuidePage, true, &TAssistantBalloon::ArrangeGuide);
        break;
    default:
        break;
    }
}

// Does not wait for an answer: a click on a topic is passed to OnGuideTopicClick through
// GuideButtonClick.
void TAssistantBalloon::ShowGuide(bool Thought) {
    PrepareTopicBalloon(bkGuide, Thought);
    ShowActivate();
}

std::optional<int32_t> TAssistantBalloon::ShowGuideModal(bool Thought) {
    return ShowTopicBalloonModal(bkGuide, Thought);
}
