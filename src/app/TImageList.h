// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

class QPainter;

// A list of same-sized pictures with transparency masks (the alpha channel, 0 or 255), drawn
// by index. The main window's list holds the nine exercise pictures.
class TImageList {
public:
    TImageList(int width, int height) : FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }

    // Adds a picture, scaled to the list's size if it differs; answers its index.
    int Add(const QImage& picture);
    const QImage& Image(int index) const { return FImages.at(index); }
    // Draws picture index with its top-left corner at (x, y); transparent pixels leave the
    // canvas as it was. An index outside the list draws nothing.
    void Draw(QPainter& canvas, int x, int y, int index) const;

private:
    int FWidth;
    int FHeight;
    QVector<QImage> FImages;
};
