// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExercisePictures.h"

#include "ArtShapes.h"
#include "HardEdges.h"
#include "OutlinedShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

using ArtShapes::FillOutlined;

namespace ExercisePictures {
namespace {

// The drawable square: pixel row and column 0 lie on the board's grid lines, so the pictures
// are centred on the 31 pixels after them.
constexpr qreal Mid = 16.5;

// Pixels covered this much become part of the picture; the cells are white, so blending the
// partly covered ones over white keeps the drawing smooth where it is shown.
constexpr int MinAlpha = 64;

using OutlinedShapes::Outlined;

// The path is open and encloses no area, so DrawAnchor passes it through Outlined before uniting
// it with other shapes.
QPainterPath Line(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

// Past `radius` the gradient stays at `base`, so a radius smaller than the shape leaves its far
// side in the plain colour. The callers put `light` left of the centre, which lights all the
// pictures from the same side.
QBrush Shine(QPointF light, qreal radius, const QColor& bright, const QColor& base) {
    QRadialGradient gradient(light, radius);
    gradient.setColorAt(0, bright);
    gradient.setColorAt(1, base);
    return gradient;
}

// The box spans 2.2 to 30.8 across and half the edge adds 0.7 on each side, so the drawing covers
// 1.5 to 31.5 and stays off column 0.
void DrawHeart(QPainter& p) {
    const QPainterPath heart = ArtShapes::Heart(QRectF(2.2, 4.2, 28.6, 25.4));
    FillOutlined(p, heart, Shine({10, 9}, 20, QColor(0xFF7A8A), QColor(0xE8162E)), QColor(0x6E0012),
                 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.save();
    // Moving first and turning second spins the highlight about its own centre at (9.3, 10.2); the
    // other order would swing it round the canvas corner.
    p.translate(9.3, 10.2);
    p.rotate(-35);
    p.drawEllipse(QRectF(-2.6, -1.5, 5.2, 3.0));
    p.restore();
}

// Painted from the back to the front: rim, face, hour marks, hands and the red cap that hides
// where the hands meet. The rim's 14.4 and half its edge make 15.05, so it spans 1.45 to 31.55.
void DrawClock(QPainter& p) {
    const QPointF c(Mid, Mid);
    QPainterPath rim;
    rim.addEllipse(c, 14.4, 14.4);
    FillOutlined(p, rim, Shine({11, 9}, 18, QColor(0x7EE08F), QColor(0x1FA443)), QColor(0x0D4A1E),
                 1.3);
    QPainterPath face;
    face.addEllipse(c, 10.6, 10.6);
    FillOutlined(p, face, QColor(0xFFFFFF), QColor(0x0D4A1E), 1.0);

    for (int hour = 0; hour < 12; ++hour) {
        const qreal angle = hour * std::numbers::pi / 6;
        const bool major = hour % 3 == 0;
        const qreal inner = major ? 7.6 : 8.5;
        // Angle 0 points to twelve and grows clockwise, as y runs downwards: hour 3 has the angle
        // π/2 and gives (1, 0).
        const QPointF dir(std::sin(angle), -std::cos(angle));
        p.setPen(QPen(QColor(major ? 0x1A1A1A : 0x6A6A6A), major ? 1.6 : 1.0, Qt::SolidLine,
                      Qt::FlatCap));
        // The marks end at 9.8, short of the face's edge line, whose inner side is at 10.1; the
        // longer ones at 12, 3, 6 and 9 grow inwards.
        p.drawLine(c + dir * inner, c + dir * 9.8);
    }
    // Ten past ten: the hands open like a smile, the way clocks are always shown.
    const auto hand = [&](qreal degrees, qreal length, qreal width, QColor colour) {
        const qreal a = degrees * std::numbers::pi / 180;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * length);
    };
    // The hour hand at -55° is at 305°, or 10 hours of 30° and 5° more for the ten minutes; the
    // minute hand's 60° is ten minutes of 6° each.
    hand(-55, 5.6, 2.4, QColor(0x1A1A1A));
    hand(60, 8.0, 1.7, QColor(0x1A1A1A));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8202A));
    p.drawEllipse(c, 1.7, 1.7);
}

// All the parts are united before the one call that fills and outlines them, so the edge runs
// round the whole anchor. Outlined one by one they would show dark lines at each joint.
void DrawAnchor(QPainter& p) {
    QPainterPath ring;
    ring.addEllipse(QPointF(Mid, 5.4), 2.7, 2.7);
    QPainterPath arms(QPointF(5.6, 18.5));
    arms.cubicTo(6.4, 25.2, 11.0, 28.6, Mid, 28.6);
    arms.cubicTo(22.0, 28.6, 26.6, 25.2, 27.4, 18.5);

    QPainterPath anchor = Outlined(ring, 2.4);
    // The shank starts at 8.2, inside the ring's stroke, and ends at 27.5, inside that of the
    // arms; the overlaps are what makes the union one piece.
    anchor = anchor.united(Outlined(Line({Mid, 8.2}, {Mid, 27.5}), 3.0));
    anchor = anchor.united(Outlined(Line({10.0, 11.6}, {23.0, 11.6}), 2.8));
    anchor = anchor.united(Outlined(arms, 2.8));
    QPolygonF leftFluke({{5.4, 13.6}, {1.9, 20.8}, {9.2, 20.0}});
    QPolygonF rightFluke;
    // Mirrors the left fluke about the middle: x becomes 33 - x, so 1.9 goes to 31.1. Only the
    // left one needs editing to change both.
    for (const QPointF& pt : leftFluke)
        rightFluke << QPointF(2 * Mid - pt.x(), pt.y());
    QPainterPath flukes;
    flukes.addPolygon(leftFluke);
    flukes.addPolygon(rightFluke);
    anchor = anchor.united(flukes).simplified();
    FillOutlined(p, anchor, QColor(0x2E63D6), QColor(0x0A1B4D), 1.1);
}

void DrawStar(QPainter& p) {
    // The centre lies below Mid because a five-pointed star reaches its full radius upwards but
    // only about 0.81 of it downwards: from 17.6 the tips get to 2.2 at the top and about 30.1 at
    // the bottom.
    const QPainterPath star = ArtShapes::Star({Mid, 17.6}, 15.4, 6.6, 5);
    FillOutlined(p, star, Shine({12.5, 12}, 15, QColor(0xFFF6B0), QColor(0xFFC107)),
                 QColor(0x8A4B00), 1.3);
}

void DrawFloppy(QPainter& p) {
    QPainterPath body(QPointF(3.5, 4.5));
    body.lineTo(26.0, 3.5);
    body.lineTo(29.5, 7.0);
    body.lineTo(29.5, 29.5);
    body.lineTo(3.5, 29.5);
    body.closeSubpath();
    QPainterPath square;
    square.addRoundedRect(QRectF(3.5, 3.5, 26, 26), 2, 2);
    // Rounds the lower corners and leaves the slanted cut at the top right, from (26, 3.5) to
    // (29.5, 7), which a plain rounded square would lack.
    body = body.intersected(square);
    const QColor edge(0x1B1050);
    FillOutlined(p, body, Shine({8, 7}, 30, QColor(0x8E7CFF), QColor(0x5233D6)), edge, 1.3);

    // The shutter shares the body's top line at 3.5 and the label its bottom line at 29.5, so each
    // seems to run off the disk's edge.
    QPainterPath shutter;
    shutter.addRoundedRect(QRectF(9.5, 3.5, 14.0, 9.0), 1, 1);
    FillOutlined(p, shutter, QColor(0xD9DEE6), edge, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A3F4C));
    p.drawRect(QRectF(18.5, 5.5, 3.0, 5.0));

