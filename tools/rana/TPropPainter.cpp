// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPropPainter.h"

#include "OutlinedShapes.h"
#include "RanaColours.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace RanaColours;
using OutlinedShapes::FillOutlined;
using OutlinedShapes::Outlined;
using OutlinedShapes::StarPath;

namespace {

// Draws one prop per call as vector paths. Paint moves the painter to the prop, picks the drawing
// method for its kind and restores the painter afterwards. The methods lay out their paths around
// (0, 0) with y growing downwards, multiplying coordinates by the prop's size, while edge widths
// stay fixed so that small and large props have equally heavy outlines. Nothing is kept between
// calls.
const qreal EdgeWidth = 1.8;

QPainterPath Circle(QPointF centre, qreal r) {
    QPainterPath path;
    path.addEllipse(centre, r, r);
    return path;
}

// Shading inside a filled shape: its lower right rim in a darker tone.
void ShadeRim(QPainter& painter, const QPainterPath& shape, const QColor& shade, qreal depth) {
    // Taking away a copy moved up and left leaves a strip along the right and lower sides. The
    // clip holds only until restore; otherwise it would also cut off the outer half of the outline
    // stroked next.
    painter.save();
    painter.setClipPath(shape);
    painter.fillPath(shape.subtracted(shape.translated(-depth, -depth)), shade);
    painter.restore();
}

// Props are drawn in a local frame: origin at the prop, size 1 meaning prop.Size.
void EnterProp(QPainter& painter, const TFrogProp& prop) {
    // This save is matched by the restore at the end of Paint. Translating before rotating turns
    // the prop about its own position; the other way round, the position itself would swing around
    // the frame's origin.
    painter.save();
    painter.translate(prop.Pos);
    painter.rotate(prop.Angle);
}

} // namespace

void TPropPainter::Paint(QPainter& painter, const TFrogProp& prop) {
    EnterProp(painter, prop);
    switch (prop.Kind) {
    case TPropKind::Star:
        Star(painter, prop);
        break;
    case TPropKind::Heart:
        Heart(painter, prop);
        break;
    case TPropKind::Note:
        Note(painter, prop);
        break;
    case TPropKind::Sparkle:
        Sparkle(painter, prop);
        break;
    case TPropKind::Puff:
        Puff(painter, prop);
        break;
    case TPropKind::Fly:
        Fly(painter, prop);
        break;
    case TPropKind::LetterZ:
        LetterZ(painter, prop);
        break;
    case TPropKind::Question:
        Question(painter, prop);
        break;
    case TPropKind::Exclaim:
        Exclaim(painter, prop);
        break;
    case TPropKind::Speed:
        Speed(painter, prop);
        break;
    }
    painter.restore();
}

