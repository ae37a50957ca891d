// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTopicDlgOptions.h"

#include "balloon/IconText.h"
#include "formtext/TFormProperty.h"

// Holds the settings that the topic balloons have in common and reads them from form text. Edits
// inside the topics list are relayed as changes of this object.
TTopicDlgOptions::TTopicDlgOptions() {
    FTopics.SetOnChange([this](TOptionsObject*) { Changed(); });
}

void TTopicDlgOptions::SetIcon(const QImage& value) {
    SetField(FIcon, NormalizeIcon(value));
}

void TTopicDlgOptions::SetTopics(const TStringList* value) {
    // Returns early for the object's own list, which needs no copying onto itself.
    if (value == &FTopics)
        return;
    if (!value)
        return FTopics.Clear();
    FTopics.Assign(*value);
}

bool TTopicDlgOptions::ReadCommonProperty(const TFormProperty& property, int depth) {
    const QString name = property.Name(depth);
    if (name == QLatin1String("Topics") && !property.IsLast(depth)) {
        FTopics.ReadProperty(property, depth + 1);
        return true;
    }
    if (name == QLatin1String("Icon") && property.Name(depth + 1) == QLatin1String("Data") &&
        property.IsLast(depth + 1)) {
        SetIcon(IconFromProperty(property));
        return true;
    }
    // From here on only single names are valid, so Title.X fails at once.
    if (!property.IsLast(depth))
        property.FailUnknown();
    if (name == QLatin1String("Title")) {
        SetTitle(property.AsString());
        return true;
    }
    if (name == QLatin1String("Description")) {
        SetDescription(property.AsString());
        return true;
    }
    // Not a shared property; the caller has to try its own names or reject it.
    return false;
}
