// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TGuideContent.h"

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

// button must be a TGuideDlgBtn value, 0 to 5, as it indexes the table directly.
QString GuideCaption(int button) {
    return QString::fromLatin1(GuideDlgBtnCaptions[button]);
}

} // namespace

TGuideContent::TGuideContent(TAssistantBalloon& balloon) : TTopicContent(balloon) {}

const TOptionsObject* TGuideContent::Options() const {
    return &Balloon().GuideDlg();
}

const TTopicsList& TGuideContent::Topics() const {
    return Balloon().GuideDlg().Topics();
}

// The two paging buttons belong to FPage, the others to FGuideButtons. FPage is made by
// BuildButtons, which must have run before a paging button is asked for. A command button that is
// not present gives null.
TOffice97Button* TGuideContent::GuideButton(TGuideDlgBtn button) const {
    if (button == gbBackPage)
        return FPage->BackButton();
    if (button == gbNextPage)
        return FPage->NextButton();
    return FGuideButtons[button];
}

// Can run again after a change of options or look: a button that is still wanted is kept and
// restyled, one no longer wanted is freed, and a missing one is created.
void TGuideContent::BuildButtons() {
    TAssistantBalloon& balloon = Balloon();
    const bool office = Look().Office2000Look();
    const TGuideDlgButtons visible = balloon.GuideDlg().VisibleButtons();
    // The Office 2000 look has no Close and no Tips; Search needs the request box.
    const auto present = [&](int b) {
        if (!visible.Contains(TGuideDlgBtn(b)) || (office && (b == gbClose || b == gbTips)))
            return false;
        return b != gbSearch || balloon.GuideDlg().AcceptRequest();
    };
    // The command row: Options and Search in the Office 2000 look; the classic look sets its
    // Search apart, above the row.
    QStringList captions;
    for (int b = gbClose; b <= gbSearch; ++b) {
        if (present(b) && (office || b != gbSearch))
            captions << GuideCaption(b);
    }
    // Counts the buttons of the command row only. In the classic look with all four present it is
    // 3, since Search stands apart; in the Office 2000 look Search is counted, and the most is 2.
    FGuideButtonCount = int(captions.size());
    FGuideButtonWidth = ButtonWidth(captions);
    // One handler serves the command, paging and topic buttons; GuideButtonClick tells them apart
    // by the sender.
    const auto click = [this](QObject* s) { Guarded([&] { GuideButtonClick(s); }); };
    for (int b = gbClose; b <= gbSearch; ++b) {
        TOffice97Button*& button = FGuideButtons[b];
        if (!present(b)) {
            FreeButton(button);
            continue;
        }
        if (!button)
            button = CreateButton(b, click);
        ApplyButtonRecipe(*button, GuideCaption(b), FGuideButtonWidth);
        if (b == gbSearch && !office) {
            // Standing outside the row, the classic Search has a width of its own: a caption 40
            // wide with a gap of 13 gives 40 + 2 * 13 = 66.
            QFont bold = Look().Font().Font();
            button->resize(QFontMetrics(bold).horizontalAdvance(GuideCaption(b)) +
                               2 * balloon.ButtonGap(),
                           button->height());
            bold.setBold(true);
            QFont hover = Look().HoverFont().Font();
            hover.setBold(true);
            button->SetFont(bold, Look().Font().Color());
            button->SetHoverFont(hover, Look().HoverFont().Color());
        }
    }
    // Done once only: a second connection would run InputBoxChange twice for each edit. With the
    // balloon as context object, the connection ends when the balloon is destroyed.
    if (!FPage) {
        FPage = std::make_unique<TTopicPage>(balloon.TopicsPanel, gbBackPage, gbNextPage, click);
        QObject::connect(balloon.InputBox, &QPlainTextEdit::textChanged, &balloon,
                         [this] { Guarded([&] { InputBoxChange(); }); });
    }
    const TFont& font = Look().Font();
    const TFont& hover = Look().HoverFont();
    FPage->BuildPagingButtons(GuideCaption(gbBackPage), GuideCaption(gbNextPage), font.Font(),
                              font.Color(), hover.Font(), hover.Color(), office, Look().Color());
}

