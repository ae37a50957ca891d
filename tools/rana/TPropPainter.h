// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TFrogPose.h"

class QPainter;

// Draws the things around the frog (stars, hearts, notes, sparkles, puffs, the fly, "Z"s,
// question and exclamation marks, speed lines) in frame units, each edged like the frog so
// it belongs to the same picture. Stateless.
class TPropPainter {
public:
    static void Paint(QPainter& painter, const TFrogProp& prop);

private:
    static void Star(QPainter& painter, const TFrogProp& prop);
    static void Heart(QPainter& painter, const TFrogProp& prop);
    static void Note(QPainter& painter, const TFrogProp& prop);
    static void Sparkle(QPainter& painter, const TFrogProp& prop);
    static void Puff(QPainter& painter, const TFrogProp& prop);
    static void Fly(QPainter& painter, const TFrogProp& prop);
    static void LetterZ(QPainter& painter, const TFrogProp& prop);
    static void Question(QPainter& painter, const TFrogProp& prop);
    static void Exclaim(QPainter& painter, const TFrogProp& prop);
    static void Speed(QPainter& painter, const TFrogProp& prop);
};
