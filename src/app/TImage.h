// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// An image control: shows its picture unscaled from the top-left corner. The exercises draw
// on the picture and call update(); the menu loads its background into it.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    QImage& Picture() { return FPicture; }
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& picture);

    // Paints over the picture after it is shown: marks that tell the child something about
    // it, kept out of the picture itself, which stays what the exercise drew. Call update()
    // when what it paints changes.
    std::function<void(QPainter&)> OnPaintOver;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FPicture;
};
