// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TCheckBoxOptions.h"
#include "formtext/TOptionsObject.h"

#include <QImage>

// The content of a message balloon that the program sets once: its title, its own icon and its
// check box. Owned by the balloon window on the GUI thread; the assistant publishes it as its
// MsgDlg property.
class TMsgDlgOptions : public TUpdatableOptions {
public:
    TMsgDlgOptions();

    const char* ClassName() const override { return "TMsgDlgOptions"; }
    // Copies Title, CustomIcon and CheckBox through the setters.
    void Assign(const TOptionsObject& source) override;

    QString Title() const { return FTitle; }
    void SetTitle(const QString& value) { SetField(FTitle, value); }
    // An icon is a picture; a null image is no icon. Icons are kept in 32-bit ARGB.
    const QImage& CustomIcon() const { return FCustomIcon; }
    void SetCustomIcon(const QImage& value);
    TCheckBoxOptions& CheckBox() { return FCheckBox; }
    const TCheckBoxOptions& CheckBox() const { return FCheckBox; }
    void SetCheckBox(const TCheckBoxOptions& value);

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;

private:
    QString FTitle;
    QImage FCustomIcon;
    TCheckBoxOptions FCheckBox;
};
