// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTopicContent.h"

#include "balloon/TAssistantBalloon.h"

#include <QGuiApplication>
#include <QScreen>

// Carries out what the topic balloons share: the look of a page, the opening of the balloon, page
// turning and topic clicks. Prepare returns to the first page and lets BeforeShow renew things
// before the content is arranged. A click then either ends the modal loop with an id or calls a
// handler. FPage starts out null and is used unchecked, so a derived class has to create it before
// preparing or turning pages.
TTopicPageLook TTopicContent::TopicLook(int reserve) const {
    TTopicPageLook look;
    look.ControlSpacing = Look().Metrics().ControlSpacing();
    look.ButtonHeight = Balloon().ButtonHeight();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        look.ScreenHeight = screen->geometry().height();
    look.Reserve = reserve;
    look.Font = Look().Font().Font();
    look.FontColor = Look().Font().Color();
    look.Office2000Look = Look().Office2000Look();
    look.Color = Look().Color();
    return look;
}

void TTopicContent::TopicClick(QObject* Sender, const TTopicClickEvent& event) {
    const TTopicsList& topics = Topics();
    const auto* button = qobject_cast<const TOffice97Button*>(Sender);
    const int index = button ? button->Tag() : -1;
    if (index < 0 || index >= topics.Count())
        return;
    const TTopicOptions& topic = *topics.Objects(index);
    // A topic without an id of its own, marked by a negative TopicID, goes by its position: the
    // third one reports 2.
    const int32_t id = topic.TopicID() >= 0 ? topic.TopicID() : index;
    if (Balloon().InModalLoop()) {
        FChosenTopic = id;
        Balloon().SetModalResult(id);
        return;
    }
    // Copies: a handler may edit the topics, and with them the options that hold it.
    if (const TTopicClickEvent own = topic.OnClick())
        return own(&Balloon(), id);
    // Reached only when the topic has no handler of its own, so a click never calls both.
    if (const TTopicClickEvent handler = event)
        handler(&Balloon(), id);
}

void TTopicContent::TurnPage(bool next) {
    const auto rearrange = [this] { Arrange(); };
    const int cs = Look().Metrics().ControlSpacing();
    const bool resized =
        next ? FPage->NextPage(Topics(), rearrange) : FPage->PreviousPage(Topics(), cs, rearrange);
    // The balloon is placed again only when turning the page changed its size.
    if (resized)
        Balloon().UpdatePlacement();
}

void TTopicContent::Prepare(bool thought) {
    TAssistantBalloon& balloon = Balloon();
    balloon.ShowBalloon(false);
    FPage->SetFirstTopic(0);
    BeforeShow();
    balloon.SetKind(Kind());
    balloon.SetThought(thought);
    balloon.ArrangeContent(true);
}

std::optional<int32_t> TTopicContent::ShowModal(bool thought) {
    Prepare(thought);
    // Forgets the choice of an earlier run, which could otherwise pass for an answer to this one.
    FChosenTopic.reset();
    const TModalResult result = Balloon().ShowModal();
    // The id must also be the result the loop ended with. A loop closed without a topic leaves the
    // choice empty and answers nothing.
    if (FChosenTopic && *FChosenTopic == result)
        return FChosenTopic;
    return std::nullopt;
}
