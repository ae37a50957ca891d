// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

// The resource section of a PE file: the three-level directory (type, id, language) in the
// order the format asks for (named types before numbered ones, numbers ascending), the
// counted UTF-16 type names, the data entries and the resources' bytes, 8-byte aligned.
// Every resource gets the neutral language.
class TResourceTreeBuilder {
public:
    void Add(uint16_t type, uint16_t id, std::vector<uint8_t> bytes);
    void Add(const QByteArray& type, uint16_t id, std::vector<uint8_t> bytes);
    bool Contains(uint16_t type, uint16_t id) const;
    bool Empty() const { return FTypes.empty(); }

    // The section's content for the address rva it will be loaded at.
    std::vector<uint8_t> Build(uint32_t rva) const;

private:
    // Named types sort before numbered ones, as the directory lists them.
    struct TTypeKey {
        QByteArray Name; // upper case; empty for a numbered type
        uint16_t Id = 0;
        bool operator<(const TTypeKey& other) const {
            if (Name.isEmpty() != other.Name.isEmpty())
                return !Name.isEmpty();
            return Name.isEmpty() ? Id < other.Id : Name < other.Name;
        }
    };

    std::map<TTypeKey, std::map<uint16_t, std::vector<uint8_t>>> FTypes;
};
