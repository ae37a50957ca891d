// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TPeImage.h"

#include "actor/TByteReader.h"

#include <algorithm>
#include <cstring>

namespace {

// The Windows loader refuses more sections than this; a larger count is a damaged file.
constexpr uint16_t MaxSections = 96;

// Subtracts instead of adding, so no sum can wrap round. With a limit of 100, start 90 and length
// 10 fit and length 11 does not; an empty range at the limit itself still fits.
bool FitsIn(uint64_t start, uint64_t length, uint64_t limit) {
    return start <= limit && length <= limit - start;
}

// Only a to z change, whatever the locale; every other character comes back as it is.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares a counted UTF-16 resource name with an ASCII name, ignoring letter case.
bool ResourceNameEquals(TByteReader name, std::string_view wanted) {
    // The name starts with its length in 16-bit units and has no terminator, so the lengths must
    // agree before any characters are compared. The reader is a copy, and the caller's position
    // does not move.
    const uint16_t length = name.U16();
    if (!name.Ok() || length != wanted.size())
        return false;
    for (const char c : wanted) {
        const uint16_t unit = name.U16();
        // The range test must come before the cast: unit 0x0141 would narrow to 0x41 and pass for
        // the letter A.
        if (!name.Ok() || unit > 0x7F || AsciiUpper(static_cast<char>(unit)) != AsciiUpper(c))
            return false;
    }
    return true;
}

// The entry of a resource directory level whose name matches, by id or by string.
std::optional<TPeResourceDirectoryEntry> FindEntry(std::span<const uint8_t> tree,
                                                   uint32_t levelOffset, std::optional<uint16_t> id,
                                                   std::string_view name) {
    // With an id only numbered entries can match and name is ignored; without one only named
    // entries are compared. levelOffset counts from the start of the tree, as do the offsets
    // stored in the entries.
    TByteReader reader(tree);
    TPeResourceDirectory level;
    if (!reader.Seek(levelOffset) || !reader.Read(level))
        return std::nullopt;
    const uint32_t named = level.NumberOfNamedEntries.Value();
    // Both counts are 16 bits wide, so their 32-bit sum cannot overflow.
    const uint32_t total = named + level.NumberOfIdEntries.Value();
    for (uint32_t i = 0; i < total; ++i) {
        TPeResourceDirectoryEntry entry;
        if (!reader.Read(entry))
            return std::nullopt;
        const uint32_t entryName = entry.Name.Value();
        const bool isNamed = (entryName & PeResourceHighBit) != 0;
        if (id && !isNamed && entryName == *id)
            return entry;
        if (!id && isNamed) {
            // The string lies elsewhere in the tree. A second reader fetches it, so that the first
            // one stays at the next entry of the level.
            TByteReader entryNameReader(tree);
            if (entryNameReader.Seek(entryName & ~PeResourceHighBit) &&
                ResourceNameEquals(entryNameReader, name))
                return entry;
        }
    }
    return std::nullopt;
}

// The high bit tells a further directory level from a leaf: 0x80000018 gives the level at 0x18,
// while 0x18 alone points to a data entry and gives none.
std::optional<uint32_t> Subdirectory(const TPeResourceDirectoryEntry& entry) {
    const uint32_t offset = entry.OffsetToData.Value();
    if ((offset & PeResourceHighBit) == 0)
        return std::nullopt;
    return offset & ~PeResourceHighBit;
}

} // namespace

// The 96 in the text for TooManySections repeats MaxSections, so the two must change together. The
// return after the switch serves values outside the enumeration.
const char* PeErrorText(TPeError error) {
    switch (error) {
    case TPeError::None:
        return "a PE32 image";
    case TPeError::NoDosHeader:
        return "no MZ header";
    case TPeError::NoPeHeader:
        return "no PE header inside the file";
    case TPeError::NotI386:
        return "the image is not for i386";
    case TPeError::NotExecutable:
        return "the image is not marked executable";
    case TPeError::NoOptionalHeader:
        return "the optional header is too short or outside the file";
    case TPeError::NotPe32:
        return "the optional header is not that of a 32-bit image";
    case TPeError::TooManySections:
        return "more than 96 sections, or no room for their table";
    case TPeError::SectionTable:
        return "the section table runs past the end of the file";
    case TPeError::SectionData:
        return "a section's data lies outside the file";
    case TPeError::SectionAddress:
        return "a section lies outside the image's size";
    }
    return "not a PE32 image";
}