// The height to keep free below the topics for the request box and the buttons. In the classic
// look with spacing 7, button height 23 and a box 26 high: 26 + 4 + 14 = 44 for the box, 28 + 23 =
// 51 for Search and 14 + 23 + 14 = 51 for the row, 146 in all.
int TGuideContent::GuideReserve() const {
    const int cs = Look().Metrics().ControlSpacing();
    const bool classic = !Look().Office2000Look();
    const int buttonHeight = Balloon().ButtonHeight();
    int reserve = 0;
    if (Balloon().GuideDlg().AcceptRequest()) {
        reserve += Balloon().InputBox->height() + 4 + 2 * cs;
        if (classic && FGuideButtons[gbSearch])
            reserve += 4 * cs + buttonHeight;
    }
    if (FGuideButtonCount > 0)
        reserve += 2 * cs + buttonHeight + (classic ? 2 * cs : 0);
    return reserve;
}

// Lays the guide out from top to bottom, with y as the top of the next free row: header, topics,
// request box, buttons. It relies on BuildButtons having made FPage and set the row's count and
// width.
void TGuideContent::Arrange() {
    TAssistantBalloon& balloon = Balloon();
    const TGuideDlgOptions& options = balloon.GuideDlg();
    const TBalloonMetrics& metrics = Look().Metrics();
    const int cs = metrics.ControlSpacing();
    const bool office = Look().Office2000Look();
    const bool accept = options.AcceptRequest();
    QPlainTextEdit* InputBox = balloon.InputBox;
    SetIconPicture(options.Icon());
    TAssistantBalloon::SetLabelCaption(balloon.Title, options.Title());
    TAssistantBalloon::SetLabelCaption(balloon.Msg, options.Description());
    {
        // Copying the request back is no edit of the user's.
        const QSignalBlocker quiet(InputBox);
        InputBox->setPlainText(options.Request());
    }
    ColourInputBoxBorder();
    // n buttons have n - 1 gaps between them: three of width 70 with spacing 7 take 3 * 77 - 7 =
    // 224. Without buttons the result is negative, and PlaceGuideCommandButtons then leaves it
    // unused.
    const int rowWidth = FGuideButtonCount * (FGuideButtonWidth + cs) - cs;
    int y = ArrangeHeader(metrics.MinGuideDlgWidth(), rowWidth);
    const int width = balloon.ClientPanel->width();
    TTopicPageLook look = TopicLook(GuideReserve());
    // Topics found by a request are shown as radio buttons, others as hint buttons;
    // GuideButtonClick recognises topics by these two types.
    look.TopicType = options.RequestResult() ? bsRadioButton : bsHintButton;
    look.HeadingColor = Look().Font().Color();
    look.BackButtonExtra = 1;
    y = FPage->Fill(options.Topics(), y, width, look);
    // isHidden() asks for the widget's own state. isVisible() would be false for all of them while
    // the balloon window itself is not shown.
    const bool above = !balloon.TopicsPanel->isHidden() || !balloon.Icon->isHidden() ||
                       !balloon.Title->isHidden() || !balloon.Msg->isHidden();
    QFrame* DividerTop = balloon.DividerTop;
    DividerTop->setVisible(!office && accept && above);
    if (!DividerTop->isHidden()) {
        DividerTop->setGeometry(cs, y, width - 2 * cs, DividerTop->height());
        y += DividerTop->height() + cs;
    }
    balloon.InputBoxBorder->setVisible(accept);
    InputBox->setVisible(accept);
    if (accept) {
        const int lineHeight = balloon.LineHeight();
        // The border is 4 pixels higher than the box, which sits 2 below its top and 1 in from
        // each side. A line height of 13 gives a border of 30 around a box of 26.
        balloon.InputBoxBorder->setGeometry(cs, y, width - 2 * cs, 2 * lineHeight + 4);
        InputBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        InputBox->setGeometry(cs + 1, y + 2, width - 2 * cs - 2, 2 * lineHeight);
        y += balloon.InputBoxBorder->height() + cs;
    }
    PlaceGuideCommandButtons(y, rowWidth);
    balloon.ClientPanel->resize(width, y);
    // Everything above is placed for left to right, so mirroring has to wait until the last
    // control is placed and the panel has its final size.
    MirrorIfRightToLeft();
    UpdateGuideButtonStates();
    std::vector<QWidget*> chain = FPage->TabChain();
    if (accept)
        chain.push_back(InputBox);
    // The tab order follows the topics and the request box. In the classic look it starts at
    // Search, which stands above the row, and then runs along the row from left to right.
    for (int b : office ? std::vector<int>{gbOptions, gbSearch}
                        : std::vector<int>{gbSearch, gbTips, gbOptions, gbClose}) {
        if (FGuideButtons[b])
            chain.push_back(FGuideButtons[b]);
    }
    SetTabChain(chain);
    // Selecting the whole request lets the user's first keystroke replace it.
    if (accept) {
        InputBox->selectAll();
        balloon.SetFocusControl(InputBox);
    }
}

