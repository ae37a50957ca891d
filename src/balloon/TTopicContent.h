// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TBalloonContent.h"
#include "balloon/TTopicPage.h"

#include <cstdint>
#include <memory>
#include <optional>

// What the topic balloons, the guide and the hint, share: a page of their topics on the
// balloon's topics panel, a click on a topic, turning pages, and how they are opened, with or
// without the modal loop. GUI thread.
class TTopicContent : public TBalloonContent {
public:
    // The page of topics (first topic, topics on the page, buttons).
    const TTopicPage& Page() const { return *FPage; }

protected:
    explicit TTopicContent(TAssistantBalloon& balloon) : TBalloonContent(balloon) {}

    virtual const TTopicsList& Topics() const = 0;
    // What must be made anew before each showing.
    virtual void BeforeShow() {}

    TTopicPageLook TopicLook(int reserve) const;
    // A topic button's click: in the modal loop it ends the loop with the topic's id, else it
    // goes to the topic's own OnClick or to event.
    void TopicClick(QObject* Sender, const TTopicClickEvent& event);
    void TurnPage(bool next);
    // Hides the balloon and makes this content of the options as they are, from its first
    // page; the caller shows it.
    void Prepare(bool thought);
    // Runs the modal loop; answers the id of the topic that ended it, nothing otherwise.
    std::optional<int32_t> ShowModal(bool thought);

    std::unique_ptr<TTopicPage> FPage;

private:
    // The id of the topic that ended the modal loop.
    std::optional<int32_t> FChosenTopic;
};
