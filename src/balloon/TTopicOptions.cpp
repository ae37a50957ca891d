#include "balloon/TTopicOptions.h"

#include "balloon/TFormProperty.h"

std::unique_ptr<TOptionsObject> TTopicOptions::NewInstance() const {
    return std::make_unique<TTopicOptions>();
}

void TTopicOptions::Assign(const TOptionsObject& source) {
    auto* options = dynamic_cast<const TTopicOptions*>(&source);
    if (!options)
        AssignError(source);
    FTopicID = options->FTopicID;
    FFlags = options->FFlags;
    FOnClick = options->FOnClick;
}

void TTopicOptions::ReadProperty(const TFormProperty& property, int) {
    property.FailUnknown();
}
