// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonMetrics.h"

#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

#include <limits>

// In streaming order, after BalloonOffset, which is the one signed metric.
const TBalloonMetrics::TUnsignedMetric TBalloonMetrics::UnsignedMetrics[13] = {
    {"ArrowThickness", &TBalloonMetrics::FArrowThickness, 10},
    {"ArrowLength", &TBalloonMetrics::FArrowLength, 17},
    {"ThoughtLength", &TBalloonMetrics::FThoughtLength, 60},
    {"RoundCorner", &TBalloonMetrics::FRoundCorner, 15},
    {"ControlSpacing", &TBalloonMetrics::FControlSpacing, 7},
    {"MaxButtonSpacing", &TBalloonMetrics::FMaxButtonSpacing, 26},
    {"MinButtonWidth", &TBalloonMetrics::FMinButtonWidth, 58},
    {"MinButtonHeight", &TBalloonMetrics::FMinButtonHeight, 20},
    {"MinMsgDlgWidth", &TBalloonMetrics::FMinMsgDlgWidth, 175},
    {"MinTipsDlgWidth", &TBalloonMetrics::FMinTipsDlgWidth, 480},
    {"MinGuideDlgWidth", &TBalloonMetrics::FMinGuideDlgWidth, 170},
    {"MinHintDlgWidth", &TBalloonMetrics::FMinHintDlgWidth, 160},
    {"MinQueryDlgWidth", &TBalloonMetrics::FMinQueryDlgWidth, 280},
};

namespace {
// Must equal the initialiser of FBalloonOffset: a value equal to this is not written, so reading
// it back relies on a new object already holding it.
constexpr int32_t DefaultBalloonOffset = -5;
}

std::unique_ptr<TOptionsObject> TBalloonMetrics::NewInstance() const {
    return std::make_unique<TBalloonMetrics>();
}

// BalloonOffset is copied by itself because the table's member pointers are of type uint16_t. The
// loop covers the rest, so a new unsigned metric is copied, written and read once it has a row in
// the table.
void TBalloonMetrics::Assign(const TOptionsObject& source) {
    const auto* metrics = AssignSource<TBalloonMetrics>(source);
    FBalloonOffset = metrics->FBalloonOffset;
    for (const TUnsignedMetric& metric : UnsignedMetrics)
        this->*metric.Field = metrics->*metric.Field;
}

// Writes only metrics that differ from their defaults. With the prefix "Metrics." an ArrowLength
// of 17 writes nothing, while 20 writes Metrics.ArrowLength as 20.
void TBalloonMetrics::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    if (FBalloonOffset != DefaultBalloonOffset)
        writer.WriteInteger(prefix + QStringLiteral("BalloonOffset"), FBalloonOffset);
    for (const TUnsignedMetric& metric : UnsignedMetrics)
        if (this->*metric.Field != metric.Default)
            writer.WriteInteger(prefix + QLatin1String(metric.Name), this->*metric.Field);
}

// A metric has no properties of its own, so its name must be the last part of the dotted name; a
// longer path is reported as unknown.
void TBalloonMetrics::ReadProperty(const TFormProperty& property, int depth) {
    if (!property.IsLast(depth))
        property.FailUnknown();
    const QString name = property.Name(depth);
    if (name == QLatin1String("BalloonOffset")) {
        FBalloonOffset = int32_t(property.AsInteger(std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
        return;
    }
    for (const TUnsignedMetric& metric : UnsignedMetrics) {
        if (name == QLatin1String(metric.Name)) {
            // The bounds are those of uint16_t, so the cast loses nothing from a value within
            // them.
            this->*metric.Field = uint16_t(property.AsInteger(0, 0xFFFF));
            return;
        }
    }
    property.FailUnknown();
}
