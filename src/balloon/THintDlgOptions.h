// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"
#include "balloon/TTopicDlgOptions.h"

// The content of the hint balloon: icon, title, topics and description, with the topic-click
// event the balloon raises. Owned by the balloon window on the GUI thread; the assistant
// publishes it as its HintDlg property.
class THintDlgOptions : public TTopicDlgOptions {
public:
    THintDlgOptions();

    const char* ClassName() const override { return "THintDlgOptions"; }
    // Copies Topics, Icon, Title and Description through the setters, then OnHintTopicClick.
    void Assign(const TOptionsObject& source) override;

    TTopicClickEvent OnHintTopicClick;

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;
};
