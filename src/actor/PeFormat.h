// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/LittleEndian.h"

#include <cstdint>

// The records of the 32-bit Portable Executable format that an actor library is made of, as
// they lie in the file. The reader and the writer share them.

inline constexpr uint16_t PeDosMagic = 0x5A4D;      // "MZ"
inline constexpr uint32_t PeSignature = 0x00004550; // "PE\0\0"
inline constexpr uint16_t PeMachineI386 = 0x014C;
inline constexpr uint16_t PeOptionalMagic32 = 0x010B;

inline constexpr uint16_t PeFileExecutableImage = 0x0002;
inline constexpr uint16_t PeFile32BitMachine = 0x0100;
inline constexpr uint16_t PeFileDll = 0x2000;

inline constexpr int PeDirectoryExport = 0;
inline constexpr int PeDirectoryResource = 2;
inline constexpr int PeDirectoryBaseReloc = 5;
inline constexpr int PeDirectoryCount = 16;

inline constexpr uint16_t PeResourceRcData = 10;
inline constexpr uint32_t PeResourceHighBit = 0x80000000u;
inline constexpr uint16_t PeRelocHighLow = 3;

struct TDosHeader {
    TLe16 Magic;
    TLe16 Fields[29]; // read by MS-DOS only
    TLe32 NewHeaderOffset;
};
static_assert(sizeof(TDosHeader) == 64);

struct TPeFileHeader {
    TLe32 Signature;
    TLe16 Machine;
    TLe16 NumberOfSections;
    TLe32 TimeDateStamp;
    TLe32 PointerToSymbolTable;
    TLe32 NumberOfSymbols;
    TLe16 SizeOfOptionalHeader;
    TLe16 Characteristics;
};
static_assert(sizeof(TPeFileHeader) == 24);

struct TPeDataDirectory {
    TLe32 VirtualAddress;
    TLe32 Size;
};
static_assert(sizeof(TPeDataDirectory) == 8);

struct TPeOptionalHeader32 {
    TLe16 Magic;
    uint8_t MajorLinkerVersion;
    uint8_t MinorLinkerVersion;
    TLe32 SizeOfCode;
    TLe32 SizeOfInitializedData;
    TLe32 SizeOfUninitializedData;
    TLe32 AddressOfEntryPoint;
    TLe32 BaseOfCode;
    TLe32 BaseOfData;
    TLe32 ImageBase;
    TLe32 SectionAlignment;
    TLe32 FileAlignment;
    TLe16 MajorOperatingSystemVersion;
    TLe16 MinorOperatingSystemVersion;
    TLe16 MajorImageVersion;
    TLe16 MinorImageVersion;
    TLe16 MajorSubsystemVersion;
    TLe16 MinorSubsystemVersion;
    TLe32 Win32VersionValue;
    TLe32 SizeOfImage;
    TLe32 SizeOfHeaders;
    TLe32 CheckSum;
    TLe16 Subsystem;
    TLe16 DllCharacteristics;
    TLe32 SizeOfStackReserve;
    TLe32 SizeOfStackCommit;
    TLe32 SizeOfHeapReserve;
    TLe32 SizeOfHeapCommit;
    TLe32 LoaderFlags;
    TLe32 NumberOfRvaAndSizes;
    TPeDataDirectory DataDirectory[PeDirectoryCount];
};
static_assert(sizeof(TPeOptionalHeader32) == 224);
// The fixed part in front of the data directories.
inline constexpr int PeOptionalFixedSize = 96;

struct TPeSectionHeader {
    uint8_t Name[8];
    TLe32 VirtualSize;
    TLe32 VirtualAddress;
    TLe32 SizeOfRawData;
    TLe32 PointerToRawData;
    TLe32 PointerToRelocations;
    TLe32 PointerToLinenumbers;
    TLe16 NumberOfRelocations;
    TLe16 NumberOfLinenumbers;
    TLe32 Characteristics;
};
static_assert(sizeof(TPeSectionHeader) == 40);

struct TPeExportDirectory {
    TLe32 Characteristics;
    TLe32 TimeDateStamp;
    TLe16 MajorVersion;
    TLe16 MinorVersion;
    TLe32 Name;
    TLe32 Base;
    TLe32 NumberOfFunctions;
    TLe32 NumberOfNames;
    TLe32 AddressOfFunctions;
    TLe32 AddressOfNames;
    TLe32 AddressOfNameOrdinals;
};
static_assert(sizeof(TPeExportDirectory) == 40);

struct TPeResourceDirectory {
    TLe32 Characteristics;
    TLe32 TimeDateStamp;
    TLe16 MajorVersion;
    TLe16 MinorVersion;
    TLe16 NumberOfNamedEntries;
    TLe16 NumberOfIdEntries;
};
static_assert(sizeof(TPeResourceDirectory) == 16);

// Name: an integer id, or with the high bit set the offset of a counted UTF-16 name.
// OffsetToData: with the high bit set a subdirectory, otherwise a data entry; both offsets
// count from the start of the resource directory.
struct TPeResourceDirectoryEntry {
    TLe32 Name;
    TLe32 OffsetToData;
};
static_assert(sizeof(TPeResourceDirectoryEntry) == 8);

struct TPeResourceDataEntry {
    TLe32 OffsetToData; // an address in the image, not an offset in the directory
    TLe32 Size;
    TLe32 CodePage;
    TLe32 Reserved;
};
static_assert(sizeof(TPeResourceDataEntry) == 16);

struct TPeBaseRelocationBlock {
    TLe32 VirtualAddress;
    TLe32 SizeOfBlock;
};
static_assert(sizeof(TPeBaseRelocationBlock) == 8);
