// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrogPainter.h"

#include "OutlinedShapes.h"
#include "RanaColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

using namespace RanaColours;
using OutlinedShapes::FillOutlined;
using OutlinedShapes::Outlined;

namespace {

// The feet rest on this point of the frame; tilting, stretching and scaling happen around it.
const QPointF Anchor{64, 116};
const qreal EdgeWidth = 2.6;
const qreal DetailWidth = 1.8;
const qreal EyeY = 46;
const qreal BulbRadius = 15;
// The bulb is 4.5 wider than the white all round, which leaves a rim of skin.
const qreal ScleraRadius = 10.5;

QPainterPath Ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPointF Lerp(QPointF a, QPointF b, qreal t) {
    return a + (b - a) * t;
}

} // namespace

// Paints the frog from back to front, each part covering what lies behind it, so the order of the
// calls is the depth order. Feature positions are given for an upright frog in the 128-unit frame,
// and one transform carries the whole pose. Saving and restoring the painter keeps that transform
// away from the props painted afterwards.
void TFrogPainter::Paint(QPainter& painter, const TFrogPose& pose) {
    painter.save();
    QTransform body;
    // Qt applies these steps to a point in reverse: it is taken relative to the feet, stretched,
    // tilted and put back with the offset. With StretchY 0.9 a point at y 16 lands at 26 while the
    // feet stay at 116.
    body.translate(Anchor.x() + pose.Offset.x(), Anchor.y() + pose.Offset.y());
    body.rotate(pose.Tilt);
    body.scale(pose.StretchX * pose.Scale, pose.StretchY * pose.Scale);
    body.translate(-Anchor.x(), -Anchor.y());
    // Combining instead of replacing keeps the scale and margin the renderer has already set.
    painter.setTransform(body, true);

    TFrogPainter frog(painter, pose);
    frog.PaintBackLegs();
    frog.PaintBody();
    frog.PaintBelly();
    frog.PaintFrontFeet();
    frog.PaintCheeks();
    frog.PaintEye(46 + frog.FFaceShift, true);
    frog.PaintEye(82 + frog.FFaceShift, false);
    frog.PaintBrow(46 + frog.FFaceShift, true);
    frog.PaintBrow(82 + frog.FFaceShift, false);
    frog.PaintMouth();
    // Held things come before the arms so that the hands lie on top of them.
    frog.PaintHeld();
    frog.PaintTongue();
    frog.PaintArm(true);
    frog.PaintArm(false);
    painter.restore();
}

TFrogPainter::TFrogPainter(QPainter& painter, const TFrogPose& pose)
    : FPainter(painter), FPose(pose), FFaceShift(pose.Turn * 6) {}

void TFrogPainter::PaintBody() {
    // The bulbs move less than the eyes on them: at a full turn 4.2 against 6. The gap of 1.8
    // stays within the rim of skin, so the white does not leave its bulb.
    const qreal shift = FFaceShift * 0.7;
    // As the legs stretch to 1 the haunch flattens from 13 to 8.45 and its centre rises by 4.
    const qreal haunch = 13 * (1 - 0.35 * FPose.Legs);
    // Everything is united into one silhouette so that a single outline runs round it, with no
    // lines where the parts overlap.
    QPainterPath shape = Ellipse({64, 94}, 33, 22);
    shape = shape.united(Ellipse({64 + shift * 0.5, 64}, 41, 24));
    shape = shape.united(Ellipse({46 + shift, EyeY}, BulbRadius, BulbRadius));
    shape = shape.united(Ellipse({82 + shift, EyeY}, BulbRadius, BulbRadius));
    shape = shape.united(Ellipse({37, 103 - 4 * FPose.Legs}, 16, haunch));
    shape = shape.united(Ellipse({91, 103 - 4 * FPose.Legs}, 16, haunch));

    FPainter.fillPath(shape, Skin);
    FPainter.save();
    FPainter.setClipPath(shape);
    // Light comes from the upper left, so the skin darkens along the lower right of the edge.
    FPainter.fillPath(shape.subtracted(shape.translated(-5, -6)), Shade);
    FPainter.fillPath(Ellipse({42 + shift, 57}, 12, 5), Light);
    FPainter.fillPath(Ellipse({40 + shift, 40}, 5, 3.5), Gloss);
    FPainter.fillPath(Ellipse({76 + shift, 40}, 5, 3.5), Gloss);
    FPainter.restore();
    // Stroked only after the clip is gone, or the outer half of the line would be cut off.
    FPainter.strokePath(shape, QPen(Outline, EdgeWidth));

    // The haunches are part of the outline, so only a crease tells them from the body.
    QPainterPath crease;
    const qreal top = 103 - 4 * FPose.Legs - haunch;
    // The rectangle is the box of the haunch ellipse. Moving to the start angle first avoids a
    // line joining the two creases, and 25 to 105 degrees here mirrors 75 to 155 on the other
    // side.
    crease.arcMoveTo(QRectF(21, top, 32, 2 * haunch), 25);
    crease.arcTo(QRectF(21, top, 32, 2 * haunch), 25, 80);
    crease.arcMoveTo(QRectF(75, top, 32, 2 * haunch), 75);
    crease.arcTo(QRectF(75, top, 32, 2 * haunch), 75, 80);
    FPainter.strokePath(crease, QPen(Outline, DetailWidth, Qt::SolidLine, Qt::RoundCap));
}

