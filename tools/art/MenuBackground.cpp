// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuBackground.h"

#include "ArtShapes.h"
#include "HardEdges.h"
#include "MenuTitle.h"
#include "progress/MenuGrid.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QString>
#include <array>

using ArtShapes::FillOutlined;

namespace MenuBackground {
namespace {

// Paints the menu's backdrop, a sheet of squared paper with axes, beads and stickers beside a
// panel, and cuts it along its outline. Positions come from MenuGrid, and the helpers turn its
// cells into pixels through Origin, Cell and Grid, so the drawing follows when those values
// change. Draw runs the helpers from the back to the front on one canvas, each painting over what
// came before. Navy edges the beads, the stickers and the whole shape, and is also blended under
// the cut rim.
const QColor Navy(0x1B3A78);
const QColor AxisX(0x2E9E44); // the exercises draw X in green and Y in red, and so do we
const QColor AxisY(0xE53935);

// The squared paper: the axes cross at the origin and lie on grid lines. The game puts its
// stickers by the same values.
constexpr qreal Cell = MenuGrid::Cell;
constexpr QPointF Origin(MenuGrid::Origin);

const QRectF Paper(MenuGrid::Paper);
// Ten pixels wider than the paper on each side; this is the blue border that stays visible round
// it.
const QRectF Body = Paper.adjusted(-10, -10, 10, 10);
const QRectF Badge(MenuGrid::Badge);
const QRectF Panel(MenuGrid::Panel);

QPainterPath Rounded(const QRectF& box, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

void DrawFrame(QPainter& p) {
    QLinearGradient sky(0, Body.top(), 0, Body.bottom());
    sky.setColorAt(0, QColor(0x7FD3FF));
    sky.setColorAt(1, QColor(0x3FA9F0));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawPath(Rounded(Body, 34));
}

void DrawPaper(QPainter& p) {
    const QPainterPath paper = Rounded(Paper, MenuGrid::PaperRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFBFEFF));
    p.drawPath(paper);

    p.save();
    // Keeps the grid lines out of the paper's rounded corners, which they would otherwise cross.
    p.setClipPath(paper);
    p.setPen(QPen(QColor(0xC9E6F7), 1));
    // Both loops step from the origin in whole cells, so a line passes through each axis. The
    // added half centres the one-pixel pen on a pixel column when x is whole; without it the line
    // would blur over two.
    for (qreal x = Origin.x() - 2 * Cell; x < Paper.right(); x += Cell)
        p.drawLine(QPointF(x + 0.5, Paper.top()), QPointF(x + 0.5, Paper.bottom()));
    for (qreal y = Origin.y() + Cell; y > Paper.top(); y -= Cell)
        p.drawLine(QPointF(Paper.left(), y + 0.5), QPointF(Paper.right(), y + 0.5));
    p.restore();

    // Comes after the restore, since the clip would cut away the outer half of this line.
    p.setPen(QPen(QColor(0x2A7BC4), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(paper);
}

// `from` and `to` must differ, as their distance is a divisor. For an arrow to the right ending at
// (100, 50) the head has its tip at (105, 50) and its back corners at (93, 56) and (93, 44), so it
// reaches 5 past `to`.
void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF dir = (to - from) / QLineF(from, to).length();
    const QPointF side(-dir.y(), dir.x());
    QPolygonF head({to + dir * 5, to - dir * 7 + side * 6, to - dir * 7 - side * 6});
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPolygon(head);
}

// `at` is the left end of the text's baseline, not a corner of its box. The white stroke goes
// first and the fill covers its inner half, which leaves a halo of 1.5 pixels that keeps the
// letter readable over the grid.
void DrawLetter(QPainter& p, const QString& text, QPointF at, int pixelSize, const QColor& colour) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(pixelSize);
    QPainterPath path;
    path.addText(at, font, text);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void DrawNumber(QPainter& p, int number, const QRectF& box, const QColor& colour) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, QString::number(number));
}

// The ticks go first so that the arrows cover their middles. Both arrows start 14 pixels before
// the origin, which makes the axes cross there instead of meeting in a corner.
void DrawAxes(QPainter& p) {
    const QColor tick(0x5C6B80);
    constexpr int LastX = MenuGrid::LastX, LastY = MenuGrid::LastY;
    p.setPen(QPen(tick, 1.5, Qt::SolidLine, Qt::FlatCap));
    for (int k = 1; k <= LastX; ++k)
        p.drawLine(QPointF(Origin.x() + k * Cell, Origin.y() - 3),
                   QPointF(Origin.x() + k * Cell, Origin.y() + 3));
    for (int k = 1; k <= LastY; ++k)
        p.drawLine(QPointF(Origin.x() - 3, Origin.y() - k * Cell),
                   QPointF(Origin.x() + 3, Origin.y() - k * Cell));
    DrawArrow(p, {Origin.x() - 14, Origin.y()}, {Paper.right() - 14, Origin.y()}, AxisX);
    DrawArrow(p, {Origin.x(), Origin.y() + 14}, {Origin.x(), Paper.top() + 12}, AxisY);
    DrawLetter(p, "X", {Paper.right() - 22, Origin.y() + 21}, 17, AxisX);
    DrawLetter(p, "Y", {Origin.x() - 24, Paper.top() + 26}, 17, AxisY);

    // Each box is 16 wide and starts 8 left of its tick, so the centred number stands right below
    // it.
    for (int k = 1; k <= LastX; ++k)
        DrawNumber(p, k, QRectF(Origin.x() + k * Cell - 8, Origin.y() + 5, 16, 11),
                   AxisX.darker(130));
    // Here the boxes end 5 pixels left of the axis, clear of the ticks, which reach out 3.
    for (int k = 1; k <= LastY; ++k)
        DrawNumber(p, k, QRectF(Origin.x() - 21, Origin.y() - k * Cell - 6, 16, 11),
                   AxisY.darker(130));
    DrawNumber(p, 0, QRectF(Origin.x() - 17, Origin.y() + 5, 14, 11), tick);
}

// A coordinate point: a bright bead on a grid crossing.
void DrawDot(QPainter& p, QPointF at, const QColor& colour) {
    QPainterPath bead;
    bead.addEllipse(at, 5.5, 5.5);
    FillOutlined(p, bead, colour, Navy, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(at + QPointF(-1.8, -1.8), 1.8, 1.8);
}

QPointF Grid(QPoint cell) {
    return QPointF(MenuGrid::Crossing(cell));
}

void DrawPoints(QPainter& p) {
    // One point shows how it is found: straight down to its X on the axis.
    const QPointF marked = Grid(MenuGrid::Beads[0]);
    p.setPen(QPen(QColor(0x8E5BD6), 1.5, Qt::DashLine, Qt::FlatCap));
    // Drawn before the beads, so the first bead covers the line's upper end.
    p.drawLine(marked, QPointF(marked.x(), Origin.y()));
    // One colour for each bead, in the order of MenuGrid::Beads. Fewer beads than colours would
    // not compile, but more would, and leave the extra ones with invalid default colours.
    const std::array<QColor, MenuGrid::Beads.size()> colours = {QColor(0xA66BFF), QColor(0xFFB300),
                                                                QColor(0x35C46A), QColor(0xFF5A8A),
                                                                QColor(0x29B6F6), QColor(0x35C46A)};
    for (size_t k = 0; k < colours.size(); ++k)
        DrawDot(p, Grid(MenuGrid::Beads[k]), colours[k]);

    // Moved down by one pixel because the star reaches 12 up but only about 9.7 down; this way it
    // spans about 11 and 10.7 round its crossing.
    FillOutlined(p, ArtShapes::Star(Grid(MenuGrid::Star) + QPointF(0, 1), 12, 5.2, 5),
                 QColor(0xFFD21A), Navy, 1.5);
    // Half of the width of 19 is 9.5, so the heart is centred across its crossing, with 7 pixels
    // above it and 10 below.
    FillOutlined(p,
                 ArtShapes::Heart(QRectF(Grid(MenuGrid::Heart) - QPointF(9.5, 7), QSizeF(19, 17))),
                 QColor(0xF0324A), Navy, 1.5);
    FillOutlined(p, ArtShapes::Gear(Grid(MenuGrid::Gear), 9, 6.6, 7, 2.6), QColor(0xFF8F1F), Navy,
                 1.3);
}

void DrawPanel(QPainter& p) {
    const QPainterPath panel = Rounded(Panel, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 90, 40));
    // A faint shadow, moved to the lower right; the panel painted next hides all but its rim.
    p.drawPath(panel.translated(2, 3));
    p.setBrush(QColor(0xFFFDF4));
    p.drawPath(panel);
    p.setPen(QPen(QColor(0x6FB3E8), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(panel);
}

void DrawOutline(QPainter& p) {
    // Uniting the body with the badge removes the lines where one runs through the other. Half the
    // badge's height as radius makes its ends half circles.
    const QPainterPath outline = Rounded(Body, 34).united(Rounded(Badge, Badge.height() / 2));
    p.setPen(QPen(Navy, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline.simplified());
}

} // namespace

// The order of these calls is the stacking order: the paper would vanish under a later frame, and
// the outline waits until the fills it borders are done. The title goes on top of everything.
QImage Draw() {
    QImage canvas(Width, Height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFrame(p);
    DrawPaper(p);
    DrawAxes(p);
    DrawPoints(p);
    DrawPanel(p);
    DrawOutline(p);
    MenuTitle::Draw(p, MenuTitle::DrawnTitle());
    p.end();
    // Half-covered edge pixels take the outline's navy, so the cut edge shows no fringe.
    return HardEdges::KeyOutside(canvas, Navy, Outside);
}

} // namespace MenuBackground
