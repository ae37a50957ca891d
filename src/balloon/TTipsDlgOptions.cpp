// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTipsDlgOptions.h"

#include "balloon/BulbIcon.h"
#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

// Keeps the tips, the index of the current one and the set of visible buttons, and stores them as
// form text. The index is held within the list from two sides: SetTipIndex clamps what it is
// given, and TipsChanged corrects the index after an edit of the list. Because the clamp uses the
// list as it stands, the tips have to be filled in before the index is set.
#define KV_TIPS_BUTTONS                                                                            \
    { "tbClose", "tbNext", "tbBack" }

namespace {
// Must equal the initial value of FVisibleButtons: a set left out on writing is read back as that
// initial value.
const TTipsDlgButtons DefaultButtons{tbClose, tbNext, tbBack};
}

TTipsDlgOptions::TTipsDlgOptions() : FIcon(BulbIcon()) {
    FTips.SetOnChange([this](TOptionsObject*) { TipsChanged(); });
}

std::unique_ptr<TOptionsObject> TTipsDlgOptions::NewInstance() const {
    return std::make_unique<TTipsDlgOptions>();
}

void TTipsDlgOptions::Assign(const TOptionsObject& source) {
    const auto* options = AssignSource<TTipsDlgOptions>(source);
    SetVisibleButtons(options->FVisibleButtons);
    SetTips(&options->FTips);
    // Follows the tips on purpose. Index 4 set on a still empty list would become -1.
    SetTipIndex(options->FTipIndex);
    FOnTipsTipChange = options->FOnTipsTipChange;
}

void TTipsDlgOptions::SetTips(const TStringList* value) {
    if (value == &FTips)
        return;
    if (!value)
        return FTips.Clear();
    FTips.Assign(*value);
}

void TTipsDlgOptions::TipsChanged() {
    // Index 4 in a list cut to three tips becomes 2, and in a cleared list -1. The first tips
    // added to an empty list move it from -1 to 0.
    if (FTipIndex >= FTips.Count())
        FTipIndex = FTips.Count() - 1;
    else if (FTipIndex == -1 && FTips.Count() > 0)
        FTipIndex = 0;
    // Notifies after the correction, so a listener reads an index that fits the list.
    Changed();
}

void TTipsDlgOptions::SetTipIndex(int32_t value) {
    // The lower bound goes first so that an empty list still ends at -1: 5 stays 5, then becomes 0
    // - 1. With three tips, -3 gives 0 and 7 gives 2.
    value = std::max(value, 0);
    if (value >= FTips.Count())
        value = FTips.Count() - 1;
    SetField(FTipIndex, value);
}

void TTipsDlgOptions::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    if (!(FVisibleButtons == DefaultButtons))
        writer.WriteSet(prefix + QStringLiteral("VisibleButtons"), FVisibleButtons.Bits(),
                        KV_TIPS_BUTTONS);
    // Written ahead of TipIndex, so that reading in the same order clamps the index against the
    // full list.
    FTips.WriteProperties(writer, prefix + QStringLiteral("Tips."));
    if (FTipIndex != -1)
        writer.WriteInteger(prefix + QStringLiteral("TipIndex"), FTipIndex);
}

void TTipsDlgOptions::ReadProperty(const TFormProperty& property, int depth) {
    const QString name = property.Name(depth);
    if (name == QLatin1String("Tips") && !property.IsLast(depth))
        return FTips.ReadProperty(property, depth + 1);
    if (!property.IsLast(depth))
        property.FailUnknown();
    if (name == QLatin1String("VisibleButtons"))
        return SetVisibleButtons(TTipsDlgButtons::FromBits(property.AsSet(KV_TIPS_BUTTONS)));
    if (name == QLatin1String("TipIndex"))
        return SetTipIndex(int32_t(property.AsInteger(INT32_MIN, INT32_MAX)));
    property.FailUnknown();
}
