// SPDX-License-Identifier: GPL-3.0-or-later
// What the guide and the hint share: their topic pages, a click on a topic, how they are
// opened, and how a handler's failure is reported.
#include "balloon/TAssistantBalloon.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

TTopicPageLook TAssistantBalloon::TopicLook(int reserve) const {
    TTopicPageLook look;
    look.ControlSpacing = FBalloonOptions.Metrics().ControlSpacing();
    look.ButtonHeight = FButtonHeight;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        look.ScreenHeight = screen->geometry().height();
    look.Reserve = reserve;
    look.Font = FBalloonOptions.Font().Font();
    look.FontColor = FBalloonOptions.Font().Color();
    look.Office2000Look = FBalloonOptions.Office2000Look();
    look.Color = FBalloonOptions.Color();
    return look;
}

void TAssistantBalloon::TopicClick(QObject* Sender, const TTopicsList& topics,
                                   const TTopicClickEvent& event) {
    const auto* button = qobject_cast<const TOffice97Button*>(Sender);
    const int index = button ? button->Tag() : -1;
    if (index < 0 || index >= topics.Count())
        return;
    const TTopicOptions& topic = *topics.Objects(index);
    const int32_t id = topic.TopicID() >= 0 ? topic.TopicID() : index;
    if (FInModalLoop) {
        FChosenTopic = id;
        SetModalResult(id);
        return;
    }
    // Copies: a handler may edit the topics, and with them the options that hold it.
    if (const TTopicClickEvent own = topic.OnClick())
        return own(this, id);
    if (const TTopicClickEvent handler = event)
        handler(this, id);
}

void TAssistantBalloon::TurnPage(TTopicPage& page, bool next,
                                 void (TAssistantBalloon::*arrange)()) {
    const TTopicsList& topics = &page == FGuidePage.get() ? FGuideDlg.Topics() : FHintDlg.Topics();
    const auto rearrange = [this, arrange] { (this->*arrange)(); };
    const int cs = FBalloonOptions.Metrics().ControlSpacing();
    const bool resized =
        next ? page.NextPage(topics, rearrange) : page.PreviousPage(topics, cs, rearrange);
    if (resized)
        UpdatePlacement();
}

void TAssistantBalloon::PrepareTopicBalloon(TBalloonKind kind, bool thought) {
    ShowBalloon(false);
    (kind == bkGuide ? FGuidePage : FHintPage)->SetFirstTopic(0);
    // The visible buttons or the request box may have changed since the guide was built.
    if (kind == bkGuide)
        BuildGuideButtons();
    SetKind(kind);
    FThought = thought;
    ArrangeContent(true);
}

std::optional<int32_t> TAssistantBalloon::ShowTopicBalloonModal(TBalloonKind kind, bool thought) {
    PrepareTopicBalloon(kind, thought);
    FChosenTopic.reset();
    const TModalResult result = ShowModal();
    if (FChosenTopic && *FChosenTopic == result)
        return FChosenTopic;
    return std::nullopt;
}

void TAssistantBalloon::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportError(std::runtime_error("Unknown error"));
    }
}

void TAssistantBalloon::ReportError(const std::exception& error) {
    // A modal loop whose balloon went away (the failed search hid it) would leave the child
    // with no window to use.
    if (FInModalLoop && !Shown())
        Close();
    if (OnException)
        OnException(error);
    else
        qWarning() << "Balloon:" << error.what();
}

void TAssistantBalloon::SetTabChain(const std::vector<QWidget*>& chain) {
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
