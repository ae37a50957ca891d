// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"
#include "formtext/TOptionsObject.h"

// The check box under the text of a message balloon. Owned by TMsgDlgOptions on the GUI thread;
// its changes reach the message options' owner.
class TCheckBoxOptions : public TOptionsObject {
public:
    TCheckBoxOptions() = default;

    const char* ClassName() const override { return "TCheckBoxOptions"; }
    // Copies Caption, Hint, AllowGrayed, State, Enabled and Visible through the setters.
    void Assign(const TOptionsObject& source) override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value) { SetField(FCaption, value); }
    QString Hint() const { return FHint; }
    void SetHint(const QString& value) { SetField(FHint, value); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { SetField(FAllowGrayed, value); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value) { SetField(FState, value); }
    // A view of State, never stored: True is cbChecked, False cbUnchecked.
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { SetField(FEnabled, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { SetField(FVisible, value); }

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;

private:
    QString FCaption;
    QString FHint;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
    bool FEnabled = true;
    bool FVisible = false;
};