// y comes in as the top of the first button row and goes out below the last one, where Arrange
// ends the panel.
void TGuideContent::PlaceGuideCommandButtons(int& y, int rowWidth) {
    const int cs = Look().Metrics().ControlSpacing();
    const int width = Balloon().ClientPanel->width();
    const int buttonHeight = Balloon().ButtonHeight();
    QFrame* DividerBottom = Balloon().DividerBottom;
    TOffice97Button* search = FGuideButtons[gbSearch];
    if (Look().Office2000Look()) {
        // Two buttons stand at the two edges, Options left and Search right; one is centred.
        const bool pair = FGuideButtonCount == 2;
        // In a panel 200 wide with spacing 7, a Search 70 wide stands at 123 as one of a pair and
        // at 65 when alone.
        if (search)
            search->move(pair ? width - search->width() - cs : (width - search->width()) / 2, y);
        if (TOffice97Button* options = FGuideButtons[gbOptions])
            options->move(pair ? cs : (width - options->width()) / 2, y);
        if (FGuideButtonCount > 0)
            y += cs + buttonHeight;
        DividerBottom->hide();
    } else {
        if (search) {
            search->move((width - search->width()) / 2, y);
            y += cs + buttonHeight;
        }
        DividerBottom->setVisible(FGuideButtonCount > 0);
        if (FGuideButtonCount > 0) {
            DividerBottom->setGeometry(cs, y, width - 2 * cs - 2, DividerBottom->height());
            y += DividerBottom->height() + cs;
            // Centres the row: a panel of 300 and a row of 224 give a first x of 38, and buttons
            // 70 wide with spacing 7 then follow at 115 and 192.
            int x = (width - rowWidth) / 2;
            for (int b : {gbTips, gbOptions, gbClose}) {
                if (TOffice97Button* button = FGuideButtons[b]) {
                    button->move(x, y);
                    x += FGuideButtonWidth + cs;
                }
            }
            y += cs + buttonHeight;
        }
    }
    // Shown only once placed, so that no button appears at an old position.
    for (TOffice97Button* button : FGuideButtons) {
        if (button)
            button->show();
    }
}

// Options and Search start out enabled when they have a click handler; OnGuideGetBtnStates may
// then overrule both. Tips depends only on there being tips, the same test that GuideButtonClick
// makes.
void TGuideContent::UpdateGuideButtonStates() {
    TAssistantBalloon& balloon = Balloon();
    const TGuideDlgOptions& guide = balloon.GuideDlg();
    bool options = bool(guide.OnGuideOptionsClick);
    bool search = bool(guide.OnGuideSearchClick);
    // Called through a copy, so a handler that assigns a new OnGuideGetBtnStates does not destroy
    // the function that is running.
    if (const TGuideGetBtnStatesEvent handler = guide.OnGuideGetBtnStates)
        handler(&balloon, options, search);
    if (TOffice97Button* button = FGuideButtons[gbOptions])
        button->setEnabled(options);
    if (TOffice97Button* button = FGuideButtons[gbTips])
        button->setEnabled(balloon.TipsDlg().Tips().Count() > 0);
    if (TOffice97Button* button = FGuideButtons[gbSearch])
        button->setEnabled(search);
}

