// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formtext/TOptionsObject.h"

#include <cstdint>

// The balloon's geometry in pixels. The metrics are plain fields: changing one notifies nobody
// and takes effect the next time the balloon is arranged or placed. Owned by TBalloonOptions on
// the GUI thread.
class TBalloonMetrics : public TOptionsObject {
public:
    TBalloonMetrics() = default;

    const char* ClassName() const override { return "TBalloonMetrics"; }
    // Copies all fourteen metrics, without notifying.
    void Assign(const TOptionsObject& source) override;

    int32_t BalloonOffset() const { return FBalloonOffset; }
    // Takes the full int32_t range, negative offsets included; the default is itself negative.
    void SetBalloonOffset(int32_t value) { FBalloonOffset = value; }
    uint16_t ArrowThickness() const { return FArrowThickness; }
    // As with the other unsigned setters, a wider argument is narrowed without a check: 65546
    // would arrive as 10. Callers keep to 0 to 65535.
    void SetArrowThickness(uint16_t value) { FArrowThickness = value; }
    uint16_t ArrowLength() const { return FArrowLength; }
    void SetArrowLength(uint16_t value) { FArrowLength = value; }
    uint16_t ThoughtLength() const { return FThoughtLength; }
    void SetThoughtLength(uint16_t value) { FThoughtLength = value; }
    uint16_t RoundCorner() const { return FRoundCorner; }
    void SetRoundCorner(uint16_t value) { FRoundCorner = value; }
    // The guide uses this both as the margin at the panel's edges and as the gap between its rows
    // and buttons, so one change moves nearly everything in its layout.
    uint16_t ControlSpacing() const { return FControlSpacing; }
    void SetControlSpacing(uint16_t value) { FControlSpacing = value; }
    uint16_t MaxButtonSpacing() const { return FMaxButtonSpacing; }
    void SetMaxButtonSpacing(uint16_t value) { FMaxButtonSpacing = value; }
    uint16_t MinButtonWidth() const { return FMinButtonWidth; }
    void SetMinButtonWidth(uint16_t value) { FMinButtonWidth = value; }
    uint16_t MinButtonHeight() const { return FMinButtonHeight; }
    void SetMinButtonHeight(uint16_t value) { FMinButtonHeight = value; }
    // TGuideContent::Arrange hands this to ArrangeHeader together with the width of its command
    // row.
    uint16_t MinGuideDlgWidth() const { return FMinGuideDlgWidth; }
    void SetMinGuideDlgWidth(uint16_t value) { FMinGuideDlgWidth = value; }
    uint16_t MinHintDlgWidth() const { return FMinHintDlgWidth; }
    void SetMinHintDlgWidth(uint16_t value) { FMinHintDlgWidth = value; }
    uint16_t MinTipsDlgWidth() const { return FMinTipsDlgWidth; }
    void SetMinTipsDlgWidth(uint16_t value) { FMinTipsDlgWidth = value; }
    uint16_t MinMsgDlgWidth() const { return FMinMsgDlgWidth; }
    void SetMinMsgDlgWidth(uint16_t value) { FMinMsgDlgWidth = value; }
    uint16_t MinQueryDlgWidth() const { return FMinQueryDlgWidth; }
    void SetMinQueryDlgWidth(uint16_t value) { FMinQueryDlgWidth = value; }

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;

private:
    // One row ties a streamed name to the field that holds the metric and to its default, so that
    // copying, writing and reading can share one loop.
    struct TUnsignedMetric {
        const char* Name;
        // A pointer to member, not to a value: it is applied to an object with this->*Field, so
        // one static table serves every instance.
        uint16_t TBalloonMetrics::*Field;
        // Must equal the field's initialiser below. A value equal to Default is left out on
        // writing, and a new object that reads the text keeps its initialiser instead.
        uint16_t Default;
    };
    // The size must match the number of rows: a missing row would leave a null name and a null
    // member pointer for the loops to use.
    static const TUnsignedMetric UnsignedMetrics[13];

    int32_t FBalloonOffset = -5;
    // The order of these fields need not follow the table, whose rows reach them by member
    // pointer; only the table's order decides the order of writing.
    uint16_t FArrowThickness = 10;
    uint16_t FArrowLength = 17;
    uint16_t FThoughtLength = 60;
    uint16_t FRoundCorner = 15;
    uint16_t FControlSpacing = 7;
    uint16_t FMaxButtonSpacing = 26;
    uint16_t FMinButtonWidth = 58;
    uint16_t FMinButtonHeight = 20;
    uint16_t FMinGuideDlgWidth = 170;
    uint16_t FMinHintDlgWidth = 160;
    uint16_t FMinTipsDlgWidth = 480;
    uint16_t FMinMsgDlgWidth = 175;
    uint16_t FMinQueryDlgWidth = 280;
};
