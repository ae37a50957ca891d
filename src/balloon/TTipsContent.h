// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TBalloonContent.h"

#include <QString>

#include <array>

// The tips balloon: one tip at a time after the bulb, with Back, Next and Close; it prefers
// the side of the stage. GUI thread.
class TTipsContent : public TBalloonContent {
public:
    explicit TTipsContent(TAssistantBalloon& balloon) : TBalloonContent(balloon) {}

    TBalloonKind Kind() const override { return bkTips; }
    const TOptionsObject* Options() const override;
    void BuildButtons() override;
    void Arrange() override;
    bool PrefersSide() const override { return true; }

    // Shows the tip TipsDlg().TipIndex() with the bulb before its first line and the buttons of
    // TipsDlg().VisibleButtons() ("&Back", "&Next", "Close"), without a modal loop, taking the
    // activation; returns at once. Next and Back change TipsDlg().TipIndex(), which shows the
    // new tip; Close and Esc hide the balloon. Whatever the balloon showed before is hidden.
    void ShowTips();

    // The spaces put before every tip so that its first line starts right of the bulb.
    QString TipIndent() const { return FTipIndent; }
    int TipsButtonCount() const { return FTipsButtonCount; }
    int TipsButtonWidth() const { return FTipsButtonWidth; }
    // None for a button that is not among TipsDlg().VisibleButtons().
    TOffice97Button* TipsButton(TTipsDlgBtn button) const { return FTipsButtons[button]; }

private:
    void MakeTipIndent();
    void UpdateTip();
    void TipsButtonClick(QObject* Sender);

    QString FTipIndent;
    int FTipsButtonCount = 0;
    int FTipsButtonWidth = 0;
    std::array<TOffice97Button*, 3> FTipsButtons{};
};
