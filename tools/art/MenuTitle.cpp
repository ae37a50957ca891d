// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuTitle.h"

#include "ArtShapes.h"
#include "progress/MenuGrid.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <array>

namespace MenuTitle {
namespace {

// Paints the title badge in two layers: Draw fills a round-ended plate with a vertical gradient,
// then DrawLetters sets the name on it. Inside returns the same plate drawn in by half the
// outline. Both start from Plate and the one Badge rectangle, so the picture and the area to paint
// over stay matched.
const QColor Navy(0x1B3A78);
const QRectF Badge(MenuGrid::Badge);
constexpr qreal EdgeWidth = 2.5;

QPainterPath Plate(const QRectF& box) {
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void DrawLetters(QPainter& p, const QString& title) {
    // Each letter in its own colour, like a child's set of wooden letters.
    const std::array<QColor, 8> colours = {QColor(0xE53935), QColor(0x1E88E5), QColor(0x2EAA4A),
                                           QColor(0xFF7F11), QColor(0x8E44D8), QColor(0xE8307A),
                                           QColor(0x00A3B4), QColor(0xE53935)};
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(38);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(title);
    // Text is placed by its baseline, so half a capital's height below the centre puts the
    // capitals in the middle.
    const qreal baseline = Badge.center().y() + (metrics.capHeight()) / 2;
    qreal x = Badge.center().x() - width / 2;
    for (int i = 0; i < title.size(); ++i) {
        QPainterPath letter;
        letter.addText(QPointF(x, baseline), font, title.mid(i, 1));
        const qreal lift = (i % 2 == 0) ? -1.5 : 1.5;
        letter.translate(0, lift);
        // Three passes over one path, widest first: half of each stroke falls outside the letter,
        // which leaves a 1.2 white rim and 1.3 of navy beyond it.
        p.setPen(QPen(Navy, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(letter);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(letter);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i % colours.size()]);
        p.drawPath(letter);
        // The difference of two prefix widths includes kerning, so the steps add up to the width
        // used for centring.
        x +=
            metrics.horizontalAdvance(title.left(i + 1)) - metrics.horizontalAdvance(title.left(i));
    }
}

} // namespace

void Draw(QPainter& p, const QString& title) {
    QLinearGradient sun(0, Badge.top(), 0, Badge.bottom());
    sun.setColorAt(0, QColor(0xFFF07A));
    sun.setColorAt(1, QColor(0xFFC21A));
    ArtShapes::FillOutlined(p, Plate(Badge), sun, Navy, EdgeWidth);
    DrawLetters(p, title);
}

QPainterPath Inside() {
    // The corner radius is half the height and so shrinks by the same 1.25, keeping the ends
    // concentric with the plate's.
    const qreal inset = EdgeWidth / 2;
    return Plate(Badge.adjusted(inset, inset, -inset, -inset));
}

} // namespace MenuTitle
