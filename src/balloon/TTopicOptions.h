// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"
#include "formtext/TOptionsObject.h"

#include <cstdint>

// One topic of a guide or hint balloon: the id a click reports and how the topic is drawn.
// Owned by its TTopicsList on the GUI thread. It has no change hook: its values are plain.
class TTopicOptions : public TOptionsObject {
public:
    // The bits of Flags. The hover styles add to the normal ones.
    enum : uint8_t {
        tfHeading = 1 << 0,
        tfUnderline = 1 << 1,
        tfBold = 1 << 2,
        tfItalic = 1 << 3,
        tfHoverUnderline = 1 << 4,
        tfHoverBold = 1 << 5,
        tfHoverItalic = 1 << 6,
    };

    TTopicOptions() = default;

    const char* ClassName() const override { return "TTopicOptions"; }
    // Copies TopicID, Flags and OnClick.
    void Assign(const TOptionsObject& source) override;

    // A negative id makes a click report the topic's index in its list instead.
    int32_t TopicID() const { return FTopicID; }
    void SetTopicID(int32_t value) { FTopicID = value; }
    uint8_t Flags() const { return FFlags; }
    void SetFlags(uint8_t value) { FFlags = value; }
    // When set, a click on this topic calls it instead of the options' topic-click event.
    const TTopicClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TTopicClickEvent value) { FOnClick = std::move(value); }

    // Topics are streamed by their list, as its Options data.
    void WriteProperties(TFormWriter&, const QString&) const override {}
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;

private:
    int32_t FTopicID = -1;
    uint8_t FFlags = 0;
    TTopicClickEvent FOnClick;
};
