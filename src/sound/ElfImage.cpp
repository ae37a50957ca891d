// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/ElfImage.h"

#include <QFile>

#include <cstring>
#include <elf.h>
#include <link.h>

namespace {

// This process's own kind of ELF file, as <link.h> names it.
using TEhdr = ElfW(Ehdr);
using TPhdr = ElfW(Phdr);
// The pointer size stands for the class: 8-byte pointers make this ELFCLASS64, anything else
// ELFCLASS32.
constexpr unsigned char OwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
#if defined(__x86_64__)
constexpr uint16_t OwnMachine = EM_X86_64;
#elif defined(__i386__)
constexpr uint16_t OwnMachine = EM_386;
#elif defined(__aarch64__)
constexpr uint16_t OwnMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr uint16_t OwnMachine = EM_ARM;
#else
constexpr uint16_t OwnMachine = EM_NONE; // unknown: no machine check
#endif
constexpr unsigned char OwnData =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// A short read counts as failure just like a failed seek, so a file that ends inside a header is
// refused here.
bool ReadAt(QFile& file, uint64_t at, void* into, size_t size) {
    return file.seek(qint64(at)) &&
           file.read(static_cast<char*>(into), qint64(size)) == qint64(size);
}

// Whether [offset, offset + size) lies inside a file of fileSize bytes, without overflow.
bool Inside(uint64_t offset, uint64_t size, uint64_t fileSize) {
    // The first test keeps the subtraction from wrapping below zero. With offset 90, size 20 and a
    // file of 100, 20 is compared with the 10 bytes left and fails.
    return offset <= fileSize && size <= fileSize - offset;
}

// The entry size must equal sizeof(TPhdr) because the caller steps through the program headers by
// that size.
bool HeaderFits(const TEhdr& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == OwnClass && header.e_ident[EI_DATA] == OwnData &&
           header.e_type == ET_DYN && (OwnMachine == EM_NONE || header.e_machine == OwnMachine) &&
           header.e_phentsize == sizeof(TPhdr) && header.e_phnum > 0;
}

} // namespace

bool IsWholeElfLibrary(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const uint64_t fileSize = uint64_t(file.size());
    TEhdr header{};
    // The order matters: the table's place and length are taken from the header only once it has
    // been read and has passed HeaderFits. The 16-bit count is widened before the multiplication,
    // so the product cannot overflow.
    if (!ReadAt(file, 0, &header, sizeof header) || !HeaderFits(header) ||
        !Inside(header.e_phoff, uint64_t(header.e_phnum) * sizeof(TPhdr), fileSize))
        return false;
    for (uint16_t i = 0; i < header.e_phnum; ++i) {
        TPhdr segment{};
        if (!ReadAt(file, header.e_phoff + uint64_t(i) * sizeof(TPhdr), &segment, sizeof segment))
            return false;
        // Segments of other types are skipped, wherever their offsets point.
        const bool mapped = segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC ||
                            segment.p_type == PT_INTERP;
        // The size in the file is what counts, not p_memsz, which may rightly be larger: the rest
        // is zero-filled memory with no bytes in the file.
        if (mapped && !Inside(segment.p_offset, segment.p_filesz, fileSize))
            return false;
    }
    return true;
}
