// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"
#include "formtext/TStringList.h"

#include <QImage>

// The content of the tips balloon: the tips, the one on show and the visible buttons. Owned by
// the balloon window on the GUI thread; the assistant publishes it as its TipsDlg property.
class TTipsDlgOptions : public TUpdatableOptions {
public:
    TTipsDlgOptions();

    const char* ClassName() const override { return "TTipsDlgOptions"; }
    // Copies VisibleButtons, Tips and TipIndex through the setters, then OnTipsTipChange.
    void Assign(const TOptionsObject& source) override;

    // The bulb, made at creation; neither stored nor watched.
    const QImage& Icon() const { return FIcon; }
    void SetIcon(const QImage& value) { FIcon = value; }

    // Every edit of the tips keeps TipIndex inside the list and notifies.
    TStringList& Tips() { return FTips; }
    const TStringList& Tips() const { return FTips; }
    // Copies value in; none clears the tips.
    void SetTips(const TStringList* value);

    // Clamped to 0..Tips.Count - 1; -1 only while there are no tips.
    int32_t TipIndex() const { return FTipIndex; }
    void SetTipIndex(int32_t value);

    TTipsDlgButtons VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(TTipsDlgButtons value) { SetField(FVisibleButtons, value); }

    const TNotifyEvent& OnTipsTipChange() const { return FOnTipsTipChange; }
    void SetOnTipsTipChange(TNotifyEvent value) { FOnTipsTipChange = std::move(value); }

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;

private:
    void TipsChanged();

    QImage FIcon;
    TStringList FTips;
    int32_t FTipIndex = -1;
    TTipsDlgButtons FVisibleButtons{tbClose, tbNext, tbBack};
    TNotifyEvent FOnTipsTipChange;
};