void TFrogPainter::PaintBackLegs() {
    const qreal s = FPose.Legs;
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF hip{64 + side * 24, 104};
        // Folded, the right foot is at 104, 115; fully stretched it hangs at 96, 130, lower and
        // closer to the middle.
        const QPointF foot{64 + side * (40 - 8 * s), 115 + 15 * s};
        // A folded leg is left out and only its foot is drawn.
        if (s > 0.05) {
            QPainterPath leg;
            leg.moveTo(hip);
            leg.lineTo(foot);
            FillOutlined(FPainter, Outlined(leg, 9), Skin, Outline, DetailWidth + 0.4);
        }
        QPainterPath feet = Ellipse(foot, 10, 4.5);
        feet = feet.united(Ellipse(foot + QPointF(side * 8, 1), 3.5, 3));
        feet = feet.united(Ellipse(foot + QPointF(side * 2, 3), 3.5, 3));
        FillOutlined(FPainter, feet, Shade, Outline, DetailWidth + 0.4);
    }
}

void TFrogPainter::PaintFrontFeet() {
    // The front feet drop by 5 at most, against 15 for the back ones, so in a jump the back legs
    // trail below.
    const qreal drop = 5 * FPose.Legs;
    for (const qreal x : {52.0, 76.0}) {
        const QPointF centre{x + FFaceShift * 0.3, 116 + drop};
        QPainterPath foot = Ellipse(centre, 8, 4);
        for (const qreal toe : {-5.5, 0.0, 5.5})
            foot = foot.united(Ellipse(centre + QPointF(toe, 2.5), 2.8, 2.5));
        FillOutlined(FPainter, foot, Skin, Outline, DetailWidth + 0.4);
    }
}

void TFrogPainter::PaintBelly() {
    const QPainterPath belly = Ellipse({64 + FFaceShift * 0.8, 98}, 21, 15);
    FPainter.fillPath(belly, Belly);
    FPainter.save();
    FPainter.setClipPath(belly);
    // The belly minus a copy moved up by 4 leaves a crescent along its lower edge, and the clip
    // holds it inside.
    FPainter.fillPath(belly.subtracted(belly.translated(0, -4)), BellyShade);
    FPainter.restore();
    FPainter.strokePath(belly, QPen(Shade, 1.4));
}

