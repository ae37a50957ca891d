// SPDX-License-Identifier: GPL-3.0-or-later
#include "formtext/TStringList.h"

#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

#include <cassert>

// Keeps a list of strings and reports edits through ListChanged, which notifies at once or, inside
// BeginUpdate and EndUpdate, only notes that something changed. The outermost EndUpdate then
// notifies once, or not at all if nothing was edited. Insertions and removals also call the
// Inserted and Deleting hooks, so a subclass can keep data of its own in step.
std::unique_ptr<TOptionsObject> TStringList::NewInstance() const {
    return std::make_unique<TStringList>();
}

void TStringList::ListChanged() {
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    Changed();
}

void TStringList::EndUpdate() {
    assert(FUpdateCount > 0);
    if (--FUpdateCount > 0 || !FPendingChange)
        return;
    // Cleared before notifying, so an edit made by the change hook starts with a clean flag.
    FPendingChange = false;
    Changed();
}

void TStringList::Assign(const TOptionsObject& source) {
    const auto* list = AssignSource<TStringList>(source);
    // SetList clears this list before reading the source, so assigning a list to itself would
    // empty it.
    if (list == this)
        return;
    SetList(list->FStrings);
}

void TStringList::SetList(const QStringList& value) {
    BeginUpdate();
    Clear();
    for (const QString& item : value)
        Add(item);
    EndUpdate();
}

void TStringList::SetStrings(int index, const QString& value) {
    assert(index >= 0 && index < Count());
    if (FStrings[index] == value)
        return;
    FStrings[index] = value;
    ListChanged();
}

int TStringList::Add(const QString& value) {
    Insert(Count(), value);
    return Count() - 1;
}

void TStringList::Insert(int index, const QString& value) {
    assert(index >= 0 && index <= Count());
    FStrings.insert(index, value);
    Inserted(index);
    ListChanged();
}

void TStringList::Delete(int index) {
    assert(index >= 0 && index < Count());
    // The hook runs while the string is still at its index.
    Deleting(index);
    FStrings.removeAt(index);
    ListChanged();
}

void TStringList::Clear() {
    if (FStrings.isEmpty())
        return;
    // Going backwards keeps the remaining indexes valid for a subclass that removes its own entry
    // each time.
    for (int index = Count() - 1; index >= 0; --index)
        Deleting(index);
    FStrings.clear();
    ListChanged();
}

void TStringList::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    if (!FStrings.isEmpty())
        writer.WriteStrings(prefix + QStringLiteral("Strings"), FStrings);
}

void TStringList::ReadProperty(const TFormProperty& property, int depth) {
    if (property.Name(depth) == QLatin1String("Strings") && property.IsLast(depth))
        return SetList(property.AsStrings());
    property.FailUnknown();
}