    QPainterPath label;
    label.addRoundedRect(QRectF(7.5, 16.5, 18.0, 13.0), 1, 1);
    FillOutlined(p, label, QColor(0xFFFFFF), edge, 1.0);
    p.setPen(QPen(QColor(0xE53935), 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 20), QPointF(23, 20));
    p.setPen(QPen(QColor(0x9AA3B5), 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 23.5), QPointF(23, 23.5));
    p.drawLine(QPointF(10, 26.5), QPointF(20, 26.5));
}

void DrawPadlock(QPainter& p) {
    QPainterPath bow(QPointF(10.0, 16.0));
    bow.lineTo(10.0, 10.5);
    // Starts at 180°, the left end, and sweeps clockwise over the top. The box's middle is at y =
    // 10.5, where the left leg stops; were they to differ, arcTo would add a joining line.
    bow.arcTo(QRectF(10.0, 4.0, 13.0, 13.0), 180, -180);
    bow.lineTo(23.0, 16.0);
    FillOutlined(p, Outlined(bow, 3.6), Shine({12, 6}, 14, QColor(0xF2F5FA), QColor(0x8C98AA)),
                 QColor(0x2A3140), 1.1);

    // Drawn after the bow on purpose: the legs run down to 16.0 and the body, from 14.5, hides
    // their cut ends.
    QPainterPath body;
    body.addRoundedRect(QRectF(5.0, 14.5, 23.0, 16.0), 3.2, 3.2);
    FillOutlined(p, body, Shine({10, 17}, 22, QColor(0xFFE27A), QColor(0xF29A00)), QColor(0x5E3500),
                 1.3);

    QPainterPath keyhole;
    keyhole.addEllipse(QPointF(Mid, 20.8), 2.4, 2.4);
    QPainterPath slot;
    slot.addPolygon(QPolygonF({{15.2, 21.5}, {17.8, 21.5}, {18.4, 26.5}, {14.6, 26.5}}));
    keyhole = keyhole.united(slot);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A2200));
    p.drawPath(keyhole);
}

