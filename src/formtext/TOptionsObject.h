// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class TFormProperty;
class TFormWriter;

// The base of the small settings objects (the balloon's options): a change hook, copying with
// Assign, and form text. Objects live on the GUI thread with their owner.
class TOptionsObject {
public:
    using TChangeHook = std::function<void(TOptionsObject* Sender)>;

    virtual ~TOptionsObject() = default;
    TOptionsObject(const TOptionsObject&) = delete;
    TOptionsObject& operator=(const TOptionsObject&) = delete;

    virtual const char* ClassName() const = 0;

    // Copies source into this object; a source of an unrelated class raises EAssignError
    // before anything is copied. The change hook is never copied.
    virtual void Assign(const TOptionsObject& source) = 0;

    const TChangeHook& OnChange() const { return FOnChange; }
    void SetOnChange(TChangeHook value) { FOnChange = std::move(value); }

    // The object's form text: its stored properties under "object ClassName".
    QString SaveToText() const;
    // Reads form text made by SaveToText. Damaged text, text of another version or of another
    // class, an unknown property or a value that does not fit raise EFormError and leave the
    // object as it was (no setter has run); otherwise the values read are applied through the
    // setters, so each real change notifies once.
    void LoadFromText(const QString& text);

    // Used by owners to write and read their sub-objects under a dotted prefix.
    virtual void WriteProperties(TFormWriter& writer, const QString& prefix) const = 0;
    virtual void ReadProperty(const TFormProperty& property, int depth) = 0;

protected:
    TOptionsObject() = default;

    // A new object of the same class with default values, owning nothing of this one.
    virtual std::unique_ptr<TOptionsObject> NewInstance() const = 0;
    // Takes over what LoadFromText read into a scratch copy; by default Assign.
    virtual void AssignRead(const TOptionsObject& scratch) { Assign(scratch); }
    [[noreturn]] void AssignError(const TOptionsObject& source) const;
    // The source of an Assign as the class T it must be; one of an unrelated class raises
    // EAssignError. Never null.
    template <typename T> const T* AssignSource(const TOptionsObject& source) const {
        const auto* typed = dynamic_cast<const T*>(&source);
        if (typed == nullptr)
            AssignError(source);
        return typed;
    }
    // Objects with an Updating flag answer it here; while it is set they notify nobody.
    virtual bool IsUpdating() const { return false; }
    void Changed() {
        if (FOnChange && !IsUpdating())
            FOnChange(this);
    }
    // The pattern of every plain setter: compare, store, notify.
    template <typename T> void SetField(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        Changed();
    }

private:
    TChangeHook FOnChange;
};

// The options whose owner writes several properties at once: while Updating is set no change
// notifies (the balloon sets it around writes of its own).
class TUpdatableOptions : public TOptionsObject {
public:
    bool Updating() const { return FUpdating; }
    void SetUpdating(bool value) { FUpdating = value; }

protected:
    TUpdatableOptions() = default;
    bool IsUpdating() const override { return FUpdating; }

private:
    bool FUpdating = false;
};
