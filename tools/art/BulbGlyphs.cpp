// SPDX-License-Identifier: GPL-3.0-or-later
#include "BulbGlyphs.h"

#include "HardEdges.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVector>

namespace BulbGlyphs {
namespace {

// Paints the hint bulb once for each colour set in Looks and packs the results side by side into
// one indexed sheet. DrawLook paints a glyph from the shared shapes and has its outside turned
// into the key colour. Draw then cuts each glyph to the first one's outline, asks Palette for a
// colour list that fits a byte, and writes palette indices instead of colours. The key has to come
// through each of these steps bit for bit, so it is kept out of the rounding and holds index 0.
struct TLook {
    QColor GlassLight, GlassMid, GlassDark;
    QColor Filament;
    QColor Metal, MetalBand;
    QColor Edge;
    // Adds only the white glint across the coil; the brighter glass of a lit bulb comes from the
    // colours above.
    bool Lit;
};

// Normal, disabled, pressed and hot, in the order the bulb picks them.
const TLook Looks[Count] = {
    {QColor(0xFFF7B8), QColor(0xFFD528), QColor(0xE2A200), QColor(0xB8770A), QColor(0xC3C8D0),
     QColor(0x7E8590), QColor(0x5A4208), false},
    {QColor(0xF2F2F2), QColor(0xCDCDCD), QColor(0xA4A4A4), QColor(0x8C8C8C), QColor(0xC4C4C4),
     QColor(0x8E8E8E), QColor(0x6A6A6A), false},
    {QColor(0xFFFFFF), QColor(0xFFFAD8), QColor(0xFFE98A), QColor(0xFF9C1A), QColor(0xD2D6DC),
     QColor(0x8C929C), QColor(0x8A6A14), true},
    {QColor(0xFFFFF0), QColor(0xFFF46E), QColor(0xFFCC10), QColor(0xF05A00), QColor(0xD0D5DD),
     QColor(0x848B96), QColor(0x6A4C00), true},
};

// The circle reaches down to y = 17.9 and the neck starts at 14.0, so they overlap. Uniting them
// gives one outline; stroked apart, their edges would cross inside the glass.
QPainterPath Glass() {
    QPainterPath glass;
    glass.addEllipse(QPointF(10, 9.4), 8.5, 8.5);
    QPainterPath neck;
    neck.moveTo(4.6, 14.0);
    neck.lineTo(15.4, 14.0);
    neck.lineTo(13.8, 19.6);
    neck.lineTo(6.2, 19.6);
    neck.closeSubpath();
    return glass.united(neck);
}

// The two metal parts overlap between y = 24.0 and 24.8. Merging them keeps the default odd-even
// fill from leaving that strip empty and the pen from drawing lines through it.
QPainterPath Base() {
    QPainterPath base;
    base.addRoundedRect(QRectF(5.8, 19.0, 8.4, 5.8), 1.4, 1.4);
    base.addRoundedRect(QRectF(7.8, 24.0, 4.4, 3.0), 1.2, 1.2);
    return base.simplified();
}

void DrawGlass(QPainter& p, const TLook& look) {
    QRadialGradient glow(QPointF(7.4, 6.6), 12.5);
    glow.setColorAt(0, look.GlassLight);
    glow.setColorAt(0.45, look.GlassMid);
    glow.setColorAt(1, look.GlassDark);
    p.setPen(QPen(look.Edge, 1.3));
    p.setBrush(glow);
    p.drawPath(Glass());
}

// A coiled wire on two supports, which is what makes a round yellow shape read as a bulb.
void DrawFilament(QPainter& p, const TLook& look) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.Filament, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath wire(QPointF(8.2, 19.0));
    wire.lineTo(8.2, 12.6);
    wire.cubicTo(7.0, 10.4, 9.0, 9.6, 10.0, 11.2);
    wire.cubicTo(11.0, 9.6, 13.0, 10.4, 11.8, 12.6);
    wire.lineTo(11.8, 19.0);
    p.drawPath(wire);
    if (!look.Lit)
        return;
    p.setPen(QPen(QColor(0xFFFFFF), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.2, 10.8), QPointF(10.8, 10.8));
}

void DrawShine(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xFFFFFF), 1.4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // runs from 95° to 175°: the upper left of the glass.
    p.drawArc(QRectF(3.6, 3.2, 10.0, 10.0), 95 * 16, 80 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFFFFF));
    p.drawEllipse(QPointF(4.7, 10.2), 0.8, 0.8);
}

