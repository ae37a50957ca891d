#include "balloon/THintDlgOptions.h"

#include "balloon/IconText.h"
#include "balloon/TFormProperty.h"
#include "balloon/TFormWriter.h"

THintDlgOptions::THintDlgOptions() {
    FTopics.SetOnChange([this](TOptionsObject*) { Changed(); });
}

std::unique_ptr<TOptionsObject> THintDlgOptions::NewInstance() const {
    return std::make_unique<THintDlgOptions>();
}

void THintDlgOptions::Assign(const TOptionsObject& source) {
    auto* options = dynamic_cast<const THintDlgOptions*>(&source);
    if (!options)
        AssignError(source);
    SetTopics(&options->FTopics);
    SetIcon(options->FIcon);
    SetTitle(options->FTitle);
    SetDescription(options->FDescription);
    OnHintTopicClick = options->OnHintTopicClick;
}

void THintDlgOptions::SetIcon(const QImage& value) {
    SetField(FIcon, NormalizeIcon(value));
}

void THintDlgOptions::SetTopics(const TStringList* value) {
    if (value == &FTopics)
        return;
    if (!value)
        return FTopics.Clear();
    FTopics.Assign(*value);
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
    const QString name = property.Name(depth);
    if (name == QLatin1String("Topics") && !property.IsLast(depth))
        return FTopics.ReadProperty(property, depth + 1);
    if (name == QLatin1String("Icon") && property.Name(depth + 1) == QLatin1String("Data") &&
        property.IsLast(depth + 1))
        return SetIcon(IconFromProperty(property));
    if (!property.IsLast(depth))
        property.FailUnknown();
    if (name == QLatin1String("Title"))
        return SetTitle(property.AsString());
    if (name == QLatin1String("Description"))
        return SetDescription(property.AsString());
    property.FailUnknown();
}
