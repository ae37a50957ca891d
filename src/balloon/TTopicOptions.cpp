// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTopicOptions.h"

#include "formtext/TFormProperty.h"

// Copies a topic's id, flags and click handler between options objects, and refuses every property
// name, since the topics list stores those values in its own data.
std::unique_ptr<TOptionsObject> TTopicOptions::NewInstance() const {
    return std::make_unique<TTopicOptions>();
}

void TTopicOptions::Assign(const TOptionsObject& source) {
    const auto* options = AssignSource<TTopicOptions>(source);
    FTopicID = options->FTopicID;
    FFlags = options->FFlags;
    FOnClick = options->FOnClick;
}

void TTopicOptions::ReadProperty(const TFormProperty& property, int) {
    property.FailUnknown();
}
