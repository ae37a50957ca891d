// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formtext/TOptionsObject.h"

#include <QStringList>

// A list of strings that notifies its owner once per edit (once per Assign or per outermost
// BeginUpdate/EndUpdate pair). The tips of the tips balloon; the base of TTopicsList. Lives on
// the GUI thread with its owner.
class TStringList : public TOptionsObject {
public:
    TStringList() = default;
    ~TStringList() override = default;

    const char* ClassName() const override { return "TStringList"; }
    // Replaces the strings by those of any string list.
    void Assign(const TOptionsObject& source) override;

    int Count() const { return int(FStrings.size()); }
    const QString& Strings(int index) const { return FStrings[index]; }
    void SetStrings(int index, const QString& value);
    const QStringList& List() const { return FStrings; }

    int Add(const QString& value);
    void Insert(int index, const QString& value);
    void Delete(int index);
    void Clear();
    void SetList(const QStringList& value);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;
    // Kept in step with the strings by lists that hold an object per string.
    virtual void Inserted(int index) { (void)index; }
    virtual void Deleting(int index) { (void)index; }
    void ListChanged();

private:
    QStringList FStrings;
    int FUpdateCount = 0;
    bool FPendingChange = false;
};
