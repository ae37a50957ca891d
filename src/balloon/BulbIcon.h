#pragma once

#include <QImage>

// The bulb icon of the tips balloon, 32 x 32 in ARGB32, drawn by our own code the first time
// it is asked for. GUI thread (it paints with QPainter).
QImage BulbIcon();
