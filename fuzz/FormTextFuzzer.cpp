// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as form text: the tokens and properties, then every property through
// each typed accessor, and the text as a string list, which must write back what it read. Only
// EFormError may come out of any of these.
#include "formtext/EFormError.h"
#include "formtext/TFormProperty.h"
#include "formtext/TFormReader.h"
#include "formtext/TStringList.h"

#include <cstdlib>
#include <functional>

namespace {

// Reads land here so that the compiler keeps them; unsigned, so that adding them wraps.
uint64_t Sink = 0;

void Try(const std::function<void()>& read) {
    try {
        read();
    } catch (const EFormError&) {
    }
}

void ReadEveryWay(const TFormProperty& property) {
    Try([&] { Sink += uint64_t(property.AsInteger(INT64_MIN, INT64_MAX)); });
    Try([&] { Sink += uint64_t(property.AsInteger(-5, 5)); });
    Try([&] { Sink += property.AsFloat() != 0; });
    Try([&] { Sink += property.AsBoolean(); });
    Try([&] { Sink += uint64_t(property.AsString().size()); });
    Try([&] { Sink += uint64_t(property.AsIdent({"alpha", "beta", "True"})); });
    Try([&] { Sink += property.AsSet({"a", "b", "c"}); });
    Try([&] { Sink += uint64_t(property.AsStrings().size()); });
    Try([&] { Sink += uint64_t(property.AsBinary().size()); });
    Try([&] { Sink += property.AsColor().rgb(); });
    Sink += uint64_t(property.FullName().size() + property.Name(0).size());
}

// A list that read the text must write text that reads back to the same list.
void RoundTripStrings(const QString& text) {
    TStringList list;
    try {
        list.LoadFromText(text);
    } catch (const EFormError&) {
        return;
    }
    TStringList again;
    again.LoadFromText(list.SaveToText());
    if (again.List() != list.List())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    try {
        const TFormReader reader(text);
        for (const TFormProperty& property : reader.Properties())
            ReadEveryWay(property);
    } catch (const EFormError&) {
    }
    RoundTripStrings(text);
    return 0;
}
