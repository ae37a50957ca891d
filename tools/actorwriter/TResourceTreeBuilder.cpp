// SPDX-License-Identifier: GPL-3.0-or-later
#include "actorwriter/TResourceTreeBuilder.h"

#include "actor/PeFormat.h"

#include <cstring>

namespace {

template <typename T> void Put(std::vector<uint8_t>& out, size_t at, const T& record) {
    std::memcpy(out.data() + at, &record, sizeof(T));
}

size_t Align(size_t value, size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

void PutDirectory(std::vector<uint8_t>& out, size_t at, uint16_t named, uint16_t ids) {
    TPeResourceDirectory directory{};
    directory.MajorVersion.Set(4);
    directory.NumberOfNamedEntries.Set(named);
    directory.NumberOfIdEntries.Set(ids);
    Put(out, at, directory);
}

// The high bit carries meaning in both fields: in name it marks the offset of a string instead of
// a number, in offsetToData a subdirectory instead of a data entry.
void PutEntry(std::vector<uint8_t>& out, size_t at, uint32_t name, uint32_t offsetToData) {
    TPeResourceDirectoryEntry entry;
    entry.Name.Set(name);
    entry.OffsetToData.Set(offsetToData);
    Put(out, at, entry);
}

} // namespace

// Adding the same type and id again replaces the earlier bytes.
void TResourceTreeBuilder::Add(uint16_t type, uint16_t id, std::vector<uint8_t> bytes) {
    FTypes[TTypeKey{{}, type}][id] = std::move(bytes);
}

void TResourceTreeBuilder::Add(const QByteArray& type, uint16_t id, std::vector<uint8_t> bytes) {
    // Upper-casing makes "wave" and "WAVE" one type. The name must not be empty, as an empty name
    // stands for a numbered type.
    FTypes[TTypeKey{type.toUpper(), 0}][id] = std::move(bytes);
}

bool TResourceTreeBuilder::Contains(uint16_t type, uint16_t id) const {
    // Uses find rather than [], which would need a mutable map and would insert an empty type.
    const auto found = FTypes.find(TTypeKey{{}, type});
    return found != FTypes.end() && found->second.count(id) != 0;
}

std::vector<uint8_t> TResourceTreeBuilder::Build(uint32_t rva) const {
    constexpr size_t directorySize = sizeof(TPeResourceDirectory);
    constexpr size_t entrySize = sizeof(TPeResourceDirectoryEntry);

    // First pass: where every part goes.
    size_t size = directorySize + FTypes.size() * entrySize;
    // With one numbered type of three items, the root takes 16 + 8 bytes, the type directory
    // starts at 24 and takes 40, and the item directories start at 64, 88 and 112.
    std::vector<size_t> typeAt;
    for (const auto& [type, items] : FTypes) {
        typeAt.push_back(size);
        size += directorySize + items.size() * entrySize;
    }
    std::vector<size_t> itemAt;
    for (const auto& [type, items] : FTypes) {
        for (size_t i = 0; i < items.size(); ++i) {
            itemAt.push_back(size);
            size += directorySize + entrySize;
        }
    }
    std::vector<size_t> nameAt;
    for (const auto& [type, items] : FTypes) {
        // Numbered types get a slot too, though it goes unused, so that typeAt and nameAt share
        // one index.
        nameAt.push_back(size);
        if (!type.Name.isEmpty())
            size += 2 + 2 * static_cast<size_t>(type.Name.size());
    }
    size = Align(size, 4);
    const size_t dataEntriesAt = size;
    size_t itemCount = itemAt.size();
    size += itemCount * sizeof(TPeResourceDataEntry);

    // The name code below writes just the low bytes and relies on this zero fill for the high
    // ones.
    std::vector<uint8_t> out(size, 0);
    uint16_t named = 0;
    for (const auto& [type, items] : FTypes)
        named = static_cast<uint16_t>(named + (type.Name.isEmpty() ? 0 : 1));
    PutDirectory(out, 0, named, static_cast<uint16_t>(FTypes.size() - named));

    // Both counters must advance in step with the first pass; they select the offsets computed
    // there.
    size_t t = 0;
    size_t item = 0;
    for (const auto& [type, items] : FTypes) {
        const uint32_t name =
            type.Name.isEmpty() ? type.Id : PeResourceHighBit | static_cast<uint32_t>(nameAt[t]);
        PutEntry(out, directorySize + t * entrySize, name,
                 PeResourceHighBit | static_cast<uint32_t>(typeAt[t]));
        if (!type.Name.isEmpty()) {
            out[nameAt[t]] = static_cast<uint8_t>(type.Name.size());
            for (qsizetype c = 0; c < type.Name.size(); ++c)
                out[nameAt[t] + 2 + 2 * c] = static_cast<uint8_t>(type.Name[c]);
        }
        PutDirectory(out, typeAt[t], 0, static_cast<uint16_t>(items.size()));
        size_t i = 0;
        for (const auto& [id, bytes] : items) {
            PutEntry(out, typeAt[t] + directorySize + i * entrySize, id,
                     PeResourceHighBit | static_cast<uint32_t>(itemAt[item]));
            PutDirectory(out, itemAt[item], 0, 1);
            const size_t dataEntryAt = dataEntriesAt + item * sizeof(TPeResourceDataEntry);
            PutEntry(out, itemAt[item] + directorySize, 0, static_cast<uint32_t>(dataEntryAt));

            // Aligns the start of each resource, while Size below stays the unpadded length.
            // Growing the vector is harmless to the parts already placed, as they are addressed by
            // offset.
            out.resize(Align(out.size(), 8), 0);
            TPeResourceDataEntry data{};
            // An image address, unlike the other links: bytes at offset 0xB8 of a section at
            // 0x3000 get 0x30B8.
            data.OffsetToData.Set(rva + static_cast<uint32_t>(out.size()));
            data.Size.Set(static_cast<uint32_t>(bytes.size()));
            Put(out, dataEntryAt, data);
            out.insert(out.end(), bytes.begin(), bytes.end());
            ++i;
            ++item;
        }
        ++t;
    }
    return out;
}