std::unique_ptr<TPeImage> TPeImage::Load(std::vector<uint8_t> bytes, TPeError* error) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<TPeImage> image(new TPeImage());
    // The bytes must be in place before Parse, which reads them from FBytes. If it fails, the
    // half-filled image is destroyed here and no caller sees it; error is written on success too,
    // as None.
    image->FBytes = std::move(bytes);
    const TPeError result = image->Parse();
    if (error != nullptr)
        *error = result;
    if (result != TPeError::None)
        return nullptr;
    return image;
}

// The checks run in file order and the first that fails names the error. The lookups rely on what
// is established here, above all on sections lying inside both the file and the image.
TPeError TPeImage::Parse() {
    TByteReader reader(FBytes);
    TDosHeader dos;
    if (!reader.Read(dos) || dos.Magic.Value() != PeDosMagic)
        return TPeError::NoDosHeader;
    TPeFileHeader file;
    if (!reader.Seek(dos.NewHeaderOffset.Value()) || !reader.Read(file) ||
        file.Signature.Value() != PeSignature)
        return TPeError::NoPeHeader;
    if (file.Machine.Value() != PeMachineI386)
        return TPeError::NotI386;
    if ((file.Characteristics.Value() & PeFileExecutableImage) == 0)
        return TPeError::NotExecutable;
    const uint16_t optionalSize = file.SizeOfOptionalHeader.Value();
    if (optionalSize < PeOptionalFixedSize)
        return TPeError::NoOptionalHeader;
    const size_t optionalAt = reader.Position();
    // Copies no more than FOptional can hold. A shorter header leaves the remaining directories at
    // the zeros they were initialised with.
    const std::span<const uint8_t> optional =
        reader.Bytes(std::min<size_t>(optionalSize, sizeof(FOptional)));
    if (!reader.Ok())
        return TPeError::NoOptionalHeader;
    std::memcpy(&FOptional, optional.data(), optional.size());
    if (FOptional.Magic.Value() != PeOptionalMagic32)
        return TPeError::NotPe32;
    // Directories past the announced count are absent, whatever bytes the header holds.
    const uint32_t directories = FOptional.NumberOfRvaAndSizes.Value();
    // An announced count of 2 clears the entries from index 2 on; a count at or above
    // PeDirectoryCount clears nothing.
    for (uint32_t i = directories; i < PeDirectoryCount; ++i)
        FOptional.DataDirectory[i] = TPeDataDirectory{};
    FImageBase = FOptional.ImageBase.Value();
    FSizeOfImage = FOptional.SizeOfImage.Value();
    FSizeOfHeaders = FOptional.SizeOfHeaders.Value();

    const uint16_t count = file.NumberOfSections.Value();
    // The section table follows the optional header's announced size, not the bytes copied above,
    // which may be fewer.
    if (count > MaxSections || !reader.Seek(optionalAt + optionalSize))
        return TPeError::TooManySections;
    FSections.resize(count);
    for (TPeSectionHeader& section : FSections) {
        if (!reader.Read(section))
            return TPeError::SectionTable;
        const uint32_t raw = section.SizeOfRawData.Value();
        // A section without raw data, such as one of zeros only, has no file range to check, so
        // its pointer is ignored.
        if (raw != 0 && !reader.Holds(section.PointerToRawData.Value(), raw))
            return TPeError::SectionData;
        // The larger size has to fit: a virtual size of 0x180 with 0x200 raw bytes is checked as
        // 0x200.
        const uint32_t virtualSize = std::max(section.VirtualSize.Value(), raw);
        if (!FitsIn(section.VirtualAddress.Value(), virtualSize, FSizeOfImage))
            return TPeError::SectionAddress;
    }
    return TPeError::None;
}

