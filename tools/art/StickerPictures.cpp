// SPDX-License-Identifier: GPL-3.0-or-later
#include "StickerPictures.h"

#include "ArtShapes.h"
#include "progress/MenuGrid.h"
#include "progress/Stickers.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

using ArtShapes::FillOutlined;

namespace StickerPictures {
namespace {

// Paints the stickers as small vector drawings and packs them into one sheet. Draw picks a
// function from the Drawings table by the sticker's number and runs it on a transparent canvas;
// Sheet calls Draw for each number and splits the result into colour and coverage. The drawing
// functions share the Ink outline and place their shapes in canvas pixels without scaling, so a
// different cell size would need new coordinates. Within a drawing the order of calls is the
// stacking order, later shapes covering earlier ones.
constexpr int Size = MenuGrid::Cell;
const QColor Ink(0x1B2A4A);
constexpr qreal Edge = 0.9;

QPainterPath Ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

void Dot(QPainter& p, QPointF at, qreal radius, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
}

void DrawStar(QPainter& p) {
    FillOutlined(p, ArtShapes::Star({8, 8.6}, 7.4, 3.2, 5), QColor(0xFFD21A), Ink, Edge);
}

void DrawFly(QPainter& p) {
    // The wings come first because they reach x = 8.2 and 7.8, past the middle; the body painted
    // next hides where they cross.
    FillOutlined(p, Ellipse({4.8, 5.6}, 3.4, 2.4), QColor(200, 235, 255, 230), Ink, 0.7);
    FillOutlined(p, Ellipse({11.2, 5.6}, 3.4, 2.4), QColor(200, 235, 255, 230), Ink, 0.7);
    FillOutlined(p, Ellipse({8, 10}, 2.6, 4.2), QColor(0x3A3F4A), Ink, Edge);
    Dot(p, {6.9, 6.4}, 1.2, QColor(0xE53935));
    Dot(p, {9.1, 6.4}, 1.2, QColor(0xE53935));
}

void DrawLily(QPainter& p) {
    QPainterPath pad = Ellipse({8, 10.5}, 7.2, 4.6);
    // The wedge has its tip at the pad's centre and runs to x = 15.5, beyond the pad's edge at
    // 15.2, so subtracting it cuts right through the rim.
    QPainterPath notch;
    notch.moveTo(8, 10.5);
    notch.lineTo(15.5, 8.8);
    notch.lineTo(15.5, 12.2);
    notch.closeSubpath();
    FillOutlined(p, pad.subtracted(notch), QColor(0x3DBB5A), Ink, Edge);
    for (int k = 0; k < 5; ++k) {
        // The ellipse spans y from -6.4 to 0, so its base sits on the origin and the rotation fans
        // the petals out from that point.
        QPainterPath petal = Ellipse({0, -3.2}, 1.6, 3.2);
        QTransform turn;
        turn.translate(7, 8.2);
        // QTransform applies the call made last first: the petal is turned about its base, then
        // moved to the flower. The angles run -60, -30, 0, 30 and 60 degrees.
        turn.rotate(-60 + 30 * k);
        FillOutlined(p, turn.map(petal), QColor(0xFF8FC8), Ink, 0.7);
    }
    Dot(p, {7, 8.2}, 1.4, QColor(0xFFD21A));
}

void DrawLeaf(QPainter& p) {
    QPainterPath leaf(QPointF(2.5, 13.5));
    leaf.cubicTo(QPointF(1.5, 6), QPointF(7, 1.5), QPointF(14, 2));
    leaf.cubicTo(QPointF(14.5, 9), QPointF(10, 14.5), QPointF(2.5, 13.5));
    FillOutlined(p, leaf, QColor(0x6CCB3B), Ink, Edge);
    // The vein starts at the leaf's own first point and must follow the fill, which would cover
    // it.
    p.setPen(QPen(QColor(0x2E7D32), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 13.5), QPointF(11.5, 4.5));
}

void DrawLadybird(QPainter& p) {
    FillOutlined(p, Ellipse({8, 4.2}, 3, 2.4), QColor(0x222222), Ink, Edge);
    FillOutlined(p, Ellipse({8, 9.4}, 6.2, 5.6), QColor(0xE8262E), Ink, Edge);
    p.setPen(QPen(Ink, 0.9));
    // The body spans y from 3.8 to 15, so the line between the wing cases begins just under its
    // top edge and ends at its bottom.
    p.drawLine(QPointF(8, 4.2), QPointF(8, 15));
    for (const QPointF at :
         {QPointF(5.2, 8), QPointF(10.8, 8), QPointF(5.6, 12), QPointF(10.4, 12)})
        Dot(p, at, 1.2, QColor(0x222222));
}

void DrawDaisy(QPainter& p) {
    for (int k = 0; k < 8; ++k) {
        QTransform turn;
        turn.translate(8, 8);
        turn.rotate(45 * k);
        // Each petal covers radii 1.5 to 7.7 from the centre; the disc of radius 2.6 drawn last
        // hides the overlapping inner ends.
        FillOutlined(p, turn.map(Ellipse({0, -4.6}, 1.9, 3.1)), Qt::white, Ink, 0.7);
    }
    FillOutlined(p, Ellipse({8, 8}, 2.6, 2.6), QColor(0xFFC21A), Ink, 0.8);
}

void DrawSun(QPainter& p) {
    p.setPen(QPen(QColor(0xFF9F1A), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 8; ++k) {
        const qreal a = k * std::numbers::pi / 4;
        // The round caps add 0.75 to both ends, so a ray covers radii 4.45 to 7.95 and begins
        // right at the disc's 4.4.
        p.drawLine(QPointF(8 + 5.2 * std::cos(a), 8 + 5.2 * std::sin(a)),
                   QPointF(8 + 7.2 * std::cos(a), 8 + 7.2 * std::sin(a)));
    }
    FillOutlined(p, Ellipse({8, 8}, 4.4, 4.4), QColor(0xFFD21A), Ink, Edge);
}

void DrawMushroom(QPainter& p) {
    QPainterPath stem;
    stem.addRoundedRect(QRectF(5.8, 7.5, 4.4, 7.2), 1.6, 1.6);
    FillOutlined(p, stem, QColor(0xFFF1D6), Ink, Edge);
    // A cubic curve does not reach its control points: with those at y = 1.2 the cap peaks at
    // about 3.05, and the white spots have to stay below that. Its base at 8.6 hides the top of
    // the stem, which starts at 7.5.
    QPainterPath cap(QPointF(1.2, 8.6));
    cap.cubicTo(QPointF(1.2, 1.2), QPointF(14.8, 1.2), QPointF(14.8, 8.6));
    cap.closeSubpath();
    FillOutlined(p, cap, QColor(0xE53935), Ink, Edge);
    for (const QPointF at : {QPointF(5, 5.6), QPointF(9.6, 4.4), QPointF(11.8, 6.8)})
        Dot(p, at, 1.1, Qt::white);
}

void DrawDrop(QPainter& p) {
    // Four curves run clockwise from the tip and back to it; the left pair mirrors the right about
    // x = 8, so a change on one side needs its twin.
    QPainterPath drop(QPointF(8, 1.2));
    drop.cubicTo(QPointF(11, 6), QPointF(13.2, 8.6), QPointF(13.2, 10.4));
    drop.cubicTo(QPointF(13.2, 13.4), QPointF(10.8, 15), QPointF(8, 15));
    drop.cubicTo(QPointF(5.2, 15), QPointF(2.8, 13.4), QPointF(2.8, 10.4));
    drop.cubicTo(QPointF(2.8, 8.6), QPointF(5, 6), QPointF(8, 1.2));
    FillOutlined(p, drop, QColor(0x3FA9F0), Ink, Edge);
    Dot(p, {6, 10.6}, 1.2, QColor(255, 255, 255, 220));
}

void DrawButterfly(QPainter& p) {
    const QColor wing(0xA66BFF);
    FillOutlined(p, Ellipse({4.4, 5.4}, 3.6, 3.8), wing, Ink, Edge);
    FillOutlined(p, Ellipse({11.6, 5.4}, 3.6, 3.8), wing, Ink, Edge);
    FillOutlined(p, Ellipse({5, 11.4}, 2.8, 2.8), QColor(0xFF8FC8), Ink, Edge);
    FillOutlined(p, Ellipse({11, 11.4}, 2.8, 2.8), QColor(0xFF8FC8), Ink, Edge);
    // The upper wings meet at x = 8, and the body, 6.8 to 9.2 wide, is drawn last to cover that
    // seam.
    FillOutlined(p, Ellipse({8, 8.4}, 1.2, 5.4), QColor(0x3A3F4A), Ink, 0.6);
}

void DrawSnail(QPainter& p) {
    QPainterPath body(QPointF(1, 14.2));
    body.lineTo(14.6, 14.2);
    body.cubicTo(QPointF(14.6, 11), QPointF(13.6, 8.6), QPointF(12.6, 8.6));
    body.lineTo(12.6, 12);
    body.lineTo(1, 12.4);
    body.closeSubpath();
    FillOutlined(p, body, QColor(0xC8E66E), Ink, 0.8);
    FillOutlined(p, Ellipse({7, 8.4}, 5, 5), QColor(0xFF9F43), Ink, Edge);
    p.setPen(QPen(Ink, 0.8));
    // Only the shell's inner ring is wanted here; with a brush set, drawEllipse would fill it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.4, 8.6), 2.6, 2.6);
    Dot(p, {7.6, 8.8}, 0.8, Ink);
}

void DrawFish(QPainter& p) {
    QPainterPath fish(QPointF(1.2, 8));
    fish.cubicTo(QPointF(4, 2.6), QPointF(10, 2.6), QPointF(12, 8));
    fish.cubicTo(QPointF(10, 13.4), QPointF(4, 13.4), QPointF(1.2, 8));
    QPainterPath tail(QPointF(11, 8));
    tail.lineTo(15, 4.2);
    tail.lineTo(15, 11.8);
    tail.closeSubpath();
    // The tail's tip at x = 11 lies inside the body, which ends at 12, so the union has a single
    // outline with no line across the joint.
    FillOutlined(p, fish.united(tail), QColor(0xFF8F1F), Ink, Edge);
    Dot(p, {4.4, 7}, 1, Ink);
}

void DrawDragonfly(QPainter& p) {
    const QColor wing(190, 240, 255, 230);
    FillOutlined(p, Ellipse({4.2, 5.2}, 3.8, 1.6), wing, Ink, 0.6);
    FillOutlined(p, Ellipse({11.8, 5.2}, 3.8, 1.6), wing, Ink, 0.6);
    FillOutlined(p, Ellipse({4.6, 8.4}, 3.4, 1.4), wing, Ink, 0.6);
    FillOutlined(p, Ellipse({11.4, 8.4}, 3.4, 1.4), wing, Ink, 0.6);
    FillOutlined(p, Ellipse({8, 9}, 1.1, 6.2), QColor(0x00A3B4), Ink, 0.7);
    FillOutlined(p, Ellipse({8, 3}, 1.9, 1.7), QColor(0x00A3B4), Ink, 0.7);
}

void DrawApple(QPainter& p) {
    // The outline starts in the dip at the top and is mirrored about x = 8, with a second dip at y
    // = 14.2 between the two lower bulges.
    QPainterPath apple(QPointF(8, 4.6));
    apple.cubicTo(QPointF(11, 2.4), QPointF(15, 4.4), QPointF(14.4, 9));
    apple.cubicTo(QPointF(13.8, 13.4), QPointF(10.4, 15.6), QPointF(8, 14.2));
    apple.cubicTo(QPointF(5.6, 15.6), QPointF(2.2, 13.4), QPointF(1.6, 9));
    apple.cubicTo(QPointF(1, 4.4), QPointF(5, 2.4), QPointF(8, 4.6));
    FillOutlined(p, apple, QColor(0xE8262E), Ink, Edge);
    QPainterPath leaf(QPointF(8.4, 4));
    leaf.cubicTo(QPointF(9, 1.4), QPointF(11.8, 0.8), QPointF(12.8, 1.4));
    leaf.cubicTo(QPointF(12, 3.4), QPointF(10, 4.4), QPointF(8.4, 4));
    FillOutlined(p, leaf, QColor(0x3DBB5A), Ink, 0.6);
    Dot(p, {5, 7.6}, 1.1, QColor(255, 255, 255, 200));
}

using TDraw = void (*)(QPainter&);
// Entry k - 1 draws sticker k, so the order fixes the numbering. Too many entries fail to compile,
// but raising Count without adding a function leaves a null pointer that Draw would call.
constexpr std::array<TDraw, Stickers::Count> Drawings = {
    DrawStar,     DrawFly,  DrawLily,      DrawLeaf,  DrawLadybird, DrawDaisy,     DrawSun,
    DrawMushroom, DrawDrop, DrawButterfly, DrawSnail, DrawFish,     DrawDragonfly, DrawApple};

} // namespace

// A number outside 1 to Count gives a fully transparent canvas instead of indexing past the table.
QImage Draw(int k) {
    QImage canvas(Size, Size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    if (k < 1 || k > Stickers::Count)
        return canvas;
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    Drawings[size_t(k - 1)](p);
    p.end();
    // Painting is done with premultiplied colours; the conversion divides the alpha back out, so
    // Sheet reads full-strength colours at soft edges.
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

QImage Sheet() {
    QImage sheet(Size * Stickers::Count, 2 * Size, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    for (int k = 1; k <= Stickers::Count; ++k) {
        const QImage sticker = Draw(k);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const QRgb pixel = sticker.pixel(x, y);
                const int alpha = qAlpha(pixel);
                // Colour and coverage of a pixel land in the same column, Size rows apart. A white
                // pixel with alpha 128 is stored as 255, 255, 255 above and 128, 128, 128 below; a
                // fully transparent one is black in both.
                sheet.setPixel((k - 1) * Size + x, y,
                               qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
                sheet.setPixel((k - 1) * Size + x, Size + y, qRgb(alpha, alpha, alpha));
            }
    }
    return sheet;
}

} // namespace StickerPictures
