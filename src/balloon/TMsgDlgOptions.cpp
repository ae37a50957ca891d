// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TMsgDlgOptions.h"

#include "balloon/IconText.h"
#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

// Keeps the settings of a message balloon and turns them into form text and back. A change inside
// the nested check box options is relayed as a change of this object, so a listener needs to watch
// only the outer one. Writing leaves out a null icon and an empty title, and reading accepts just
// the names that writing produces.
TMsgDlgOptions::TMsgDlgOptions() {
    FCheckBox.SetOnChange([this](TOptionsObject*) { Changed(); });
}

std::unique_ptr<TOptionsObject> TMsgDlgOptions::NewInstance() const {
    return std::make_unique<TMsgDlgOptions>();
}

void TMsgDlgOptions::Assign(const TOptionsObject& source) {
    const auto* options = AssignSource<TMsgDlgOptions>(source);
    SetTitle(options->FTitle);
    SetCustomIcon(options->FCustomIcon);
    SetCheckBox(options->FCheckBox);
}

void TMsgDlgOptions::SetCustomIcon(const QImage& value) {
    SetField(FCustomIcon, NormalizeIcon(value));
}

void TMsgDlgOptions::SetCheckBox(const TCheckBoxOptions& value) {
    // Handing the object its own check box, as in o.SetCheckBox(o.CheckBox()), ends here, so the
    // options are not assigned onto themselves.
    if (&value == &FCheckBox)
        return;
    FCheckBox.Assign(value);
}

void TMsgDlgOptions::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    if (!FCustomIcon.isNull())
        writer.WriteBinary(prefix + QStringLiteral("CustomIcon.Data"), IconToBytes(FCustomIcon));
    if (!FTitle.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Title"), FTitle);
    FCheckBox.WriteProperties(writer, prefix + QStringLiteral("CheckBox."));
}

void TMsgDlgOptions::ReadProperty(const TFormProperty& property, int depth) {
    const QString name = property.Name(depth);
    // The prefix needs a name after it: CheckBox.X goes on one level deeper, while a bare CheckBox
    // matches nothing below and fails as unknown.
    if (name == QLatin1String("CheckBox") && !property.IsLast(depth))
        return FCheckBox.ReadProperty(property, depth + 1);
    if (name == QLatin1String("CustomIcon") && property.Name(depth + 1) == QLatin1String("Data") &&
        property.IsLast(depth + 1))
        return SetCustomIcon(IconFromProperty(property));
    if (name == QLatin1String("Title") && property.IsLast(depth))
        return SetTitle(property.AsString());
    property.FailUnknown();
}