// index must be below PeDirectoryCount. An absent directory comes back with address and size zero.
TPeDataDirectory TPeImage::Directory(int index) const {
    return FOptional.DataDirectory[index];
}

std::optional<size_t> TPeImage::RvaToOffset(uint32_t rva, uint32_t length) const {
    if (!FitsIn(rva, length, FSizeOfImage))
        return std::nullopt;
    // Headers are mapped at the image base unchanged, so address and file offset are equal. Parse
    // does not compare SizeOfHeaders with the file, hence the limit by the file's size.
    if (FitsIn(rva, length, std::min<uint64_t>(FSizeOfHeaders, FBytes.size())))
        return rva;
    for (const TPeSectionHeader& section : FSections) {
        const uint32_t start = section.VirtualAddress.Value();
        const uint32_t virtualSize = section.VirtualSize.Value();
        const uint32_t raw = section.SizeOfRawData.Value();
        // Past the raw data the loader fills zeros that the file does not hold.
        const uint32_t backed = virtualSize == 0 ? raw : std::min(virtualSize, raw);
        // The first test keeps the unsigned subtraction from wrapping. For a section at 0x1000
        // with virtual size 0x180, raw size 0x200 and file pointer 0x400, four bytes at 0x1010
        // give offset 0x410, while 0x1190 is past the 0x180 backed bytes and is passed over.
        if (rva < start || !FitsIn(rva - start, length, backed))
            continue;
        return static_cast<size_t>(section.PointerToRawData.Value()) + (rva - start);
    }
    return std::nullopt;
}

// Returns a view into FBytes, not a copy. A length of zero also gives an empty span, so emptiness
// alone does not tell the two cases apart.
std::span<const uint8_t> TPeImage::BytesAt(uint32_t rva, uint32_t length) const {
    const std::optional<size_t> offset = RvaToOffset(rva, length);
    if (!offset)
        return {};
    TByteReader reader(FBytes);
    if (!reader.Seek(*offset))
        return {};
    return reader.Bytes(length);
}

std::optional<uint32_t> TPeImage::FindExport(std::string_view name) const {
    const TPeDataDirectory directory = Directory(PeDirectoryExport);
    const uint32_t at = directory.VirtualAddress.Value();
    const uint32_t size = directory.Size.Value();
    TByteReader header(BytesAt(at, sizeof(TPeExportDirectory)));
    TPeExportDirectory exports;
    // Address zero means there is no export directory; without this test the file's own headers
    // would be read as one.
    if (at == 0 || !header.Read(exports))
        return std::nullopt;
    const uint64_t names = exports.NumberOfNames.Value();
    const uint64_t functionCount = exports.NumberOfFunctions.Value();
    // The products are 64-bit, since 0x40000001 names times 4 would wrap to 4 in 32 bits. Bounding
    // them by the image size also makes the casts below lossless.
    if (names * 4 > FSizeOfImage || functionCount * 4 > FSizeOfImage)
        return std::nullopt;
    TByteReader nameTable(
        BytesAt(exports.AddressOfNames.Value(), static_cast<uint32_t>(names * 4)));
    TByteReader ordinals(
        BytesAt(exports.AddressOfNameOrdinals.Value(), static_cast<uint32_t>(names * 2)));
    TByteReader functions(
        BytesAt(exports.AddressOfFunctions.Value(), static_cast<uint32_t>(functionCount * 4)));
    // One byte more than the name, for the terminating zero. It keeps a search for Go from
    // matching GoOn, whose third byte is not zero.
    const uint32_t wantedLength = static_cast<uint32_t>(name.size() + 1);
    // Names and ordinals are parallel tables, read in step: if the name at index 2 matches and the
    // ordinal there is 5, the function's address is at byte 20 of the function table. The ordinal
    // is used as a plain index, without the directory's ordinal base.
    for (uint64_t i = 0; i < names; ++i) {
        const uint32_t nameRva = nameTable.U32();
        const uint16_t ordinal = ordinals.U16();
        if (!nameTable.Ok() || !ordinals.Ok())
            return std::nullopt;
        const std::span<const uint8_t> candidate = BytesAt(nameRva, wantedLength);
        // A name that cannot be read in full is skipped, not treated as an error, so later names
        // can still match.
        if (candidate.empty() || candidate.back() != 0 ||
            std::memcmp(candidate.data(), name.data(), name.size()) != 0)
            continue;
        if (!functions.Seek(static_cast<size_t>(ordinal) * 4))
            return std::nullopt;
        // Zero is an unused slot. With the directory at 0x2000 and size 0x100, 0x20FF counts as a
        // forwarder and 0x2100 as code.
        const uint32_t function = functions.U32();
        // An address inside the export directory names a forwarder, which is no code here.
        if (!functions.Ok() || function == 0 || (function >= at && function - at < size))
            return std::nullopt;
        return function;
    }
    return std::nullopt;
}

