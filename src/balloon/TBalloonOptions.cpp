// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonOptions.h"

#include "balloon/ELabelClassError.h"
#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

#include <QLabel>

namespace {
// Used both by the constructor and by the comparison in WriteProperties, so an untouched object
// writes no colours.
const QColor DefaultColor = QColor(0xFF, 0xFF, 0xC0);
const QColor DefaultBorderColor = QColor(Qt::black);
} // namespace

TBalloonOptions::TBalloonOptions()
    : FColor(DefaultColor), FBorderColor(DefaultBorderColor),
      FLabelClass(&QLabel::staticMetaObject) {}

std::unique_ptr<TOptionsObject> TBalloonOptions::NewInstance() const {
    return std::make_unique<TBalloonOptions>();
}

// The two changed flags are not copied as such: a font that differs sets its flag in the setter,
// and an equal one leaves it alone. AssignRead adds the rest.
void TBalloonOptions::Assign(const TOptionsObject& source) {
    const auto* options = AssignSource<TBalloonOptions>(source);
    // Copied first, as this step notifies nobody: a listener called by a later setter already sees
    // the new metrics.
    SetMetrics(options->FMetrics);
    SetColor(options->FColor);
    SetBorderColor(options->FBorderColor);
    SetOffice2000Look(options->FOffice2000Look);
    SetLabelClass(options->FLabelClass);
    SetFont(options->FFont);
    SetHoverFont(options->FHoverFont);
}

// A font that the text holds is a changed font, even when it equals this one, so that it is
// written again: reading gives back exactly what was saved.
void TBalloonOptions::AssignRead(const TOptionsObject& scratch) {
    Assign(scratch);
    auto& options = static_cast<const TBalloonOptions&>(scratch);
    // Needed when the text holds a font equal to the current one: SetFont then returns early and
    // leaves the flag false, while the scratch object's flag is true. A flag already set is never
    // cleared.
    FFontChanged = FFontChanged || options.FFontChanged;
    FHoverFontChanged = FHoverFontChanged || options.FHoverFontChanged;
}

// Colours are kept opaque, as the balloon has no use for a colour's alpha.
void TBalloonOptions::SetColor(const QColor& value) {
    // rgb() drops the alpha before the field is set, so half-transparent red is stored as plain
    // red, and an invalid QColor as black.
    SetField(FColor, QColor(value.rgb()));
}

void TBalloonOptions::SetBorderColor(const QColor& value) {
    SetField(FBorderColor, QColor(value.rgb()));
}

void TBalloonOptions::SetFont(const TFont& value) {
    if (FFont == value)
        return;
    FFont = value;
    // Set before Changed(), so that a listener asking FontChanged() already gets true.
    FFontChanged = true;
    Changed();
}

void TBalloonOptions::EditFont(const std::function<void(TFont&)>& edit) {
    // The edit needs a copy because SetFont compares old with new; a font edited in place would
    // equal itself and notify nobody. If edit throws, the owned font is untouched.
    TFont font = FFont;
    edit(font);
    SetFont(font);
}

void TBalloonOptions::EditHoverFont(const std::function<void(TFont&)>& edit) {
    TFont font = FHoverFont;
    edit(font);
    SetHoverFont(font);
}

// QLabel is accepted outright, as MakeLabel builds it without the meta-object. A derived class
// must list an invokable constructor; for a class TMyLabel the signature looked up is
// TMyLabel(QWidget*).
bool TBalloonOptions::CanMakeLabel(const QMetaObject* labelClass) {
    if (labelClass == &QLabel::staticMetaObject)
        return true;
    if (!labelClass || !labelClass->inherits(&QLabel::staticMetaObject))
        return false;
    const QByteArray constructor = QByteArray(labelClass->className()) + "(QWidget*)";
    return labelClass->indexOfConstructor(constructor.constData()) >= 0;
}

void TBalloonOptions::SetLabelClass(const QMetaObject* value) {
    // Checked before the field is set, so a refused class leaves the former one in place.
    // MakeLabel relies on this check when it calls newInstance.
    if (!CanMakeLabel(value))
        throw ELabelClassError(value ? value->className() : "no class");
    SetField(FLabelClass, value);
}

QLabel* TBalloonOptions::MakeLabel(QWidget* parent) const {
    if (FLabelClass == &QLabel::staticMetaObject)
        return new QLabel(parent);
    return qobject_cast<QLabel*>(FLabelClass->newInstance(Q_ARG(QWidget*, parent)));
}

void TBalloonOptions::SetHoverFont(const TFont& value) {
    if (FHoverFont == value)
        return;
    FHoverFont = value;
    FHoverFontChanged = true;
    Changed();
}

// Nested objects write themselves under a longer prefix: "Balloon." becomes "Balloon.Metrics.".
// The label class is not written, so it is carried over by Assign but not by the text.
void TBalloonOptions::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    FMetrics.WriteProperties(writer, prefix + QStringLiteral("Metrics."));
    if (FColor != DefaultColor)
        writer.WriteColor(prefix + QStringLiteral("Color"), FColor);
    if (FBorderColor != DefaultBorderColor)
        writer.WriteColor(prefix + QStringLiteral("BorderColor"), FBorderColor);
    // Decided by the flag and not by comparing values, so a font changed and then set back is
    // still written.
    if (FFontChanged)
        FFont.WriteProperties(writer, prefix + QStringLiteral("Font."));
    if (FHoverFontChanged)
        FHoverFont.WriteProperties(writer, prefix + QStringLiteral("HoverFont."));
    // The default is true, so the only value ever written is false.
    if (!FOffice2000Look)
        writer.WriteBoolean(prefix + QStringLiteral("Office2000Look"), FOffice2000Look);
}

// depth picks the part of the dotted name to look at. For "Metrics.ArrowLength" read at depth 0,
// this method sees Metrics and passes the property on at depth 1. Metrics or Font standing alone,
// with nothing after it, ends up as unknown.
void TBalloonOptions::ReadProperty(const TFormProperty& property, int depth) {
    const QString name = property.Name(depth);
    if (name == QLatin1String("Metrics") && !property.IsLast(depth))
        return FMetrics.ReadProperty(property, depth + 1);
    if ((name == QLatin1String("Font") || name == QLatin1String("HoverFont")) &&
        !property.IsLast(depth)) {
        bool hover = name == QLatin1String("HoverFont");
        // One property of the font is read into a copy of the current font, so its other
        // properties keep their values. The flag is set before the setter, which returns early
        // when the font comes out equal.
        TFont font = hover ? FHoverFont : FFont;
        font.ReadProperty(property, depth + 1);
        (hover ? FHoverFontChanged : FFontChanged) = true;
        return hover ? SetHoverFont(font) : SetFont(font);
    }
    if (!property.IsLast(depth))
        property.FailUnknown();
    if (name == QLatin1String("Color"))
        return SetColor(property.AsColor());
    if (name == QLatin1String("BorderColor"))
        return SetBorderColor(property.AsColor());
    if (name == QLatin1String("Office2000Look"))
        return SetOffice2000Look(property.AsBoolean());
    property.FailUnknown();
}
