// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"

#include "TFrogPainter.h"
#include "TFrogPose.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QColor SheetColour{0xff, 0xfb, 0xee};
const QColor SheetEdge{0x6b, 0x8f, 0xb8};
const QColor GridColour{0xa9, 0xc4, 0xe2};
const QColor AxisColour{0x1f, 0x4e, 0x8c};
const QColor PointColour{0xe8, 0x3a, 0x3a};

// The frog's drawing spans about this part of its 128 × 128 frame.
const QRectF FrogBounds{20, 20, 88, 108};

// Small icons have room for few squares; lines must fall on whole pixels to stay sharp.
int Squares(int size) {
    if (size <= 24)
        return 4;
    if (size <= 48)
        return 6;
    return 8;
}

// The sheet in whole pixels: a margin of about a sixteenth, as icons of the theme leave.
QRect SheetRect(int size) {
    const int margin = std::max(1, size / 16);
    return {margin, margin, size - 2 * margin, size - 2 * margin};
}

// The pixel column (or row) of grid line i: the sheet split as evenly as whole pixels allow.
int LineAt(int start, int length, int squares, int i) {
    return start + static_cast<int>(std::lround(qreal(length - 1) * i / squares));
}

void PaintGrid(QPainter& painter, const QRect& sheet, int squares) {
    const qreal line = std::max<qreal>(1, std::round(sheet.width() / 96.0));
    painter.setPen(QPen(GridColour, line, Qt::SolidLine, Qt::FlatCap));
    for (int i = 1; i < squares; ++i) {
        const qreal x = LineAt(sheet.left(), sheet.width(), squares, i) + 0.5;
        const qreal y = LineAt(sheet.top(), sheet.height(), squares, i) + 0.5;
        painter.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom() + 1));
        painter.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right() + 1, y));
    }
    // The axes go along the first line from the left and the first from the bottom.
    const qreal axis = std::max<qreal>(1, std::round(sheet.width() / 48.0));
    painter.setPen(QPen(AxisColour, axis, Qt::SolidLine, Qt::FlatCap));
    const qreal offset = std::fmod(axis, 2) == 1 ? 0.5 : 0;
    const qreal x = LineAt(sheet.left(), sheet.width(), squares, 1) + offset;
    const qreal y = LineAt(sheet.top(), sheet.height(), squares, squares - 1) + offset;
    painter.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom() + 1));
    painter.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right() + 1, y));
}

// A red point where the grid's lines cross, up and to the left of the frog: the place it is
// about to jump to. Left out where there is no room for it beside the frog.
void PaintPoint(QPainter& painter, const QRect& sheet, int squares) {
    if (squares < 6)
        return;
    const QPointF centre(LineAt(sheet.left(), sheet.width(), squares, 2) + 0.5,
                         LineAt(sheet.top(), sheet.height(), squares, 2) + 0.5);
    const qreal radius = sheet.width() / 20.0;
    painter.setPen(QPen(AxisColour.darker(130), std::max<qreal>(1, radius / 3)));
    painter.setBrush(PointColour);
    painter.drawEllipse(centre, radius, radius);
}

// The frog in its resting pose, sitting on the x axis to the right, as large as the sheet lets
// it be while it still shows the squares behind it.
void PaintFrog(QPainter& painter, const QRect& sheet, int squares) {
    const bool small = squares <= 4;
    const qreal share = small ? 0.84 : 0.72;
    const qreal scale = sheet.width() * share / FrogBounds.height();
    const qreal feetY = LineAt(sheet.top(), sheet.height(), squares, squares - 1) + 0.5;
    const qreal right = sheet.right() + 1 - sheet.width() * (small ? 0.06 : 0.04);
    painter.save();
    painter.translate(right - FrogBounds.right() * scale,
                      feetY + sheet.height() / (2.0 * squares) - FrogBounds.bottom() * scale);
    painter.scale(scale, scale);
    TFrogPose pose;
    pose.Mouth = TMouth::Grin;
    // Looking at the point it wants; a small icon's eyes look ahead, so a few pixels still read
    // as eyes.
    if (!small)
        pose.Look = {-0.6, -0.5};
    TFrogPainter::Paint(painter, pose);
    painter.restore();
}

} // namespace

namespace AppIcon {

QImage Draw(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRect sheet = SheetRect(size);
    const qreal radius = sheet.width() * 0.16;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(sheet).adjusted(0.5, 0.5, 0.5, 0.5), radius, radius);
    painter.fillPath(outline, SheetColour);

    const int squares = Squares(size);
    painter.save();
    painter.setClipPath(outline);
    PaintGrid(painter, sheet, squares);
    PaintPoint(painter, sheet, squares);
    painter.restore();
    painter.setPen(QPen(SheetEdge, std::max<qreal>(1, std::round(size / 64.0))));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    // The frog may step over the sheet's edge a little: it sits on the paper, not inside it.
    PaintFrog(painter, sheet, squares);
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

} // namespace AppIcon
