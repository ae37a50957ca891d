// The message balloon: a title, a text and a row of buttons, shown modally when it has buttons.
#include "balloon/TAssistantBalloon.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// MessageDlg indexes the table of these by TMsgDlgBtn, so its rows must keep the order of that
// enumeration. A Result of mrNone marks a button whose click leaves the balloon open.
struct TMsgButtonInfo {
    const char* Caption;
    TModalResult Result;
};

// Captions are English whatever the language of the message, as on the platform's dialogs.
const TMsgButtonInfo MsgButtons[11] = {
    {"&Yes", mrYes},
    {"&No", mrNo},
    {"&OK", mrOk},
    {"Cancel", mrCancel},
    {"&Abort", mrAbort},
    {"&Retry", mrRetry},
    {"&Ignore", mrIgnore},
    {"All", mrAll},
    {"No To All", mrNoToAll},
    {"Yes To All", mrYesToAll},
    {"&Help", mrNone},
};

void SetCaption(QWidget* label, const QString& text) {
    if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setText(text);
    else
        label->setProperty("text", text);
}

QString Caption(const QWidget* label) {
    if (auto* plain = qobject_cast<const QLabel*>(label))
        return plain->text();
    return label->property("text").toString();
}

// Falls back to mbRetry without checking that the set holds it. For No and Cancel alone no button
// matches, and the focus control stays null unless the caller's DefaultButton is in the set.
TMsgDlgBtn AutomaticDefault(TMsgDlgButtons set) {
    if (set.Contains(mbOK))
        return mbOK;
    return set.Contains(mbYes) ? mbYes : mbRetry;
}

// Picks the button that Escape presses: Cancel, else No, else OK. With Yes and No it is No; with
// Yes alone nothing matches and no button gets the shortcut.
TMsgDlgBtn CancelButton(TMsgDlgButtons set) {
    if (set.Contains(mbCancel))
        return mbCancel;
    return set.Contains(mbNo) ? mbNo : mbOK;
}

} // namespace

// Blocks in ShowModal and answers its result when there are buttons; with an empty set it shows
// the balloon without activating it and returns 0 at once.
int TAssistantBalloon::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  int32_t HelpCtx, TMsgDlgBtn DefaultButton) {
    ShowBalloon(false);
    SetKind(bkMessage);
    FThought = false;
    SetCaption(Title, FMsgDlg.Title());
    SetCaption(this->Msg, Msg);
    FDlgType = DlgType;
    FButtonSet = Buttons;
    FButtonCount = 0;
    FFocusControl = nullptr;
    const TMsgDlgBtn automatic = AutomaticDefault(Buttons);
    const TMsgDlgBtn cancel = CancelButton(Buttons);
    for (int b = mbYes; b <= mbHelp; ++b) {
        const auto btn = static_cast<TMsgDlgBtn>(b);
        // Buttons are made anew for each message. The slot is cleared even for a button not wanted
        // this time, as ArrangeMessage lays out whatever is not null.
        delete FMsgButtons[b];
        FMsgButtons[b] = nullptr;
        if (!Buttons.Contains(btn))
            continue;
        ++FButtonCount;
        auto* button = new QPushButton(QString::fromLatin1(MsgButtons[b].Caption), ClientPanel);
        button->setAutoDefault(true);
        if (btn == cancel)
            button->setShortcut(Qt::Key_Escape);
        const TModalResult result = MsgButtons[b].Result;
        connect(button, &QPushButton::clicked, this, [this, result] {
            if (result != mrNone)
                SetModalResult(result);
        });
        FMsgButtons[b] = button;
        // The caller's default wins whichever comes first. With Yes and No and a default of No,
        // Yes takes the focus and No then replaces it; with Yes and OK and a default of Yes, the
        // null test stops OK from taking it back.
        if ((!FFocusControl && btn == automatic) || btn == DefaultButton)
            FFocusControl = button;
    }
    ArrangeContent(true);
    if (Buttons.IsEmpty()) {
        ShowNoActivate();
        return 0;
    }
    return ShowModal();
}

void TAssistantBalloon::ArrangeMessage() {
    const TBalloonMetrics& m = FBalloonOptions.Metrics();
    const int cs = m.ControlSpacing();
    int buttonWidth = m.MinButtonWidth();
    for (QAbstractButton* button : FMsgButtons) {
        if (button)
            buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    }
    const int buttonHeight = std::max<int>(m.MinButtonHeight(), fontMetrics().height() + 10);
    // There is one gap fewer than there are buttons: three of 75 with a spacing of 8 need 3 * 83 -
    // 8 = 241. Without buttons this is negative and the minimum width below decides.
    const int rowWidth = FButtonCount * (buttonWidth + cs) - cs;
    const int width = std::max(m.MinMsgDlgWidth() - 2 * cs, rowWidth);
    int y = cs;
    for (QWidget* label : {Title, Msg}) {
        const QString text = Caption(label);
        label->setVisible(!text.isEmpty());
        if (text.isEmpty())
            continue;
        const QRect box =
            QFontMetrics(label->font()).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
        label->setGeometry(cs, y, width, box.height());
        y += box.height() + cs;
    }
    // Centres the row in the whole panel, margins included. A row of 241 in a width of 300 starts
    // at (316 - 241) / 2 = 37; a row that fills the width starts at the margin, 8.
    int x = (width + 2 * cs - rowWidth) / 2;
    for (QAbstractButton* button : FMsgButtons) {
        if (!button)
            continue;
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        button->setVisible(FKind == bkMessage);
        x += buttonWidth + cs;
    }
    if (FButtonCount > 0)
        y += buttonHeight + cs;
    ClientPanel->resize(width + 2 * cs, y);
}