// The whole directory must be held by one section or the headers, otherwise the tree is empty and
// every search in it finds nothing.
std::span<const uint8_t> TPeImage::ResourceDirectory() const {
    const TPeDataDirectory directory = Directory(PeDirectoryResource);
    if (directory.VirtualAddress.Value() == 0)
        return {};
    return BytesAt(directory.VirtualAddress.Value(), directory.Size.Value());
}

std::span<const uint8_t> TPeImage::FindResourceIn(std::span<const uint8_t> tree,
                                                  std::optional<uint32_t> typeLevel,
                                                  uint16_t id) const {
    if (!typeLevel)
        return {};
    // The levels of the tree are type, id and language. The caller has resolved the type, and the
    // id is looked up here.
    const std::optional<TPeResourceDirectoryEntry> item = FindEntry(tree, *typeLevel, id, {});
    if (!item || !Subdirectory(*item))
        return {};
    // The first language: a module's resource of one id is found in any language.
    TByteReader reader(tree);
    TPeResourceDirectory languages;
    TPeResourceDirectoryEntry language;
    if (!reader.Seek(*Subdirectory(*item)) || !reader.Read(languages) || !reader.Read(language))
        return {};
    // In an empty level the entry just read is only whatever bytes follow. A language entry must
    // also be a leaf, not a further level.
    if (languages.NumberOfNamedEntries.Value() + languages.NumberOfIdEntries.Value() == 0 ||
        Subdirectory(language))
        return {};
    TPeResourceDataEntry data;
    if (!reader.Seek(language.OffsetToData.Value()) || !reader.Read(data))
        return {};
    // The data entry is found by an offset within the tree, but the address it holds is relative
    // to the image base, so it goes through BytesAt and not through tree.
    return BytesAt(data.OffsetToData.Value(), data.Size.Value());
}

std::span<const uint8_t> TPeImage::FindResource(uint16_t type, uint16_t id) const {
    const std::span<const uint8_t> tree = ResourceDirectory();
    // The root level is at offset 0. A type that is missing or has no level below it becomes an
    // empty option, which FindResourceIn answers with an empty span.
    const std::optional<TPeResourceDirectoryEntry> entry = FindEntry(tree, 0, type, {});
    return FindResourceIn(tree, entry ? Subdirectory(*entry) : std::nullopt, id);
}

std::span<const uint8_t> TPeImage::FindResource(std::string_view type, uint16_t id) const {
    const std::span<const uint8_t> tree = ResourceDirectory();
    // Passing no id makes FindEntry compare the type as a string.
    const std::optional<TPeResourceDirectoryEntry> entry = FindEntry(tree, 0, std::nullopt, type);
    return FindResourceIn(tree, entry ? Subdirectory(*entry) : std::nullopt, id);
}
