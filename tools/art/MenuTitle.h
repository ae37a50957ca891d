// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainterPath>
#include <QString>

class QPainter;

// The title badge at the top of the menu's picture: a sunny plate with the game's name in
// coloured letters. The art tool draws it into bg.dat with the Russian name; the game draws the
// name of another language over it, inside the badge's outline only.
namespace MenuTitle {

// The name bg.dat is drawn with; another is written over it by the game.
inline QString DrawnTitle() {
    return QString::fromUtf8("Квадрель");
}

void Draw(QPainter& painter, const QString& title);
// The badge within its outline: what the game paints over when it writes another name.
QPainterPath Inside();

} // namespace MenuTitle
