// SPDX-License-Identifier: GPL-3.0-or-later
#include "actorwriter/TPeDllBuilder.h"

#include "actor/PeFormat.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Exact multiples stay as they are: 0x1000 remains 0x1000, while 0x1001 becomes 0x2000 for an
// alignment of 0x1000.
uint32_t AlignUp(uint32_t value, uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// The customary MS-DOS program that says the file needs Windows.
const uint8_t DosStub[64] = {
    0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21, 'T', 'h',
    'i',  's',  ' ',  'p',  'r',  'o',  'g',  'r',  'a',  'm',  ' ',  'c',  'a',  'n',  'n', 'o',
    't',  ' ',  'b',  'e',  ' ',  'r',  'u',  'n',  ' ',  'i',  'n',  ' ',  'D',  'O',  'S', ' ',
    'm',  'o',  'd',  'e',  '.',  '\r', '\r', '\n', '$',  0,    0,    0,    0,    0,    0,   0};

constexpr uint32_t NewHeaderOffset = sizeof(TDosHeader) + sizeof(DosStub);

// Overwrites bytes in place and never grows the vector, so the caller must have made room for the
// whole record.
template <typename T> void Put(std::vector<uint8_t>& file, size_t offset, const T& record) {
    std::memcpy(file.data() + offset, &record, sizeof(T));
}

TDosHeader MakeDosHeader() {
    TDosHeader dos{};
    dos.Magic.Set(PeDosMagic);
    dos.Fields[0].Set(0x90);   // bytes on the last page
    dos.Fields[1].Set(3);      // pages
    dos.Fields[3].Set(4);      // header paragraphs
    dos.Fields[5].Set(0xFFFF); // most memory wanted
    dos.Fields[7].Set(0xB8);   // initial stack pointer
    dos.Fields[11].Set(0x40);  // relocation table offset
    // The loader finds the PE signature through this field; it must agree with the offset at which
    // Build puts the file header.
    dos.NewHeaderOffset.Set(NewHeaderOffset);
    return dos;
}

} // namespace

// The first section starts at 0x1000, leaving the addresses below to the headers. An empty section
// counts as 1 byte, otherwise the next one would get the same address. A section of 24 bytes at
// 0x1000 is followed by one at 0x2000.
uint32_t TPeDllBuilder::NextSectionRva() const {
    if (FSections.empty())
        return SectionAlignment;
    const TSection& last = FSections.back();
    return AlignUp(last.Rva + std::max<uint32_t>(1, last.Content.size()), SectionAlignment);
}

uint32_t TPeDllBuilder::AddSection(const char* name, uint32_t characteristics,
                                   std::vector<uint8_t> content) {
    TSection section{};
    // Names are cut at 8 bytes and, when shorter, filled with zeros. A name of exactly 8 has no
    // closing zero, so Name must not be read as a C string.
    std::memcpy(section.Name, name, strnlen(name, sizeof(section.Name)));
    section.Characteristics = characteristics;
    // Must be asked before the push_back, since the answer depends on the last section in the
    // list.
    section.Rva = NextSectionRva();
    section.Content = std::move(content);
    FSections.push_back(std::move(section));
    return FSections.back().Rva;
}

// The values are kept until Build copies them into the optional header. The index must be from 0
// to 15; entries that are not set stay zero, which marks the directory as absent.
void TPeDllBuilder::SetDirectory(int index, uint32_t rva, uint32_t size) {
    FDirectories[index][0] = rva;
    FDirectories[index][1] = size;
}

