#pragma once

#include "balloon/BalloonTypes.h"
#include "balloon/TTopicsList.h"

#include <QImage>

// The content of the guide balloon: icon, title, the request line, topics, description and the
// visible buttons, with the events the balloon raises for them. Owned by the balloon window on
// the GUI thread; the assistant publishes it as its GuideDlg property.
class TGuideDlgOptions : public TUpdatableOptions {
public:
    TGuideDlgOptions();

    const char* ClassName() const override { return "TGuideDlgOptions"; }
    // Copies VisibleButtons, Topics, Icon, Title, Request, Description, AcceptRequest and
    // RequestResult through the setters, then the five events.
    void Assign(const TOptionsObject& source) override;

    // A null image is no icon; icons are kept in 32-bit ARGB.
    const QImage& Icon() const { return FIcon; }
    void SetIcon(const QImage& value);
    QString Title() const { return FTitle; }
    void SetTitle(const QString& value) { SetField(FTitle, value); }
    QString Request() const { return FRequest; }
    void SetRequest(const QString& value) { SetField(FRequest, value); }
    // Every edit of the topics notifies.
    TTopicsList& Topics() { return FTopics; }
    const TTopicsList& Topics() const { return FTopics; }
    // Copies value in; none clears the topics.
    void SetTopics(const TStringList* value);
    QString Description() const { return FDescription; }
    void SetDescription(const QString& value) { SetField(FDescription, value); }
    bool AcceptRequest() const { return FAcceptRequest; }
    void SetAcceptRequest(bool value) { SetField(FAcceptRequest, value); }
    bool RequestResult() const { return FRequestResult; }
    void SetRequestResult(bool value) { SetField(FRequestResult, value); }
    // Only gbClose..gbSearch can be visible buttons; the paging buttons are dropped.
    TGuideDlgButtons VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(TGuideDlgButtons value);

    TNotifyEvent OnGuideRequestChange;
    TTopicClickEvent OnGuideTopicClick;
    TNotifyEvent OnGuideOptionsClick;
    TNotifyEvent OnGuideSearchClick;
    TGuideGetBtnStatesEvent OnGuideGetBtnStates;

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;

private:
    QImage FIcon;
    QString FTitle;
    QString FRequest;
    TTopicsList FTopics;
    QString FDescription;
    bool FAcceptRequest = true;
    bool FRequestResult = false;
    TGuideDlgButtons FVisibleButtons{gbClose, gbOptions, gbTips, gbSearch};
};
