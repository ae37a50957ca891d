// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/PeFormat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Why bytes are not a PE32 image the lookups can rely on.
enum class TPeError {
    None,
    NoDosHeader,      // no "MZ" header
    NoPeHeader,       // the PE header is missing or outside the file
    NotI386,          // the machine is not i386
    NotExecutable,    // the image is not marked executable
    NoOptionalHeader, // the optional header is too short or outside the file
    NotPe32,          // the optional header is not that of a 32-bit image
    TooManySections,  // more sections than the Windows loader takes, or no room for their table
    SectionTable,     // the section table runs past the file
    SectionData,      // a section's data lies outside the file
    SectionAddress    // a section lies outside the image's size
};

// The cause in words, for people: "the section table runs past the end of the file".
const char* PeErrorText(TPeError error);

// A 32-bit Portable Executable file read as data: its headers, sections, exports and
// resources, without loading or running any of it. Every look into the file goes through
// TByteReader, so a malformed file yields "not found" answers, never a read outside it.
//
// The image owns the file's bytes; spans it hands out stay valid while it lives. Loading is
// not thread-safe, the const lookups may run on any thread at once.
class TPeImage {
public:
    // The image of bytes, or null when they are not a 32-bit PE file that the lookups can
    // rely on (headers, section table and section data inside the file); error, when given,
    // receives the cause.
    static std::unique_ptr<TPeImage> Load(std::vector<uint8_t> bytes, TPeError* error = nullptr);

    uint32_t ImageBase() const { return FImageBase; }
    uint32_t SizeOfImage() const { return FSizeOfImage; }
    const std::vector<TPeSectionHeader>& Sections() const { return FSections; }
    std::span<const uint8_t> FileBytes() const { return FBytes; }

    // The file offset of length bytes at an address relative to the image base, when the
    // file holds all of them in one place (the headers or one section's data).
    std::optional<size_t> RvaToOffset(uint32_t rva, uint32_t length) const;
    // The same bytes themselves; empty when they are not all in the file.
    std::span<const uint8_t> BytesAt(uint32_t rva, uint32_t length) const;

    // The address of the function exported under name; none for a missing or forwarded one.
    std::optional<uint32_t> FindExport(std::string_view name) const;

    // A resource's bytes by type and integer id, in whatever language comes first. A string
    // type is compared without regard to ASCII letter case. Empty when there is none.
    std::span<const uint8_t> FindResource(uint16_t type, uint16_t id) const;
    std::span<const uint8_t> FindResource(std::string_view type, uint16_t id) const;

private:
    TPeImage() = default;
    TPeError Parse();
    TPeDataDirectory Directory(int index) const;
    std::span<const uint8_t> FindResourceIn(std::span<const uint8_t> directory,
                                            std::optional<uint32_t> typeEntry, uint16_t id) const;
    std::span<const uint8_t> ResourceDirectory() const;

    std::vector<uint8_t> FBytes;
    TPeOptionalHeader32 FOptional{};
    uint32_t FImageBase = 0;
    uint32_t FSizeOfImage = 0;
    uint32_t FSizeOfHeaders = 0;
    std::vector<TPeSectionHeader> FSections;
};
