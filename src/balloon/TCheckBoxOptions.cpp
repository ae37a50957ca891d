// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TCheckBoxOptions.h"

#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

// Copies the check box options and moves them to and from form text. Writing skips each property
// that still has its default, so reading into a new object restores the same state. Reading goes
// through the same setters as Assign, so it notifies in the same way. Both directions share this
// one list of state names.
#define KV_CHECKBOX_STATES                                                                         \
    { "cbUnchecked", "cbChecked", "cbGrayed" }

std::unique_ptr<TOptionsObject> TCheckBoxOptions::NewInstance() const {
    return std::make_unique<TCheckBoxOptions>();
}

void TCheckBoxOptions::Assign(const TOptionsObject& source) {
    const auto* options = AssignSource<TCheckBoxOptions>(source);
    SetCaption(options->FCaption);
    SetHint(options->FHint);
    SetAllowGrayed(options->FAllowGrayed);
    SetState(options->FState);
    SetEnabled(options->FEnabled);
    SetVisible(options->FVisible);
}

void TCheckBoxOptions::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    if (!FCaption.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Caption"), FCaption);
    if (!FHint.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Hint"), FHint);
    if (FAllowGrayed)
        writer.WriteBoolean(prefix + QStringLiteral("AllowGrayed"), FAllowGrayed);
    // A name's place in the list stands for the state's value, so the list must keep the order of
    // TCheckBoxState; ReadProperty casts the index straight back.
    if (FState != cbUnchecked)
        writer.WriteIdent(prefix + QStringLiteral("State"), FState, KV_CHECKBOX_STATES);
    // Enabled is the one flag that defaults to true, so it is written only when false.
    if (!FEnabled)
        writer.WriteBoolean(prefix + QStringLiteral("Enabled"), FEnabled);
    if (FVisible)
        writer.WriteBoolean(prefix + QStringLiteral("Visible"), FVisible);
}

void TCheckBoxOptions::ReadProperty(const TFormProperty& property, int depth) {
    if (!property.IsLast(depth))
        property.FailUnknown();
    const QString name = property.Name(depth);
    if (name == QLatin1String("Caption"))
        return SetCaption(property.AsString());
    if (name == QLatin1String("Hint"))
        return SetHint(property.AsString());
    if (name == QLatin1String("AllowGrayed"))
        return SetAllowGrayed(property.AsBoolean());
    if (name == QLatin1String("State"))
        return SetState(TCheckBoxState(property.AsIdent(KV_CHECKBOX_STATES)));
    // Accepted on reading but never written, as State covers it. It sets State, so if the text
    // holds both, the one read last wins.
    if (name == QLatin1String("Checked"))
        return SetChecked(property.AsBoolean());
    if (name == QLatin1String("Enabled"))
        return SetEnabled(property.AsBoolean());
    if (name == QLatin1String("Visible"))
        return SetVisible(property.AsBoolean());
    property.FailUnknown();
}