// One block per 4 KB page, each entry the type in the top 4 bits and the page offset in the
// low 12; a block is padded to a multiple of 4 bytes with an entry that does nothing.
std::vector<uint8_t> TPeDllBuilder::BuildRelocations(uint32_t) const {
    // The map groups the fix-ups by page and yields the pages in ascending order, whatever order
    // they were recorded in. A fix-up at 0x1001 goes to page 0x1000 with offset 1, giving the
    // entry 0x3001.
    std::map<uint32_t, std::vector<uint16_t>> pages;
    for (const uint32_t rva : FFixups)
        pages[rva & ~0xFFFu].push_back(static_cast<uint16_t>(PeRelocHighLow << 12 | (rva & 0xFFF)));
    std::vector<uint8_t> out;
    for (auto& [page, entries] : pages) {
        std::sort(entries.begin(), entries.end());
        // Padding comes after sorting, or the zero entry would move to the front. A single fix-up
        // thus gives 2 entries and a block of 8 + 4 = 12 bytes.
        if (entries.size() % 2 != 0)
            entries.push_back(0);
        TPeBaseRelocationBlock block;
        block.VirtualAddress.Set(page);
        // The size includes the block's own header, as the loader adds it to the block's start to
        // find the next one.
        block.SizeOfBlock.Set(static_cast<uint32_t>(sizeof(block) + 2 * entries.size()));
        const size_t at = out.size();
        out.resize(at + sizeof(block) + 2 * entries.size());
        Put(out, at, block);
        for (size_t i = 0; i < entries.size(); ++i) {
            out[at + sizeof(block) + 2 * i] = static_cast<uint8_t>(entries[i]);
            out[at + sizeof(block) + 2 * i + 1] = static_cast<uint8_t>(entries[i] >> 8);
        }
    }
    return out;
}

// Depends on the number of sections, so it has to be called after the last one is added. With the
// format's usual header sizes, three sections need 128 + 24 + 224 + 120 = 496 bytes and fit in
// 0x200; a fourth makes 536 and takes 0x400.
uint32_t TPeDllBuilder::HeadersSize() const {
    const uint32_t size = NewHeaderOffset + sizeof(TPeFileHeader) + sizeof(TPeOptionalHeader32) +
                          static_cast<uint32_t>(FSections.size() * sizeof(TPeSectionHeader));
    return AlignUp(size, FileAlignment);
}