// Without a search handler nothing happens and the balloon stays as it is. Otherwise the handler
// fills the topics between BeginUpdate and EndUpdate, and the guide is arranged once afterwards,
// starting from the first topic.
void TGuideContent::GuideSearch() {
    TAssistantBalloon& balloon = Balloon();
    TGuideDlgOptions& guide = balloon.GuideDlg();
    const TNotifyEvent handler = guide.OnGuideSearchClick;
    if (!handler)
        return;
    balloon.ShowBalloon(false);
    FPage->SetFirstTopic(0);
    guide.SetUpdating(true);
    guide.Topics().BeginUpdate();
    // Whatever the handler does, the topics and the options take changes again and the guide
    // shows what the list now holds.
    const auto done = [this, &guide] {
        // Ends in the reverse order of the start, so whatever EndUpdate sets off still finds the
        // guide options marked as updating; the one Arrange follows.
        guide.Topics().EndUpdate();
        guide.SetUpdating(false);
        Arrange();
    };
    try {
        handler(&balloon);
    } catch (...) {
        // The updates must be closed on this path too, or the list and options would stay locked.
        // ShowBalloon(true) is skipped and the exception goes on to the caller.
        done();
        throw;
    }
    done();
    balloon.ShowBalloon(true);
}

// Does the same search as a click on the Search button.
void TGuideContent::Enter() {
    Guarded([this] { GuideSearch(); });
}

void TGuideContent::InputBoxChange() {
    TAssistantBalloon& balloon = Balloon();
    TGuideDlgOptions& guide = balloon.GuideDlg();
    {
        // The user's typing is already in the box. Marking the options as updating keeps this
        // change from leading back to Arrange, which would set the text anew and select it all in
        // the middle of typing.
        guide.SetUpdating(true);
        TScopeExit done([&guide] { guide.SetUpdating(false); });
        guide.SetRequest(balloon.InputBox->toPlainText());
    }
    // Called after the updating mark is gone, so changes the handler makes to the options count as
    // ordinary ones.
    if (const TNotifyEvent handler = guide.OnGuideRequestChange)
        handler(&balloon);
}

void TGuideContent::GuideButtonClick(QObject* Sender) {
    auto* button = qobject_cast<TOffice97Button*>(Sender);
    if (!button)
        return;
    TAssistantBalloon& balloon = Balloon();
    // Topic buttons come from the same click handler, so they are sorted out by type before the
    // Tag is read as a TGuideDlgBtn.
    if (button->ControlType() == bsRadioButton || button->ControlType() == bsHintButton)
        return TopicClick(button, balloon.GuideDlg().OnGuideTopicClick);
    switch (button->Tag()) {
    case gbClose:
        balloon.Close();
        break;
    case gbOptions:
        if (const TNotifyEvent handler = balloon.GuideDlg().OnGuideOptionsClick)
            handler(&balloon);
        break;
    case gbTips:
        // Tested again at the click, since the tips may have been emptied after the button was
        // last enabled.
        if (balloon.TipsDlg().Tips().Count() > 0)
            balloon.ShowTips();
        break;
    case gbSearch:
        GuideSearch();
        break;
    case gbBackPage:
        TurnPage(false);
        break;
    case gbNextPage:
        TurnPage(true);
        break;
    default:
        break;
    }
}

// Prepare has to come first, so that the balloon is shown and activated with its content ready.
void TGuideContent::ShowGuide(bool Thought) {
    Prepare(Thought);
    Balloon().ShowActivate();
}
