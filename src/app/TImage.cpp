// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TImage.h"

#include <QPainter>

// Keeps a picture and paints it, then lets a hook paint over it; with a null picture the hook is
// not called either.
TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& picture) {
    FPicture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, FPicture);
    if (OnPaintOver)
        OnPaintOver(painter);
}
