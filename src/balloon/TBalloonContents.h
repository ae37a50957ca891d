// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"

#include <memory>
#include <vector>

class TAssistantBalloon;
class TBalloonContent;
class TGuideContent;
class THintContent;
class TMessageContent;
class TQueryContent;
class TTipsContent;

// The balloon's kinds of content, one of each, made together with the balloon and kept as long
// as it lives: the one place that knows every kind. GUI thread.
class TBalloonContents {
public:
    explicit TBalloonContents(TAssistantBalloon& balloon);
    ~TBalloonContents();

    TMessageContent& Message() const { return *FMessage; }
    TQueryContent& Query() const { return *FQuery; }
    TTipsContent& Tips() const { return *FTips; }
    TGuideContent& Guide() const { return *FGuide; }
    THintContent& Hint() const { return *FHint; }
    // Every kind, in the order their buttons are built.
    const std::vector<TBalloonContent*>& All() const { return FAll; }
    // The content of a kind; none for bkNone.
    TBalloonContent* Of(TBalloonKind kind) const;

private:
    std::unique_ptr<TMessageContent> FMessage;
    std::unique_ptr<TQueryContent> FQuery;
    std::unique_ptr<TTipsContent> FTips;
    std::unique_ptr<TGuideContent> FGuide;
    std::unique_ptr<THintContent> FHint;
    std::vector<TBalloonContent*> FAll;
};
