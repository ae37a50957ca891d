// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TMessageContent.h"

#include "balloon/MessageIcons.h"
#include "balloon/TAssistantBalloon.h"
#include "platform/TScopeExit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace {

// Captions are English whatever the language of the message, as on the platform's dialogs.
const char* const MsgDlgBtnCaptions[11] = {"&Yes",      "&No",        "&OK",     "Cancel",
                                           "&Abort",    "&Retry",     "&Ignore", "All",
                                           "No To All", "Yes To All", "&Help"};

// The help button gives no result: it opens help and the balloon stays.
const TModalResult MsgDlgBtnResults[11] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                           mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};

// Prefers OK, then Yes, then Retry: Yes, No and Cancel give mbYes. mbRetry is also the answer when
// the set has none of the three; then no button matches, and only an explicit DefaultButton can
// get the focus.
TMsgDlgBtn AutomaticDefault(TMsgDlgButtons set) {
    if (set.Contains(mbOK))
        return mbOK;
    return set.Contains(mbYes) ? mbYes : mbRetry;
}

// Prefers Cancel, then No, then OK: Yes and No give mbNo. For Abort, Retry and Ignore the answer
// is mbOK, which is not in the set, so no button is marked as the cancel button.
TMsgDlgBtn CancelButtonOf(TMsgDlgButtons set) {
    if (set.Contains(mbCancel))
        return mbCancel;
    return set.Contains(mbNo) ? mbNo : mbOK;
}

// A value outside the named states comes out unchecked.
Qt::CheckState ToQt(TCheckBoxState state) {
    switch (state) {
    case cbChecked:
        return Qt::Checked;
    case cbGrayed:
        return Qt::PartiallyChecked;
    case cbUnchecked:
        break;
    }
    return Qt::Unchecked;
}

TCheckBoxState FromQt(Qt::CheckState state) {
    switch (state) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    case Qt::Unchecked:
        break;
    }
    return cbUnchecked;
}

} // namespace

// QCheckBox emits clicked for the user's action but not for setCheckState, so PrepareCheckBox can
// load the state without coming back to CheckBoxClick. The check box is the context object, so the
// connection ends with it; this object must last as long as the box can be clicked.
TMessageContent::TMessageContent(TAssistantBalloon& balloon) : TBalloonContent(balloon) {
    QObject::connect(balloon.CheckBox, &QCheckBox::clicked, balloon.CheckBox,
                     [this] { CheckBoxClick(); });
}

const TOptionsObject* TMessageContent::Options() const {
    return &Balloon().MsgDlg();
}

// The caption table, like the result table, is indexed by the enum value, so both must keep the
// order mbYes to mbHelp.
QString TMessageContent::MsgDlgBtnCaption(TMsgDlgBtn button) {
    return QString::fromLatin1(MsgDlgBtnCaptions[button]);
}

QString TMessageContent::ButtonCaption(TMsgDlgBtn button) const {
    const QString& own = FButtonCaptions[button];
    return own.isEmpty() ? MsgDlgBtnCaption(button) : own;
}

// Shown from the next BuildButtons on; a button already made keeps its text until then. An empty
// caption brings the English one back.
void TMessageContent::SetButtonCaption(TMsgDlgBtn button, const QString& caption) {
    FButtonCaptions[button] = caption;
}

// Answers what the modal loop gives, or 0 at once for a set without buttons. The order of steps
// matters: the old balloon is hidden first, the fields are filled before BuildButtons reads them,
// and the buttons exist before the content is arranged.
int TMessageContent::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                int32_t HelpCtx, TMsgDlgBtn DefaultButton) {
    TAssistantBalloon& balloon = Balloon();
    balloon.ShowBalloon(false);
    // PrepareCheckBox shows the check box only while the balloon is of this kind, so the kind is
    // set before arranging.
    balloon.SetKind(bkMessage);
    balloon.SetThought(false);
    // Needed before BuildButtons, which disables Help when the context is 0.
    FHelpContext = HelpCtx;
    TAssistantBalloon::SetLabelCaption(balloon.Title, balloon.MsgDlg().Title());
    TAssistantBalloon::SetLabelCaption(balloon.Msg, Msg);
    FDlgType = DlgType;
    FButtonSet = Buttons;
    LoadMessageIcon();
    BuildButtons(DefaultButton);
    balloon.ArrangeContent(true);
    // A set with no button could never be answered: it is shown as a notice.
    if (FButtonCount == 0) {
        balloon.ShowNoActivate();
        return 0;
    }
    return balloon.ShowModal();
}

