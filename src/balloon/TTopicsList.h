// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TTopicOptions.h"
#include "formtext/TStringList.h"

#include <QByteArray>

#include <memory>
#include <vector>

// The clickable topics of a guide or hint balloon: a string list in which every caption owns
// exactly one TTopicOptions. Owned by the guide or hint options on the GUI thread.
class TTopicsList : public TStringList {
public:
    TTopicsList() = default;
    ~TTopicsList() override;

    const char* ClassName() const override { return "TTopicsList"; }
    // Copies the captions of any string list; from a topics list each topic also gets a copy of
    // the source topic's options (the lists never share them), otherwise default options.
    void Assign(const TOptionsObject& source) override;

    // Takes ownership of object when it is a TTopicOptions; otherwise (none, or an object of
    // another class, which is neither kept nor freed) the caption gets default options.
    int AddObject(const QString& caption, TOptionsObject* object);
    TTopicOptions* Objects(int index) const { return FTopics[index].get(); }

    // The "Options" data: 5 bytes per topic in list order, TopicID as little-endian signed
    // 32-bit, then Flags.
    QByteArray OptionsData() const;
    // Reads the data into the topics the list holds now; raises EFormError through property
    // when the length is not 5 bytes per topic.
    void ReadOptionsData(const TFormProperty& property);

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;
    void Inserted(int index) override;
    void Deleting(int index) override;

private:
    std::vector<std::unique_ptr<TTopicOptions>> FTopics;
    // The options the next Inserted takes instead of new default ones.
    std::unique_ptr<TTopicOptions> FAdopted;
};
