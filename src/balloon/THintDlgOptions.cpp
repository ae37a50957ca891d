// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/THintDlgOptions.h"

#include "balloon/IconText.h"
#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

// Copies the hint balloon's icon, texts, topics and click event from one options object to
// another, and writes all but the event as form text. Empty texts and a null icon are left out,
// while the topics are always asked to write themselves. Reading has no names of its own: what
// ReadCommonProperty does not take ends in FailUnknown.
THintDlgOptions::THintDlgOptions() = default;

std::unique_ptr<TOptionsObject> THintDlgOptions::NewInstance() const {
    return std::make_unique<THintDlgOptions>();
}

void THintDlgOptions::Assign(const TOptionsObject& source) {
    const auto* options = AssignSource<THintDlgOptions>(source);
    SetTopics(&options->FTopics);
    SetIcon(options->FIcon);
    SetTitle(options->FTitle);
    SetDescription(options->FDescription);
    OnHintTopicClick = options->OnHintTopicClick;
}

void THintDlgOptions::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    if (!FIcon.isNull())
        writer.WriteBinary(prefix + QStringLiteral("Icon.Data"), IconToBytes(FIcon));
    FTopics.WriteProperties(writer, prefix + QStringLiteral("Topics."));
    if (!FTitle.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Title"), FTitle);
    if (!FDescription.isEmpty())
        writer.WriteString(prefix + QStringLiteral("Description"), FDescription);
}

void THintDlgOptions::ReadProperty(const TFormProperty& property, int depth) {
    if (!ReadCommonProperty(property, depth))
        property.FailUnknown();
}
