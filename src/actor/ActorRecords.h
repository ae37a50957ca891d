// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/LittleEndian.h"

#include <QByteArray>
#include <cstdint>

// The descriptor of a character as an actor library holds it: TActorInfo, followed directly
// by AnimationCount records of TAnimationInfo. The reader and the writer share these records.

inline constexpr uint16_t ActorInfoMark = 200;
inline constexpr int ActorPaletteSize = 256;
inline constexpr int AnimationNameMax = 50;
// Categories 0..79 fit the bit set; only 0..77 are counted and looked up.
inline constexpr int AnimationCategoryBits = 80;
inline constexpr int CountedCategories = 78;
// Frames larger than any screen a character could stand on are refused, and so are larger
// files than any character needs: what a file declares never makes the reader take more.
inline constexpr int MaxActorSide = 2048;
inline constexpr qint64 MaxLibraryBytes = qint64(256) << 20;
inline constexpr uint16_t PaletteVersion = 0x300;

struct TPaletteEntry {
    uint8_t Red;
    uint8_t Green;
    uint8_t Blue;
    uint8_t Flags;
};
static_assert(sizeof(TPaletteEntry) == 4);

// A Win32 LOGPALETTE image with room for all 256 entries.
struct TLogPalette {
    TLe16 Version;
    TLe16 NumEntries;
    TPaletteEntry Entries[ActorPaletteSize];
};
static_assert(sizeof(TLogPalette) == 1028);

// Category c is bit (c mod 8) of byte (c div 8), least significant bit first.
struct TAnimationCategories {
    uint8_t Bits[AnimationCategoryBits / 8];

    bool Contains(int category) const {
        return category >= 0 && category < AnimationCategoryBits &&
               ((Bits[category / 8] >> (category % 8)) & 1) != 0;
    }
    void Include(int category) {
        if (category >= 0 && category < AnimationCategoryBits)
            Bits[category / 8] = static_cast<uint8_t>(Bits[category / 8] | (1 << (category % 8)));
    }
};
static_assert(sizeof(TAnimationCategories) == 10);

inline constexpr uint8_t EndModeFollowUp = 1;
inline constexpr uint8_t EndModeExitAlways = 2;

struct TAnimationInfo {
    uint8_t NameLength; // a short string: the length, then up to 50 characters
    char Name[AnimationNameMax];
    TLe16 ResourceId;
    TAnimationCategories Categories;
    uint8_t EndMode;
    TLeI16 FollowUp;

    // The name's bytes; a length byte past the room reads as the whole room.
    QByteArray NameBytes() const {
        return QByteArray(Name, NameLength > AnimationNameMax ? AnimationNameMax : NameLength);
    }
};
static_assert(sizeof(TAnimationInfo) == 66);

struct TActorInfo {
    TLe16 Mark;
    uint8_t Reserved[21];
    TLe16 Width;
    TLe16 Height;
    TLogPalette Palette;
    uint8_t TransparentIndex;
    TLe16 AnimationCount;
};
static_assert(sizeof(TActorInfo) == 1058);
