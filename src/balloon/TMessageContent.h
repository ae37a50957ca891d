// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TBalloonContent.h"

#include <QString>
#include <array>
#include <cstdint>

// The message balloon: icon, title and text, an optional check box, and a row of buttons under
// a divider; modal when it has buttons. GUI thread.
class TMessageContent : public TBalloonContent {
public:
    explicit TMessageContent(TAssistantBalloon& balloon);

    TBalloonKind Kind() const override { return bkMessage; }
    const TOptionsObject* Options() const override;
    // An explicit default button of a message is forgotten here: the automatic choice takes
    // the focus role.
    void BuildButtons() override { BuildButtons(NoDefaultButton); }
    void Arrange() override;
    bool HandlesEscape() const override { return FButtonCount > 0; }

    // Shows a message with the MsgDlg options' title, the stock icon of DlgType (the options'
    // CustomIcon for mtCustom) and the buttons of the set, in their own order. With buttons it
    // runs the modal loop and answers the chosen button's result, the check box's state then in
    // MsgDlg().CheckBox(); with none it shows without activation and answers 0 at once.
    // DefaultButton, when in the set, takes the focus (Enter); otherwise OK, Yes or Retry does.
    // Esc presses Cancel, else No, else OK; with none of those Esc does nothing. The help
    // button calls the balloon's OnHelp with HelpCtx, and the balloon stays; a help button of
    // help context 0 is disabled.
    int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx,
                   TMsgDlgBtn DefaultButton);

    int32_t HelpContext() const { return FHelpContext; }
    TMsgDlgType DlgType() const { return FDlgType; }
    TMsgDlgButtons ButtonSet() const { return FButtonSet; }
    int ButtonCount() const { return FButtonCount; }
    int MsgButtonWidth() const { return FMsgButtonWidth; }
    // The button of the current message, or none when it is not in the set.
    TOffice97Button* MsgButton(TMsgDlgBtn button) const { return FMsgButtons[button]; }
    // The stock caption of a button, English as on the platform's dialogs.
    static QString MsgDlgBtnCaption(TMsgDlgBtn button);
    // The caption a button of the next messages shows: the one set for it, else the stock one.
    // A program that asks in its own language names the answers in it; an empty caption brings
    // the stock one back.
    QString ButtonCaption(TMsgDlgBtn button) const;
    void SetButtonCaption(TMsgDlgBtn button, const QString& caption);

private:
    void LoadMessageIcon();
    void BuildButtons(TMsgDlgBtn DefaultButton);
    // Sets up the check box from the options; answers the width it needs, 0 when hidden.
    int PrepareCheckBox();
    void MessageButtonClick(QObject* Sender);
    void CheckBoxClick();

    int32_t FHelpContext = 0;
    TMsgDlgType FDlgType = mtInformation;
    TMsgDlgButtons FButtonSet;
    int FButtonCount = 0;
    int FMsgButtonWidth = 0;
    std::array<TOffice97Button*, 11> FMsgButtons{};
    std::array<QString, 11> FButtonCaptions;
};
