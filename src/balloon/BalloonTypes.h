#pragma once

#include "balloon/TEnumSet.h"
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