void TPropPainter::Star(QPainter& painter, const TFrogProp& prop) {
    const QPainterPath star = StarPath(prop.Size, prop.Size * 0.48, 5);
    painter.fillPath(star, StarFill);
    ShadeRim(painter, star, StarShade, prop.Size * 0.25);
    // Stroked last, because half of the pen's width lies inside the star and has to cover the
    // edges of fill and shade.
    painter.strokePath(star, QPen(Outline, EdgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void TPropPainter::Heart(QPainter& painter, const TFrogProp& prop) {
    const qreal s = prop.Size;
    QPainterPath heart;
    // Starts at the bottom tip, climbs the left lobe to the notch and returns down the mirrored
    // right one. At size 10 the tip is at y = 9 and the notch at y = -4.
    heart.moveTo(0, s * 0.9);
    heart.cubicTo(-s * 1.3, 0, -s * 0.9, -s * 1.0, 0, -s * 0.4);
    heart.cubicTo(s * 0.9, -s * 1.0, s * 1.3, 0, 0, s * 0.9);
    painter.fillPath(heart, HeartFill);
    ShadeRim(painter, heart, HeartShade, s * 0.25);
    painter.fillPath(Circle({-s * 0.45, -s * 0.35}, s * 0.16), Gloss);
    painter.strokePath(heart, QPen(Outline, EdgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void TPropPainter::Note(QPainter& painter, const TFrogProp& prop) {
    const qreal s = prop.Size;
    QPainterPath head;
    head.addEllipse(QPointF(-s * 0.35, s * 0.55), s * 0.42, s * 0.32);
    QPainterPath stem;
    stem.moveTo(s * 0.02, s * 0.5);
    stem.lineTo(s * 0.02, -s * 0.8);
    stem.quadTo(s * 0.5, -s * 0.5, s * 0.55, -s * 0.1);
    // Head and stem are merged first, so that a single outline runs around both with no line where
    // they meet.
    const QPainterPath note = head.united(Outlined(stem, s * 0.22));
    // The colour needs its namespace here, since plain Note would find the method of that name.
    FillOutlined(painter, note, RanaColours::Note, Outline, EdgeWidth);
}

void TPropPainter::Sparkle(QPainter& painter, const TFrogProp& prop) {
    const QPainterPath sparkle = StarPath(prop.Size, prop.Size * 0.3, 4);
    // A phase that moves across 0.5 makes the sparkle flash between two colours; 0.5 itself still
    // gives StarFill.
    FillOutlined(painter, sparkle, prop.Phase > 0.5 ? EyeWhite : StarFill, Outline, 1.5);
}

void TPropPainter::Puff(QPainter& painter, const TFrogProp& prop) {
    // Phase 0 is a fresh round cloud; towards 1 it breaks into smaller and smaller balls.
    const qreal s = prop.Size * (1 - 0.45 * prop.Phase);
    // The ring widens as its balls shrink. At size 10, phase 0 gives a spread of 5 and a ball
    // radius of 5.5, so the balls overlap; phase 1 gives 11 and about 3, so they stand apart.
    const qreal spread = prop.Size * (0.5 + 0.6 * prop.Phase);
    QPainterPath cloud;
    for (int i = 0; i < 5; ++i) {
        const qreal angle = i * 2 * std::numbers::pi / 5 + 0.3;
        cloud = cloud.united(
            Circle({spread * std::cos(angle), spread * 0.7 * std::sin(angle)}, s * 0.55));
    }
    // The middle ball keeps the centre filled while the ring spreads. It drops out at exactly 0.5,
    // which opens the cloud up.
    if (prop.Phase < 0.5)
        cloud = cloud.united(Circle({0, 0}, s * 0.6));
    painter.fillPath(cloud, PuffFill);
    ShadeRim(painter, cloud, PuffShade, s * 0.18);
    painter.strokePath(cloud, QPen(Outline, EdgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void TPropPainter::Fly(QPainter& painter, const TFrogProp& prop) {
    const qreal s = prop.Size;
    // The wings beat between spread and folded with the phase, so the fly buzzes on screen.
    const qreal beat = std::abs(std::sin(prop.Phase * std::numbers::pi));
    // Wings come before the body, which then covers their roots. The side factor mirrors both
    // position and rotation.
    for (const qreal side : {-1.0, 1.0}) {
        painter.save();
        painter.translate(side * s * 0.1, -s * 0.25);
        // Each wing turns about the hinge set by the translate above, from 20 degrees at phase 0
        // to 65 at 0.5 and back to 20 at 1. Whole phases therefore loop without a jump.
        painter.rotate(side * (20 + 45 * beat));
        QPainterPath wing;
        wing.addEllipse(QPointF(side * s * 0.45, -s * 0.3), s * 0.45, s * 0.28);
        FillOutlined(painter, wing, FlyWing, Outline, 1.4);
        painter.restore();
    }
    QPainterPath body;
    body.addEllipse(QPointF(0, 0), s * 0.5, s * 0.4);
    FillOutlined(painter, body, FlyBody, Outline, 1.4);
    painter.fillPath(Circle({-s * 0.22, -s * 0.05}, s * 0.16), EyeWhite);
    painter.fillPath(Circle({-s * 0.25, -s * 0.05}, s * 0.08), Pupil);
}

void TPropPainter::LetterZ(QPainter& painter, const TFrogProp& prop) {
    const qreal s = prop.Size;
    QPainterPath z;
    z.moveTo(-s * 0.45, -s * 0.5);
    z.lineTo(s * 0.45, -s * 0.5);
    z.lineTo(-s * 0.45, s * 0.5);
    z.lineTo(s * 0.45, s * 0.5);
    // Filled directly, the open line would close itself into two triangles, so it goes through
    // Outlined first.
    FillOutlined(painter, Outlined(z, s * 0.26), Zed, Outline, EdgeWidth);
}

void TPropPainter::Question(QPainter& painter, const TFrogProp& prop) {
    const qreal s = prop.Size;
    QPainterPath hook;
    hook.moveTo(-s * 0.38, -s * 0.35);
    hook.cubicTo(-s * 0.38, -s * 0.95, s * 0.45, -s * 0.95, s * 0.42, -s * 0.4);
    hook.cubicTo(s * 0.4, -s * 0.05, 0, -s * 0.05, 0, s * 0.3);
    // The dot stays a separate piece of the same path, so both parts are filled and edged in one
    // call. At size 10 the hook's centre line ends at y = 3 and the dot begins at 5.6.
    const QPainterPath mark = Outlined(hook, s * 0.24).united(Circle({0, s * 0.72}, s * 0.16));
    FillOutlined(painter, mark, RanaColours::Question, Outline, EdgeWidth);
}

void TPropPainter::Exclaim(QPainter& painter, const TFrogProp& prop) {
    const qreal s = prop.Size;
    QPainterPath bar;
    bar.moveTo(0, -s * 0.8);
    bar.lineTo(0, s * 0.25);
    const QPainterPath mark = Outlined(bar, s * 0.28).united(Circle({0, s * 0.7}, s * 0.17));
    FillOutlined(painter, mark, RanaColours::Question, Outline, EdgeWidth);
}

void TPropPainter::Speed(QPainter& painter, const TFrogProp& prop) {
    // Three short dashes trailing behind a moving frog; the angle points where it goes.
    const qreal s = prop.Size;
    for (int i = -1; i <= 1; ++i) {
        QPainterPath dash;
        // The middle dash sits further back: at size 10 it runs from -7 to 3, the outer two from
        // -5 to 5.
        const qreal back = i == 0 ? s * 0.2 : 0;
        dash.moveTo(-s * 0.5 - back, i * s * 0.45);
        dash.lineTo(s * 0.5 - back, i * s * 0.45);
        // The dash thickness is fixed, so a larger size lengthens and spreads the dashes without
        // thickening them.
        FillOutlined(painter, Outlined(dash, 3.2), FlyWing, Outline, 1.4);
    }
}