void TMessageContent::LoadMessageIcon() {
    SetIconPicture(FDlgType == mtCustom ? Balloon().MsgDlg().CustomIcon()
                                        : StockMessageIcon(FDlgType));
    // A screen reader says what kind of message it is, as the picture shows it.
    static const char* const Kinds[] = {QT_TRANSLATE_NOOP("TMessageContent", "Предупреждение"),
                                        QT_TRANSLATE_NOOP("TMessageContent", "Ошибка"),
                                        QT_TRANSLATE_NOOP("TMessageContent", "Сведения"),
                                        QT_TRANSLATE_NOOP("TMessageContent", "Вопрос"),
                                        QT_TRANSLATE_NOOP("TMessageContent", "Значок")};
    // A type above mtCustom is held at mtCustom, so it shares that name instead of indexing
    // further.
    Balloon().Icon->setAccessibleName(
        QCoreApplication::translate("TMessageContent", Kinds[std::min<int>(FDlgType, mtCustom)]));
}

void TMessageContent::BuildButtons(TMsgDlgBtn DefaultButton) {
    QStringList captions;
    // A first pass collects the captions, because the common width has to be known before any
    // button is laid out.
    for (int b = mbYes; b <= mbHelp; ++b) {
        if (FButtonSet.Contains(static_cast<TMsgDlgBtn>(b)))
            captions << ButtonCaption(static_cast<TMsgDlgBtn>(b));
    }
    FMsgButtonWidth = ButtonWidth(captions);
    FButtonCount = int(captions.size());
    const TMsgDlgBtn automatic = AutomaticDefault(FButtonSet);
    const TMsgDlgBtn cancel = CancelButtonOf(FButtonSet);
    TOffice97Button* focus = nullptr;
    QWidget* previous = Balloon().CheckBox;
    for (int b = mbYes; b <= mbHelp; ++b) {
        const auto btn = static_cast<TMsgDlgBtn>(b);
        // A reference into the array, so a button made here stays in its slot and is used again by
        // the next message that has it.
        TOffice97Button*& button = FMsgButtons[b];
        if (!FButtonSet.Contains(btn)) {
            FreeButton(button);
            continue;
        }
        if (!button)
            button = CreateButton(b, [this](QObject* sender) { MessageButtonClick(sender); });
        ApplyButtonRecipe(*button, ButtonCaption(btn), FMsgButtonWidth);
        button->SetCancel(btn == cancel);
        // The automatic default counts only while nothing is chosen, but DefaultButton always
        // wins. For Yes and No with mbNo asked for, focus is first Yes, then No. For Yes and OK
        // with mbYes asked for, Yes is taken first and the automatic OK no longer replaces it.
        if (!button->isHidden() && ((!focus && btn == automatic) || btn == DefaultButton))
            focus = button;
        if (btn == mbHelp)
            button->setEnabled(FHelpContext != 0);
        // Buttons made by an earlier message would otherwise come first in the Tab order.
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    // The button that Enter presses also wears the default frame, so the child sees it.
    for (TOffice97Button* button : FMsgButtons) {
        if (button)
            button->SetDefault(button == focus);
    }
    // Null when neither the automatic default nor DefaultButton is among the buttons; this also
    // clears the choice of an earlier message.
    Balloon().SetFocusControl(focus);
}

void TMessageContent::Arrange() {
    TAssistantBalloon& balloon = Balloon();
    const TBalloonMetrics& metrics = Look().Metrics();
    const int cs = metrics.ControlSpacing();
    const int checkWidth = PrepareCheckBox();
    // Three buttons of 70 with a spacing of 8 give 3 * 78 - 8 = 226. Without buttons the result is
    // -8, which the maximum with checkWidth discards.
    const int rowWidth = FButtonCount * (FMsgButtonWidth + cs) - cs;
    int y = ArrangeHeader(metrics.MinMsgDlgWidth(), std::max(rowWidth, checkWidth));
    QCheckBox* CheckBox = balloon.CheckBox;
    // isHidden rather than isVisible: the balloon itself is hidden while it is arranged, and a
    // child of a hidden window never counts as visible.
    if (!CheckBox->isHidden()) {
        CheckBox->setGeometry(cs, y + cs, checkWidth, CheckBox->sizeHint().height());
        y += CheckBox->height() + 2 * cs;
    }
    QWidget* ClientPanel = balloon.ClientPanel;
    QFrame* DividerBottom = balloon.DividerBottom;
    if (FButtonCount > 0) {
        DividerBottom->setGeometry(cs, y, ClientPanel->width() - 2 * cs, DividerBottom->height());
        DividerBottom->show();
        y += DividerBottom->height() + cs;
        // Centres the row: in a panel of 250 a row of 226 starts at 12, and buttons of 70 with a
        // spacing of 8 stand at 12, 90 and 168, leaving 12 at the right.
        int x = (ClientPanel->width() - rowWidth) / 2;
        for (TOffice97Button* button : FMsgButtons) {
            if (!button)
                continue;
            button->move(x, y);
            x += FMsgButtonWidth + cs;
        }
        y += balloon.ButtonHeight() + cs;
    } else {
        DividerBottom->hide();
    }
    ClientPanel->resize(ClientPanel->width(), y);
    MirrorIfRightToLeft();
}

// Loads the check box from the options and answers the width it needs, or 0 when it is not shown.
// Arrange calls it before ArrangeHeader, so that the balloon becomes wide enough.
int TMessageContent::PrepareCheckBox() {
    const TCheckBoxOptions& options = Balloon().MsgDlg().CheckBox();
    QCheckBox* CheckBox = Balloon().CheckBox;
    const bool visible = options.Visible() && Balloon().Kind() == Kind();
    CheckBox->setVisible(visible);
    if (!visible)
        return 0;
    CheckBox->setText(options.Caption());
    CheckBox->setToolTip(options.Hint());
    CheckBox->setTristate(options.AllowGrayed());
    CheckBox->setCheckState(ToQt(options.State()));
    CheckBox->setEnabled(options.Enabled());
    // The caption plus room for the box, or more where the style's box needs it, so that the
    // caption is never cut.
    const int width = QFontMetrics(Balloon().font()).horizontalAdvance(options.Caption()) + 20;
    // A caption of 120 asks for 140; if the style's hint is 145, the answer is 145.
    return std::max(width, CheckBox->sizeHint().width());
}

// The button's tag is its TMsgDlgBtn value. The range check keeps it a valid index into the result
// table and ignores any other sender.
void TMessageContent::MessageButtonClick(QObject* Sender) {
    const auto* button = qobject_cast<const TOffice97Button*>(Sender);
    if (!button || button->Tag() < mbYes || button->Tag() > mbHelp)
        return;
    if (button->Tag() == mbHelp) {
        if (Balloon().OnHelp)
            Balloon().OnHelp(&Balloon(), FHelpContext);
        return;
    }
    Balloon().SetModalResult(MsgDlgBtnResults[button->Tag()]);
}

void TMessageContent::CheckBoxClick() {
    // The user's own change needs no new arrangement: the options stay quiet meanwhile.
    TMsgDlgOptions& options = Balloon().MsgDlg();
    options.SetUpdating(true);
    // Lifts the quiet state on every way out, even when SetState throws; otherwise later changes
    // to the options would stay unnoticed.
    const TScopeExit quiet([&options] { options.SetUpdating(false); });
    // The box has already changed on screen; storing its state lets PrepareCheckBox show the same
    // one next time.
    options.CheckBox().SetState(FromQt(Balloon().CheckBox->checkState()));
}