// Has to come after the filament: the wire's round ends reach below y = 19.0, where the metal
// starts and covers them.
void DrawBase(QPainter& p, const TLook& look) {
    p.setPen(QPen(look.Edge, 1.1));
    p.setBrush(look.Metal);
    p.drawPath(Base());
    p.setPen(QPen(look.MetalBand, 1.0));
    for (const qreal y : {21.0, 23.0})
        p.drawLine(QPointF(6.6, y), QPointF(13.4, y));
}

QImage DrawLook(const TLook& look) {
    QImage canvas(GlyphWidth, GlyphHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    DrawGlass(p, look);
    DrawFilament(p, look);
    DrawShine(p);
    DrawBase(p, look);
    p.end();
    return HardEdges::KeyOutside(canvas, look.Edge, Key);
}

// The opaque colours in order of first appearance, with fewer bits kept per channel until they
// fit beside the key; rounding the same way every time keeps the output byte for byte the same.
QVector<QRgb> Palette(const QImage& sheet, int& droppedBits) {
    for (droppedBits = 0; droppedBits < 8; ++droppedBits) {
        // Multiplying by 0x010101 copies the byte mask to all three channels: with 3 dropped bits
        // 0xF8 becomes 0xFFF8F8F8. At 7 bits each channel has two values left, so at most 8
        // colours and the key remain and the search ends.
        const QRgb mask = 0xFF000000u | (0x010101u * ((0xFFu << droppedBits) & 0xFFu));
        QVector<QRgb> colours{Key};
        QHash<QRgb, int> seen{{Key, 0}};
        for (int y = 0; y < sheet.height() && colours.size() <= 256; ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                const QRgb c = sheet.pixel(x, y);
                // Rounding cannot turn another colour into the key: once a bit is dropped no
                // channel can be 0xFF, which the key's red and blue are.
                const QRgb reduced = c == Key ? Key : (c & mask);
                if (!seen.contains(reduced)) {
                    seen.insert(reduced, int(colours.size()));
                    colours.append(reduced);
                }
            }
        }
        if (colours.size() <= 256)
            return colours;
    }
    return {Key};
}

} // namespace

QImage Draw() {
    QImage sheet(GlyphWidth * Count, GlyphHeight, QImage::Format_RGB32);
    QImage outline;
    for (int i = 0; i < Count; ++i) {
        QImage glyph = DrawLook(Looks[i]);
        if (i == 0)
            outline = glyph;
        for (int y = 0; y < GlyphHeight; ++y)
            for (int x = 0; x < GlyphWidth; ++x) {
                // Every look keeps the first look's outline, whatever its antialiasing did.
                const bool outside = outline.pixel(x, y) == Key;
                QRgb c = outside ? Key : glyph.pixel(x, y);
                // Inside the shared outline a pixel this look left uncovered would be a hole in
                // the bulb, so it takes the edge colour.
                if (!outside && c == Key)
                    c = Looks[i].Edge.rgb();
                sheet.setPixel(GlyphWidth * i + x, y, c);
            }
    }

    int droppedBits = 0;
    QVector<QRgb> colours = Palette(sheet, droppedBits);
    // Must be the same mask that Palette settled on, or the lookups below miss their colours.
    const QRgb mask = 0xFF000000u | (0x010101u * ((0xFFu << droppedBits) & 0xFFu));
    QHash<QRgb, int> index;
    for (int k = 0; k < colours.size(); ++k)
        index.insert(colours[k], k);
    QImage result(sheet.size(), QImage::Format_Indexed8);
    for (int y = 0; y < sheet.height(); ++y) {
        uchar* line = result.scanLine(y);
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb c = sheet.pixel(x, y);
            // A colour missing from the hash would give 0, the key's index, and so turn the pixel
            // into outside.
            line[x] = uchar(index.value(c == Key ? Key : (c & mask)));
        }
    }
    // A full table makes the writer keep 8 bits per pixel; the unused entries are black.
    colours.resize(256, 0xFF000000u);
    result.setColorTable(colours);
    return result;
}

} // namespace BulbGlyphs