std::vector<uint8_t> TPeDllBuilder::Build() {
    // This step comes before the headers are filled in because it changes the section count, the
    // header size, the image size and a directory entry. Without fix-ups there is no .reloc
    // section.
    if (!FFixups.empty()) {
        const uint32_t rva = NextSectionRva();
        std::vector<uint8_t> relocations = BuildRelocations(rva);
        const uint32_t size = static_cast<uint32_t>(relocations.size());
        AddSection(".reloc", DiscardableDataSection, std::move(relocations));
        SetDirectory(PeDirectoryBaseReloc, rva, size);
    }

    TPeFileHeader file{};
    file.Signature.Set(PeSignature);
    file.Machine.Set(PeMachineI386);
    file.NumberOfSections.Set(static_cast<uint16_t>(FSections.size()));
    file.SizeOfOptionalHeader.Set(sizeof(TPeOptionalHeader32));
    file.Characteristics.Set(PeFileExecutableImage | PeFile32BitMachine | PeFileDll);

    const uint32_t headersSize = HeadersSize();
    TPeOptionalHeader32 optional{};
    optional.Magic.Set(PeOptionalMagic32);
    optional.MajorLinkerVersion = 1;
    optional.AddressOfEntryPoint.Set(FEntryPoint);
    optional.ImageBase.Set(ImageBase);
    optional.SectionAlignment.Set(SectionAlignment);
    optional.FileAlignment.Set(FileAlignment);
    optional.MajorOperatingSystemVersion.Set(5);
    optional.MinorOperatingSystemVersion.Set(1);
    optional.MajorSubsystemVersion.Set(5);
    optional.MinorSubsystemVersion.Set(1);
    // The address a further section would get is the end of the image, already rounded up to the
    // section alignment.
    optional.SizeOfImage.Set(NextSectionRva());
    optional.SizeOfHeaders.Set(headersSize);
    optional.Subsystem.Set(2);               // Windows GUI
    optional.DllCharacteristics.Set(0x0540); // movable, no-execute compatible, no SEH
    optional.SizeOfStackReserve.Set(0x100000);
    optional.SizeOfStackCommit.Set(0x1000);
    optional.SizeOfHeapReserve.Set(0x100000);
    optional.SizeOfHeapCommit.Set(0x1000);
    optional.NumberOfRvaAndSizes.Set(PeDirectoryCount);
    for (int i = 0; i < PeDirectoryCount; ++i) {
        optional.DataDirectory[i].VirtualAddress.Set(FDirectories[i][0]);
        optional.DataDirectory[i].Size.Set(FDirectories[i][1]);
    }

    // The header area is reserved as zeros and filled in last, since file offsets and size totals
    // become known only while the contents are appended.
    std::vector<uint8_t> out(headersSize, 0);
    std::vector<TPeSectionHeader> headers;
    uint32_t codeSize = 0;
    uint32_t dataSize = 0;
    for (const TSection& section : FSections) {
        // On disk a section is padded to the file alignment, while VirtualSize keeps the real
        // length: 24 bytes of code occupy 0x200 in the file. An empty section occupies nothing and
        // gets a file offset of 0.
        const uint32_t raw = AlignUp(static_cast<uint32_t>(section.Content.size()), FileAlignment);
        TPeSectionHeader header{};
        std::memcpy(header.Name, section.Name, sizeof(header.Name));
        header.VirtualSize.Set(static_cast<uint32_t>(section.Content.size()));
        header.VirtualAddress.Set(section.Rva);
        header.SizeOfRawData.Set(raw);
        header.PointerToRawData.Set(raw == 0 ? 0 : static_cast<uint32_t>(out.size()));
        header.Characteristics.Set(section.Characteristics);
        headers.push_back(header);
        // The flags are compared as a whole, so a section with other flags, .reloc included,
        // counts as data.
        if (section.Characteristics == CodeSection) {
            codeSize += raw;
            // Zero means "not set yet", which works because section addresses start at 0x1000; the
            // first section of each kind provides the base.
            if (optional.BaseOfCode.Value() == 0)
                optional.BaseOfCode.Set(section.Rva);
        } else {
            dataSize += raw;
            if (optional.BaseOfData.Value() == 0)
                optional.BaseOfData.Set(section.Rva);
        }
        const size_t at = out.size();
        out.resize(at + raw, 0);
        std::copy(section.Content.begin(), section.Content.end(), out.begin() + at);
    }
    optional.SizeOfCode.Set(codeSize);
    optional.SizeOfInitializedData.Set(dataSize);

    Put(out, 0, MakeDosHeader());
    std::memcpy(out.data() + sizeof(TDosHeader), DosStub, sizeof(DosStub));
    Put(out, NewHeaderOffset, file);
    const size_t optionalAt = NewHeaderOffset + sizeof(TPeFileHeader);
    Put(out, optionalAt, optional);
    for (size_t i = 0; i < headers.size(); ++i)
        Put(out, optionalAt + sizeof(optional) + i * sizeof(TPeSectionHeader), headers[i]);

    // The checksum covers the headers as well, so it is computed once everything else is in place.
    const size_t checksumAt = optionalAt + offsetof(TPeOptionalHeader32, CheckSum);
    TLe32 checksum;
    checksum.Set(Checksum(out, checksumAt));
    Put(out, checksumAt, checksum);
    return out;
}

// The image checksum of the PE format: a 16-bit one's complement sum of the file, read as
// little-endian words with the checksum field itself taken as zero, plus the file's length.
uint32_t TPeDllBuilder::Checksum(const std::vector<uint8_t>& file, size_t checksumOffset) {
    uint64_t sum = 0;
    for (size_t i = 0; i < file.size(); i += 2) {
        // The field is skipped by whole words, so its offset must be even.
        if (i >= checksumOffset && i < checksumOffset + 4)
            continue;
        const uint32_t low = file[i];
        // The last byte of a file with an odd length is paired with a zero.
        const uint32_t high = i + 1 < file.size() ? file[i + 1] : 0;
        sum += low | high << 8;
        // Adds the carry back into the low 16 bits: 0x1FFFE becomes 0xFFFE + 1 = 0xFFFF.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + file.size());
}
