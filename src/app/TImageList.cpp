// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TImageList.h"

#include <QPainter>

int TImageList::Add(const QImage& picture) {
    // A picture that could not be had still takes its place, drawn as nothing.
    if (picture.isNull()) {
        QImage blank(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        FImages.push_back(blank);
        return Count() - 1;
    }
    QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Fast scaling picks existing pixels instead of mixing neighbours, so a mask of 0 and 255
    // gains no half-transparent edges.
    if (image.width() != FWidth || image.height() != FHeight)
        image = image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    FImages.push_back(image);
    return Count() - 1;
}

void TImageList::Draw(QPainter& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count())
        return;
    canvas.drawImage(x, y, FImages.at(index));
}
