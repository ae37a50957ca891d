// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonContents.h"

#include "balloon/TGuideContent.h"
#include "balloon/THintContent.h"
#include "balloon/TMessageContent.h"
#include "balloon/TQueryContent.h"
#include "balloon/TTipsContent.h"

#include <algorithm>

// Creates the five content objects for one balloon and finds them again by kind. FAll holds bare
// pointers taken from the unique_ptr members, so it must stay declared after them: members are
// initialised in declaration order.
TBalloonContents::TBalloonContents(TAssistantBalloon& balloon)
    : FMessage(std::make_unique<TMessageContent>(balloon)),
      FQuery(std::make_unique<TQueryContent>(balloon)),
      FTips(std::make_unique<TTipsContent>(balloon)),
      FGuide(std::make_unique<TGuideContent>(balloon)),
      FHint(std::make_unique<THintContent>(balloon)), FAll{FMessage.get(), FTips.get(),
                                                           FGuide.get(), FHint.get(),
                                                           FQuery.get()} {}

// Defined here, where the content classes are complete, because unique_ptr cannot delete the types
// the header only forward-declares.
TBalloonContents::~TBalloonContents() = default;

// Asks each content for its Kind() in FAll order; no match gives null, so callers must check.
TBalloonContent* TBalloonContents::Of(TBalloonKind kind) const {
    const auto content = std::find_if(
        FAll.begin(), FAll.end(), [kind](const TBalloonContent* c) { return c->Kind() == kind; });
    return content == FAll.end() ? nullptr : *content;
}
