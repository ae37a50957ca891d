// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TFrogPose.h"

class QPainter;

// Draws the frog of one pose with vector shapes, in 128 × 128 frame units, onto a painter
// that the caller has scaled for supersampling. Decorations (stars, the fly, "Z"s) are drawn
// by TPropPainter on top. Used on one thread at a time; it holds no state between frames.
class TFrogPainter {
public:
    static void Paint(QPainter& painter, const TFrogPose& pose);

private:
    explicit TFrogPainter(QPainter& painter, const TFrogPose& pose);

    void PaintBody();
    void PaintBackLegs();
    void PaintFrontFeet();
    void PaintBelly();
    void PaintEye(qreal centreX, bool left);
    void PaintBrow(qreal centreX, bool left);
    void PaintMouth();
    void PaintCheeks();
    void PaintTongue();
    void PaintArm(bool left);
    void PaintHeld();
    void PaintBook(bool open);
    void PaintPencilAndPad();
    QPointF PencilTip() const;

    QPainter& FPainter;
    const TFrogPose& FPose;
    // How far the face slides sideways for the pose's turn.
    qreal FFaceShift;
};
