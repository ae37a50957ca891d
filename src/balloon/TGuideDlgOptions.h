// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"
#include "balloon/TTopicDlgOptions.h"

// The content of the guide balloon: icon, title, the request line, topics, description and the
// visible buttons, with the events the balloon raises for them. Owned by the balloon window on
// the GUI thread; the assistant publishes it as its GuideDlg property.
class TGuideDlgOptions : public TTopicDlgOptions {
public:
    TGuideDlgOptions();

    const char* ClassName() const override { return "TGuideDlgOptions"; }
    // Copies VisibleButtons, Topics, Icon, Title, Request, Description, AcceptRequest and
    // RequestResult through the setters, then the five events.
    void Assign(const TOptionsObject& source) override;

    QString Request() const { return FRequest; }
    void SetRequest(const QString& value) { SetField(FRequest, value); }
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
    QString FRequest;
    bool FAcceptRequest = true;
    bool FRequestResult = false;
    TGuideDlgButtons FVisibleButtons{gbClose, gbOptions, gbTips, gbSearch};
};
