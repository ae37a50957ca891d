// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <array>

// The frog's own colours. The palette is built from these and from blends between them, so a
// colour the drawing uses is always matched exactly and its antialiased edges closely.
namespace RanaColours {

inline const QColor Outline{0x1c, 0x36, 0x18};
inline const QColor Shade{0x3b, 0x8c, 0x2c};
inline const QColor Skin{0x5c, 0xbc, 0x3e};
inline const QColor Light{0x8c, 0xd9, 0x5a};
inline const QColor Gloss{0xcd, 0xf2, 0x92};
inline const QColor Belly{0xf4, 0xef, 0xb4};
inline const QColor BellyShade{0xd8, 0xce, 0x86};
inline const QColor EyeWhite{0xff, 0xff, 0xff};
inline const QColor EyeShade{0xd2, 0xdf, 0xe6};
inline const QColor Pupil{0x14, 0x16, 0x1c};
inline const QColor MouthInside{0x96, 0x26, 0x2c};
inline const QColor Tongue{0xf2, 0x7e, 0x8e};
inline const QColor TongueShade{0xc8, 0x52, 0x66};
inline const QColor Cheek{0xf6, 0x9c, 0x9a};
inline const QColor StarFill{0xff, 0xd8, 0x3a};
inline const QColor StarShade{0xf0, 0xa8, 0x1e};
inline const QColor HeartFill{0xf2, 0x4f, 0x6e};
inline const QColor HeartShade{0xc4, 0x30, 0x52};
inline const QColor Zed{0x74, 0xaa, 0xff};
inline const QColor ZedShade{0x46, 0x78, 0xd8};
inline const QColor Note{0x9c, 0x6c, 0xff};
inline const QColor PuffFill{0xf6, 0xf6, 0xf4};
inline const QColor PuffShade{0xc6, 0xcc, 0xd2};
inline const QColor FlyBody{0x4a, 0x4c, 0x5c};
inline const QColor FlyWing{0xdc, 0xee, 0xff};
inline const QColor BookCover{0x3c, 0x7a, 0xd8};
inline const QColor BookShade{0x2a, 0x58, 0xa8};
inline const QColor Paper{0xff, 0xf9, 0xe8};
inline const QColor PaperLine{0xb4, 0xac, 0x9c};
inline const QColor Pencil{0xff, 0xc4, 0x34};
inline const QColor Wood{0xec, 0xc8, 0x9a};
inline const QColor Question{0xff, 0x9c, 0x1a};

// Every colour above, the outline first: the palette puts its blends with the outline next.
inline const std::array<QColor, 32> All{
    Outline,   Shade,      Skin,        Light,    Gloss,       Belly,    BellyShade, EyeWhite,
    EyeShade,  Pupil,      MouthInside, Tongue,   TongueShade, Cheek,    StarFill,   StarShade,
    HeartFill, HeartShade, Zed,         ZedShade, Note,        PuffFill, PuffShade,  FlyBody,
    FlyWing,   BookCover,  BookShade,   Paper,    PaperLine,   Pencil,   Wood,       Question};

} // namespace RanaColours
