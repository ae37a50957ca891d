// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Lays out a 32-bit Windows DLL that the system's loader accepts: DOS header and stub, PE
// headers, the sections in the order they are added, and a last .reloc section made from the
// recorded HIGHLOW fix-ups; the checksum is filled in at the end. Addresses are relative to
// ImageBase. Every field that could vary (time stamps) is fixed, so the same sections give
// the same bytes. One builder makes one file.
class TPeDllBuilder {
public:
    static constexpr uint32_t ImageBase = 0x10000000;
    static constexpr uint32_t SectionAlignment = 0x1000;
    static constexpr uint32_t FileAlignment = 0x200;
    static constexpr uint32_t CodeSection = 0x60000020; // code, execute, read
    static constexpr uint32_t DataSection = 0x40000040; // initialized data, read
    static constexpr uint32_t DiscardableDataSection = 0x42000040;

    // The address the next section will get; sections that hold addresses are made after
    // asking for it.
    uint32_t NextSectionRva() const;
    uint32_t AddSection(const char* name, uint32_t characteristics, std::vector<uint8_t> content);

    void SetEntryPoint(uint32_t rva) { FEntryPoint = rva; }
    void SetDirectory(int index, uint32_t rva, uint32_t size);
    // A 32-bit absolute address at rva that the loader must move with the image.
    void AddHighLowFixup(uint32_t rva) { FFixups.push_back(rva); }

    std::vector<uint8_t> Build();

    static uint32_t Checksum(const std::vector<uint8_t>& file, size_t checksumOffset);

private:
    struct TSection {
        char Name[8];
        uint32_t Characteristics;
        uint32_t Rva;
        std::vector<uint8_t> Content;
    };

    std::vector<uint8_t> BuildRelocations(uint32_t rva) const;
    uint32_t HeadersSize() const;

    std::vector<TSection> FSections;
    std::vector<uint32_t> FFixups;
    uint32_t FEntryPoint = 0;
    uint32_t FDirectories[16][2] = {};
};
