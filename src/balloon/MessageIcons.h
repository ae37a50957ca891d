// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"

#include <QImage>

// The icons of the four stock message types, 32 x 32 in ARGB32, drawn by our own code so that
// the balloon looks the same on every desktop. Each type differs in its outline and its sign,
// not only in colour: information is an "i" in a round disc, a question a "?" in a round disc,
// a warning a "!" in a triangle, an error a cross in an octagon. mtCustom has no stock icon (a
// null image). GUI thread (they are painted with QPainter the first time they are asked for).
QImage StockMessageIcon(TMsgDlgType type);