void TFrogPainter::PaintEye(qreal centreX, bool left) {
    const QPointF centre{centreX, EyeY + 1};
    const QPainterPath sclera = Ellipse(centre, ScleraRadius, ScleraRadius);
    // One number for how far the eye is shut: every style but Open counts as fully shut, and an
    // Open eye with lids of 0.97 or more is drawn as a curve too.
    const qreal lids = FPose.Eyes == TEyeStyle::Open ? std::clamp(FPose.Lids, 0.0, 1.0) : 1.0;
    QPen line(Outline, 2.2, Qt::SolidLine, Qt::RoundCap);

    if (lids < 0.97) {
        FPainter.fillPath(sclera, EyeWhite);
        FPainter.save();
        FPainter.setClipPath(sclera);
        FPainter.fillPath(sclera.subtracted(sclera.translated(2, 2.5)), EyeShade);
        const QPointF look{std::clamp(FPose.Look.x(), -1.0, 1.0),
                           std::clamp(FPose.Look.y(), -1.0, 1.0)};
        // Sideways the pupil reaches 4.2 + 5.8 = 10 and stays inside the white; looking fully up
        // or down it reaches 10.6, and the clip trims it.
        const QPointF pupil = centre + look * 4.2;
        FPainter.fillPath(Ellipse(pupil, 5.8, 6.4), Pupil);
        FPainter.fillPath(Ellipse(pupil + QPointF(-2.2, -2.6), 2.1, 2.1), EyeWhite);
        if (lids > 0.02) {
            // The lid comes down from the top of the white: 0 leaves its edge there, 0.5 puts it
            // through the centre and 1 would reach the bottom.
            const qreal edge = centre.y() - ScleraRadius + 2 * ScleraRadius * lids;
            QPainterPath lid;
            lid.addRect(QRectF(centre.x() - 12, centre.y() - 12, 24, edge - centre.y() + 12));
            FPainter.fillPath(lid, Skin);
            FPainter.setPen(line);
            FPainter.drawLine(QLineF(centre.x() - 12, edge, centre.x() + 12, edge));
        }
        FPainter.restore();
        FPainter.strokePath(sclera, QPen(Outline, DetailWidth));
        return;
    }

    // A closed eye is a curve on the skin: smiling ("^") when happy, drooping when asleep.
    QPainterPath curve;
    // y grows downwards, so the negative bend arches the curve up. The curve passes only halfway
    // to its control point, 3.5 units here.
    const qreal bend = FPose.Eyes == TEyeStyle::Happy ? -7 : 6;
    curve.moveTo(centre + QPointF(-7.5, 0));
    curve.quadTo(centre + QPointF(0, bend), centre + QPointF(7.5, 0));
    FPainter.strokePath(curve, QPen(Outline, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The lash is for sleep alone; an Open eye whose lids have come down gets the same droop
    // without it.
    if (FPose.Eyes == TEyeStyle::Closed) {
        const qreal side = left ? -1 : 1;
        QPainterPath lash;
        lash.moveTo(centre + QPointF(side * 6.5, 1.5));
        lash.lineTo(centre + QPointF(side * 9.5, 4));
        FPainter.strokePath(lash, QPen(Outline, 1.8, Qt::SolidLine, Qt::RoundCap));
    }
}

void TFrogPainter::PaintBrow(qreal centreX, bool left) {
    if (std::abs(FPose.Brows) < 0.05)
        return;
    const qreal side = left ? -1 : 1;
    const qreal lift = std::max(0.0, FPose.Brows) * 3;
    // Kind worry raises the inner ends, so the frog looks sympathetic rather than cross.
    const qreal inner = std::max(0.0, -FPose.Brows) * 3.5;
    QPainterPath brow;
    // The path starts at the inner end, since side points away from the middle of the face. Brows
    // of 1 lift the whole brow by 3, while -1 lifts only this end by 3.5 and leaves the outer one
    // in place.
    brow.moveTo(centreX - side * 7, EyeY - 19 - lift - inner);
    brow.quadTo(centreX, EyeY - 22 - lift - inner * 0.4, centreX + side * 7, EyeY - 19 - lift);
    FPainter.strokePath(brow, QPen(Outline, 2.4, Qt::SolidLine, Qt::RoundCap));
}

// Closed mouths are single lines, stroked and finished inside their case. The others only build a
// closed area and break, and the shared end fills it, adds the tongue and draws the lips last,
// over both.
void TFrogPainter::PaintMouth() {
    const qreal x = 64 + FFaceShift * 1.2;
    const QPen line(Outline, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath path;
    switch (FPose.Mouth) {
    case TMouth::Smile:
        path.moveTo(x - 19, 68);
        path.quadTo(x, 82, x + 19, 68);
        FPainter.strokePath(path, line);
        return;
    case TMouth::Small:
        path.moveTo(x - 10, 71);
        path.quadTo(x, 77, x + 10, 71);
        FPainter.strokePath(path, line);
        return;
    case TMouth::Wavy:
        path.moveTo(x - 11, 73);
        path.cubicTo(x - 6, 69, x - 2, 69, x, 73);
        path.cubicTo(x + 2, 77, x + 6, 77, x + 11, 72);
        FPainter.strokePath(path, line);
        return;
    case TMouth::Chew:
        path.moveTo(x - 9, 72);
        path.quadTo(x - 4.5, 76, x, 72);
        path.quadTo(x + 4.5, 76, x + 9, 72);
        FPainter.strokePath(path, line);
        return;
    case TMouth::Grin:
        path.moveTo(x - 20, 67);
        path.quadTo(x, 71, x + 20, 67);
        path.quadTo(x + 16, 88, x, 88);
        path.quadTo(x - 16, 88, x - 20, 67);
        break;
    case TMouth::Open:
        path.moveTo(x - 12, 70);
        path.quadTo(x, 72, x + 12, 70);
        path.quadTo(x + 10, 84, x, 84);
        path.quadTo(x - 10, 84, x - 12, 70);
        break;
    case TMouth::Oh:
        path = Ellipse({x, 75}, 4.5, 5.5);
        break;
    case TMouth::Yawn:
        path = Ellipse({x, 76}, 9, 9.5);
        break;
    }
    FPainter.fillPath(path, MouthInside);
    if (FPose.Mouth != TMouth::Oh) {
        FPainter.save();
        FPainter.setClipPath(path);
        // Centred on the lowest point of the mouth, so the clip leaves only the upper part of the
        // ellipse as a tongue. In a grin it shows from y 82 to 88.
        FPainter.fillPath(Ellipse({x, path.boundingRect().bottom()}, 10, 6), Tongue);
        FPainter.restore();
    }
    FPainter.strokePath(path, line);
}

void TFrogPainter::PaintCheeks() {
    if (!FPose.Blush)
        return;
    FPainter.fillPath(Ellipse({33 + FFaceShift, 70}, 6, 3.5), Cheek);
    FPainter.fillPath(Ellipse({95 + FFaceShift, 70}, 6, 3.5), Cheek);
}

void TFrogPainter::PaintTongue() {
    if (FPose.Tongue <= 0)
        return;
    const QPointF mouth{64 + FFaceShift * 1.2, 76};
    // Tongue is the share of the way to the target, so 0.5 stops midway and anything above 1 stays
    // on it. The target lies in the frog's own coordinates and moves with its tilt and scale.
    const QPointF tip = Lerp(mouth, FPose.TongueTo, std::min(FPose.Tongue, 1.0));
    QPainterPath tongue;
    tongue.moveTo(mouth);
    tongue.lineTo(tip);
    // Line and tip are united before painting, so no edge is drawn between them.
    QPainterPath shape = Outlined(tongue, 5).united(Ellipse(tip, 4.6, 4.6));
    FillOutlined(FPainter, shape, Tongue, Outline, DetailWidth);
}

void TFrogPainter::PaintArm(bool left) {
    const qreal side = left ? -1 : 1;
    const QPointF shoulder{64 + side * 20 + FFaceShift * 0.8, 84};
    // The right hand then ignores HandR and follows the pencil's tip, so the arm moves along with
    // the writing.
    const bool writing = !left && FPose.Held == THeld::Pencil;
    const QPointF hand =
        writing ? PencilTip() + QPointF(7, -9) : shoulder + (left ? FPose.HandL : FPose.HandR);
    const QPointF along = hand - shoulder;
    // At least 1, so a hand right on the shoulder does not divide by zero.
    const qreal length = std::max(1.0, std::hypot(along.x(), along.y()));
    // The elbow bows away from the body, whichever way the hand points.
    QPointF normal{-along.y() / length, along.x() / length};
    // For the right hand at rest, -6, 16 from the shoulder, the normal first points left, towards
    // the body, and is turned round here.
    if (normal.x() * side < 0)
        normal = -normal;
    // The bow is a fifth of the arm's length, 3.2 for a length of 16, and stops growing at 5 once
    // the arm is 25 long.
    const QPointF elbow = (shoulder + hand) / 2 + normal * std::min(5.0, length * 0.2);

    QPainterPath arm;
    arm.moveTo(shoulder);
    arm.quadTo(elbow, hand);
    // The wider stroke shows 2 units on each side of the skin. Flat caps leave the ends of the arm
    // without an edge, and the palm covers the one at the hand.
    QPen edge(Outline, 9.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    QPen skin(Skin, 5.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    FPainter.strokePath(arm, edge);
    FPainter.strokePath(arm, skin);

    QPainterPath palm = Ellipse(hand, 5, 5);
    const QPointF out = along / length;
    // The fingers fan out about 52 degrees to either side of the arm's direction, so they turn
    // with it.
    for (const qreal spread : {-0.9, 0.0, 0.9}) {
        const QPointF dir{out.x() * std::cos(spread) - out.y() * std::sin(spread),
                          out.x() * std::sin(spread) + out.y() * std::cos(spread)};
        palm = palm.united(Ellipse(hand + dir * 5, 2.6, 2.6));
    }
    FillOutlined(FPainter, palm, Skin, Outline, DetailWidth + 0.2);
}

void TFrogPainter::PaintHeld() {
    switch (FPose.Held) {
    case THeld::None:
        return;
    case THeld::BookClosed:
        PaintBook(false);
        return;
    case THeld::BookOpen:
        PaintBook(true);
        return;
    case THeld::Pencil:
        PaintPencilAndPad();
        return;
    }
}

void TFrogPainter::PaintBook(bool open) {
    const QPointF centre{64 + FFaceShift * 0.6, 100};
    if (!open) {
        QPainterPath cover;
        cover.addRoundedRect(QRectF(centre.x() - 14, centre.y() - 13, 28, 24), 2.5, 2.5);
        FillOutlined(FPainter, cover, BookCover, Outline, DetailWidth + 0.4);
        FPainter.fillRect(QRectF(centre.x() - 13, centre.y() - 12, 4, 22), BookShade);
        FPainter.fillPath(Ellipse(centre + QPointF(2, -2), 5, 5), StarFill);
        return;
    }
    QPainterPath cover;
    cover.addRoundedRect(QRectF(centre.x() - 25, centre.y() - 13, 50, 25), 3, 3);
    FillOutlined(FPainter, cover, BookCover, Outline, DetailWidth + 0.4);
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath page;
        // The left page ends half a unit before the centre and the right one starts half a unit
        // after, which leaves the fold between them.
        page.addRect(
            QRectF(side < 0 ? centre.x() - 22 : centre.x() + 0.5, centre.y() - 11, 21.5, 20));
        FillOutlined(FPainter, page, Paper, Outline, 1.4);
        // The page being read carries the lines; which one that is turns with the phase.
        const bool read = (side < 0) == (std::fmod(FPose.HeldPhase, 2.0) < 1.0);
        for (int row = 0; row < 4; ++row) {
            const qreal y = centre.y() - 6 + row * 4.2;
            const qreal x0 = side < 0 ? centre.x() - 19 : centre.x() + 3.5;
            // The lines of the page being read are 15 and 11 long in turn; the other page has 12,
            // 9, 6 and 12.
            const qreal len = read ? 15 - (row % 2) * 4 : 12 - (row % 3) * 3;
            FPainter.fillRect(QRectF(x0, y, len, 1.6), PaperLine);
        }
    }
}

void TFrogPainter::PaintPencilAndPad() {
    const QPointF pad{60 + FFaceShift * 0.6, 101};
    QPainterPath sheet;
    sheet.addRect(QRectF(pad.x() - 17, pad.y() - 12, 34, 24));
    FillOutlined(FPainter, sheet, Paper, Outline, DetailWidth + 0.4);
    // The scribble grows with the phase: whole rows first, then the row being written.
    const qreal phase = std::clamp(FPose.HeldPhase, 0.0, 3.0);
    QPen ink(BookCover, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // At phase 1.5 the first row is whole, the second half written and the third not begun.
    for (int row = 0; row < 3 && row < phase; ++row) {
        const qreal part = std::min(1.0, phase - row);
        QPainterPath scribble;
        const qreal y = pad.y() - 6 + row * 6;
        scribble.moveTo(pad.x() - 13, y);
        for (qreal x = 0; x <= 24 * part; x += 3)
            scribble.lineTo(pad.x() - 13 + x, y + ((int(x / 3) % 2) ? -1.8 : 1.2));
        FPainter.strokePath(scribble, ink);
    }
    const QPointF tip = PencilTip();
    QPainterPath pencil;
    pencil.moveTo(tip);
    // The pencil leans up and to the right from its tip, towards the hand that PaintArm sets at 7,
    // -9 from the same point.
    pencil.lineTo(tip + QPointF(16, -20));
    FillOutlined(FPainter, Outlined(pencil, 5), Pencil, Outline, DetailWidth);
    QPainterPath point;
    // The bare wood is painted over the rounded end of the pencil, with its point exactly on the
    // tip.
    point.moveTo(tip);
    point.lineTo(tip + QPointF(4.4, -0.6));
    point.lineTo(tip + QPointF(0.6, -4.4));
    point.closeSubpath();
    FillOutlined(FPainter, point, Wood, Outline, 1.4);
}

// Has to match the scribble in PaintPencilAndPad: the same start 13 left of the pad's centre, the
// same width of 24 and the same rows 6 apart from y 95. Phase 1.5 without a turn gives 59, 101,
// the middle of the second row.
QPointF TFrogPainter::PencilTip() const {
    const qreal phase = std::clamp(FPose.HeldPhase, 0.0, 3.0);
    // Phase 3 would name a fourth row; held at 2, the pencil stays at the end of the last one.
    const int row = std::min(2, int(phase));
    const qreal part = std::min(1.0, phase - row);
    return {60 + FFaceShift * 0.6 - 13 + 24 * part, 95.0 + row * 6};
}
