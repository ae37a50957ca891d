// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TGuideDlgOptions.h"

#include "balloon/IconText.h"
#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

// Copies the guide balloon's settings from one options object to another and carries them to and
// from form text. WriteProperties leaves out empty texts, a null icon, and the flags and button
// set at their defaults, so a fresh object must start with the same values it tests against.
// ReadProperty takes one property per call and has to accept the names written here. The events
// are copied by Assign but have no place in the form text.
#define KV_GUIDE_BUTTONS                                                                           \
    { "gbClose", "gbOptions", "gbTips", "gbSearch" }

namespace {
// This set is both the mask in SetVisibleButtons and the default in WriteProperties. It must equal
// the initial FVisibleButtons in the header: a full set is not written, so reading relies on a new
// object already having it.
const TGuideDlgButtons AllButtons{gbClose, gbOptions, gbTips, gbSearch};
}

TGuideDlgOptions::TGuideDlgOptions() = default;

std::unique_ptr<TOptionsObject> TGuideDlgOptions::NewInstance() const {
    return std::make_unique<TGuideDlgOptions>();
}

void TGuideDlgOptions::Assign(const TOptionsObject& source) {
    const auto* options = AssignSource<TGuideDlgOptions>(source);
    SetVisibleButtons(options->FVisibleButtons);
    SetTopics(&options->FTopics);
    SetIcon(options->FIcon);
    SetTitle(options->FTitle);
    SetRequest(options->FRequest);
    SetDescription(options->FDescription);
    SetAcceptRequest(options->FAcceptRequest);
    SetRequestResult(options->FRequestResult);
    OnGuideRequestChange = options->OnGuideRequestChange;
    OnGuideTopicClick = options->OnGuideTopicClick;
    OnGuideOptionsClick = options->OnGuideOptionsClick;
    OnGuideSearchClick = options->OnGuideSearchClick;
    OnGuideGetBtnStates = options->OnGuideGetBtnStates;
}

void TGuideDlgOptions::SetVisibleButtons(TGuideDlgButtons value) {
    // The mask also covers sets read from form text, which arrive through this setter. A set of
    // gbTips and a paging button is stored as gbTips alone.
    SetField(FVisibleButtons, TGuideDlgButtons::FromBits(value.Bits() & AllButtons.Bits()));
}

void TGuideDlgOptions::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    if (!(FVisibleButtons == AllButtons))
        writer.WriteSet(prefix + QStringLiteral("VisibleButtons"), FVisibleButtons.Bits(),
                        KV_GUIDE_BUTTONS);
    if (!FIcon.isNull())
        writer.WriteBinary(prefix + QStringLiteral("Icon.Data"), IconToBytes(FIcon));
    // AcceptRequest starts true, so only false is written; RequestResult starts false, so only
    // true is.
    if (!FAcceptRequest)
        writer.WriteBoolean(prefix + QStringLiteral("AcceptRequest"), FAcceptRequest);
    if (FRequestResult)
        writer.WriteBoolean(prefix + QStringLiteral("RequestResult"), FRequestResult);
    FTopics.WriteProperties(writer, prefix + QStringLiteral("Topics."));
    if (!FTitle.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Title"), FTitle);
    if (!FRequest.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Request"), FRequest);
    if (!FDescription.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Description"), FDescription);
}

void TGuideDlgOptions::ReadProperty(const TFormProperty& property, int depth) {
    // The shared reader goes first and answers true when it has taken the property; the names
    // below are the guide's own.
    if (ReadCommonProperty(property, depth))
        return;
    const QString name = property.Name(depth);
    if (name == QLatin1String("VisibleButtons"))
        return SetVisibleButtons(TGuideDlgButtons::FromBits(property.AsSet(KV_GUIDE_BUTTONS)));
    if (name == QLatin1String("AcceptRequest"))
        return SetAcceptRequest(property.AsBoolean());
    if (name == QLatin1String("RequestResult"))
        return SetRequestResult(property.AsBoolean());
    if (name == QLatin1String("Request"))
        return SetRequest(property.AsString());
    property.FailUnknown();
}
