// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formtext/TEnumSet.h"
#include "platform/TNotifyEvent.h"

#include <cstdint>
#include <functional>

class QObject;

// The small vocabulary shared by the balloon's option objects, its window and the assistant
// component. Events pass the object that raises them (the balloon or the component) as Sender.

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

enum TTipsDlgBtn : uint8_t { tbClose, tbNext, tbBack };
using TTipsDlgButtons = TEnumSet<TTipsDlgBtn>;

// The last two buttons page through the guide's topics; only the first four can be chosen as
// visible buttons, so TGuideDlgButtons never holds the paging buttons.
enum TGuideDlgBtn : uint8_t { gbClose, gbOptions, gbTips, gbSearch, gbBackPage, gbNextPage };
using TGuideDlgButtons = TEnumSet<TGuideDlgBtn>;

using TNotifyEvent = TNotifyEventOf<QObject>;
using TTopicClickEvent = std::function<void(QObject* Sender, int32_t TopicID)>;
using TGuideGetBtnStatesEvent =
    std::function<void(QObject* Sender, bool& OptionsButton, bool& SearchButton)>;

class QWidget;

// What the balloon's client panel shows. The numbers are fixed: the placement, the Esc rule and
// the assistant compare them.
enum TBalloonKind : uint8_t {
    bkNone = 0,
    bkMessage = 1,
    bkTips = 2,
    bkHint = 3,
    bkGuide = 4,
    bkQuery = 7
};

// Modal results, as the balloon's modal loop and the message buttons give them.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

// The message-dialog vocabulary of the message balloon.
enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
using TMsgDlgButtons = TEnumSet<TMsgDlgBtn>;
// No default button given: the message balloon chooses one itself.
constexpr TMsgDlgBtn NoDefaultButton = static_cast<TMsgDlgBtn>(255);

// What closing the balloon does, as its OnClose handler may change it.
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

// Called for a new title or message label that is not a QLabel, to set it up as the balloon
// needs it (word wrap, no accelerator marks).
using TCustomLabelEvent = std::function<void(QObject* Sender, QWidget* TheLabel)>;