void DrawEnvelope(QPainter& p) {
    const QColor edge(0x103E73);
    const QRectF box(2.5, 7.5, 28.0, 19.0);
    QPainterPath body;
    body.addRoundedRect(box, 1.6, 1.6);
    FillOutlined(p, body, QColor(0xA6DEFF), edge, 1.3);

    p.setPen(QPen(QColor(0x4F93CC), 1.0));
    // The lower folds stop at y = 17, just under the flap, whose side passes x = 13 at about y =
    // 16.3. The flap is painted later, so its edge closes the gap.
    p.drawLine(QPointF(3.3, 25.8), QPointF(13.0, 17.0));
    p.drawLine(QPointF(29.7, 25.8), QPointF(20.0, 17.0));

    QPainterPath flap(box.topLeft() + QPointF(0.4, 0.3));
    flap.lineTo(Mid, 19.2);
    flap.lineTo(box.topRight() + QPointF(-0.4, 0.3));
    flap.closeSubpath();
    FillOutlined(p, flap, QColor(0x6EC3F7), edge, 1.1);

    // Centred on x = 16.5 and spanning y = 15.6 to 22.6, the seal covers the flap's tip at 19.2,
    // so it has to come last.
    const QPainterPath seal = ArtShapes::Heart(QRectF(12.6, 15.6, 7.8, 7.0));
    FillOutlined(p, seal, QColor(0xF0243A), QColor(0x6E0012), 0.9);
}

void DrawCalendar(QPainter& p) {
    const QColor edge(0x2B2222);
    QPainterPath page;
    page.addRoundedRect(QRectF(3.5, 5.5, 26.0, 24.5), 2.6, 2.6);
    // The page is filled without a pen here and outlined only after the red header, which would
    // otherwise cover the inner half of the edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFFFFF));
    p.drawPath(page);
    QPainterPath header;
    // Larger than the page on three sides; the intersection below gives the header the page's
    // rounded top corners.
    header.addRect(QRectF(0, 0, 32, 12.5));
    p.setBrush(QColor(0xE8302C));
    p.drawPath(page.intersected(header));
    p.setPen(QPen(edge, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(page);
    p.setPen(QPen(edge, 1.0));
    p.drawLine(QPointF(4, 12.5), QPointF(29, 12.5));

    for (qreal x : {10.0, 23.0}) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(x - 1.7, 2.0, 3.4, 7.0), 1.7, 1.7);
        FillOutlined(p, ring, QColor(0xB8C0CC), edge, 1.0);
    }
    // Days as little squares, one of them ringed as the day to remember.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The last column ends at 25.6 and the last row at 27.8, inside the page's 29.5 and
            // 30.0. A further row would start at 29.4 and run out of it.
            const QRectF day(7.0 + col * 5.0, 15.0 + row * 4.8, 3.6, 3.2);
            const bool marked = row == 1 && col == 2;
            p.setPen(Qt::NoPen);
            p.setBrush(marked ? QColor(0x1E7BE6) : QColor(0xA9B4C2));
            p.drawRect(day);
        }
    }
}

void DrawGear(QPainter& p) {
    // The tips are flat, so straight up the gear reaches 15.0 × cos 8.55°, about 14.8. With half
    // the edge that is 15.5, just what the 31 pixels round Mid allow.
    const QPainterPath gear = ArtShapes::Gear({Mid, Mid}, 15.0, 11.2, 8, 4.4);
    FillOutlined(p, gear, Shine({11, 10}, 20, QColor(0xFFD08A), QColor(0xFF7F11)), QColor(0x6A2C00),
                 1.3);
    QPainterPath hub;
    hub.addEllipse(QPointF(Mid, Mid), 7.4, 7.4);
    p.setPen(QPen(QColor(0xC75A00), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hub);
}

} // namespace

// Picks one painter by number and cuts its antialiased result to hard edges. A number outside 1 to
// 9 draws nothing and gives a fully transparent picture of the usual size, not a null image.
QImage Draw(int number) {
    QImage canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    switch (number) {
    case 1:
        DrawHeart(p);
        break;
    case 2:
        DrawClock(p);
        break;
    case 3:
        DrawAnchor(p);
        break;
    case 4:
        DrawStar(p);
        break;
    case 5:
        DrawFloppy(p);
        break;
    case 6:
        DrawPadlock(p);
        break;
    case 7:
        DrawEnvelope(p);
        break;
    case 8:
        DrawCalendar(p);
        break;
    case 9:
        DrawGear(p);
        break;
    default:
        break;
    }
    p.end();
    return HardEdges::Threshold(canvas, MinAlpha, Qt::white);
}

} // namespace ExercisePictures
