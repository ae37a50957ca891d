// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TBalloonMetrics.h"
#include "formtext/TFont.h"
#include "formtext/TOptionsObject.h"

#include <QColor>

#include <functional>

class QLabel;
class QWidget;
struct QMetaObject;

// The look of the balloon: colours, fonts, button look, the label class of its title and text,
// and its metrics. Owned by the balloon window on the GUI thread; the assistant publishes it as
// its Balloon property.
class TBalloonOptions : public TOptionsObject {
public:
    TBalloonOptions();

    const char* ClassName() const override { return "TBalloonOptions"; }
    // Copies Metrics, Color, BorderColor, Office2000Look, LabelClass, Font and HoverFont through
    // the setters, so each real change notifies once.
    void Assign(const TOptionsObject& source) override;

    TBalloonMetrics& Metrics() { return FMetrics; }
    const TBalloonMetrics& Metrics() const { return FMetrics; }
    // Copies the metrics without notifying.
    void SetMetrics(const TBalloonMetrics& value) { FMetrics.Assign(value); }

    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& value);
    bool Office2000Look() const { return FOffice2000Look; }
    void SetOffice2000Look(bool value) { SetField(FOffice2000Look, value); }

    // A font that differs from the owned one is copied in, marks the font as changed for good
    // (so it is stored from then on) and notifies.
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value);
    const TFont& HoverFont() const { return FHoverFont; }
    void SetHoverFont(const TFont& value);
    // Changes the owned font in place, for an embedding program that wants to change one of its
    // properties: edit runs on a copy, which is then set as SetFont does (a real change marks
    // the font as changed and notifies once).
    void EditFont(const std::function<void(TFont&)>& edit);
    void EditHoverFont(const std::function<void(TFont&)>& edit);
    bool FontChanged() const { return FFontChanged; }
    bool HoverFontChanged() const { return FHoverFontChanged; }

    // The class of the balloon's title and message labels: QLabel or a class derived from it
    // whose constructor taking the parent widget is invokable. Anything else is refused with
    // ELabelClassError, before the balloon tries to make a label of it.
    const QMetaObject* LabelClass() const { return FLabelClass; }
    void SetLabelClass(const QMetaObject* value);
    static bool CanMakeLabel(const QMetaObject* labelClass);
    // A new label of the label class, owned by parent.
    QLabel* MakeLabel(QWidget* parent) const;

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;
    void AssignRead(const TOptionsObject& scratch) override;

private:
    QColor FColor;
    QColor FBorderColor;
    bool FOffice2000Look = true;
    TBalloonMetrics FMetrics;
    TFont FFont;
    TFont FHoverFont;
    const QMetaObject* FLabelClass;
    bool FFontChanged = false;
    bool FHoverFontChanged = false;
};
