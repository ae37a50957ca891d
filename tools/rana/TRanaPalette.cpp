// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRanaPalette.h"

#include "RanaColours.h"

#include <limits>
#include <utility>

using namespace RanaColours;

namespace {

QColor Blend(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Colours that touch inside the drawing, so their antialiased seam finds a close match.
const std::pair<QColor, QColor> Neighbours[] = {
    {Skin, Shade},         {Skin, Light},          {Light, Gloss},        {Skin, Gloss},
    {Skin, Belly},         {Shade, Belly},         {Belly, BellyShade},   {Shade, BellyShade},
    {EyeWhite, EyeShade},  {EyeWhite, Pupil},      {EyeShade, Pupil},     {Skin, Cheek},
    {MouthInside, Tongue}, {Tongue, TongueShade},  {StarFill, StarShade}, {HeartFill, HeartShade},
    {HeartFill, Gloss},    {Zed, ZedShade},        {PuffFill, PuffShade}, {FlyWing, FlyBody},
    {FlyBody, EyeWhite},   {BookCover, BookShade}, {BookCover, StarFill}, {Paper, PaperLine},
    {Paper, BookCover},    {Pencil, Wood},         {Skin, EyeWhite},      {Light, Shade},
    {Shade, Gloss},        {Skin, Tongue},         {Shade, Tongue},       {StarFill, EyeWhite}};

} // namespace

// The order of the steps is a priority: Add skips duplicates and refuses colours once 256 entries
// exist, so whatever comes first keeps its place and its index.
TRanaPalette::TRanaPalette() {
    // Appended directly instead of through Add, so FExact never holds index 0 and an opaque
    // magenta cannot match the transparent entry.
    FColours.append(qRgba(255, 0, 255, 0));
    for (const QColor& colour : All)
        Add(colour);
    for (size_t i = 1; i < All.size(); ++i)
        for (const qreal t : {0.25, 0.5, 0.75})
            Add(Blend(Outline, All[i], t));
    for (const auto& [a, b] : Neighbours)
        Add(Blend(a, b, 0.5));
    // The halfway blends of these pairs are already in from the loop above; this adds the quarter
    // steps on either side.
    for (const auto& [a, b] : {std::pair{Skin, Shade}, std::pair{Skin, Light},
                               std::pair{Belly, BellyShade}, std::pair{EyeWhite, Pupil}}) {
        Add(Blend(a, b, 0.25));
        Add(Blend(a, b, 0.75));
    }
    // Channel levels are 0, 85, 170 and 255, giving up to 64 colours; if the table fills early,
    // the reddest ones are dropped.
    for (int r = 0; r < 4 && FColours.size() < 256; ++r)
        for (int g = 0; g < 4 && FColours.size() < 256; ++g)
            for (int b = 0; b < 4 && FColours.size() < 256; ++b)
                Add(QColor(r * 85, g * 85, b * 85));
    // Padding is reached only after the whole cube, black included, was offered, so Search meets
    // an earlier black first and never returns a padding index.
    while (FColours.size() < 256)
        FColours.append(qRgb(0, 0, 0));
}

void TRanaPalette::Add(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    // The size check also keeps the index below within uint8_t.
    if (FExact.contains(rgb) || FColours.size() >= 256)
        return;
    FExact.insert(rgb, static_cast<uint8_t>(FColours.size()));
    FColours.append(rgb);
}

uint8_t TRanaPalette::Nearest(QRgb colour) {
    // Alpha is forced to opaque because the keys in FExact are opaque.
    const QRgb rgb = colour | 0xff000000u;
    if (const auto exact = FExact.constFind(rgb); exact != FExact.constEnd())
        return exact.value();
    // Five bits per channel: (200, 100, 50) gives 25, 12, 6 and key 25990; the largest key is
    // 32767.
    const int key = ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
    // Searching from the middle of the bucket, (204, 100, 52) in that example, makes the answer
    // independent of which of its colours arrives first.
    if (FCache[key] == 0)
        FCache[key] =
            Search(qRgb((qRed(rgb) & 0xf8) | 4, (qGreen(rgb) & 0xf8) | 4, (qBlue(rgb) & 0xf8) | 4));
    return FCache[key];
}

uint8_t TRanaPalette::Search(QRgb colour) const {
    int best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 1; i < FColours.size(); ++i) {
        const int dr = qRed(colour) - qRed(FColours[i]);
        const int dg = qGreen(colour) - qGreen(FColours[i]);
        const int db = qBlue(colour) - qBlue(FColours[i]);
        // Weighted as the eye weighs them, so a seam between greens stays green.
        const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        // Strictly less, so a tie goes to the lowest index.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}
