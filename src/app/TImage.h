#pragma once

#include <QImage>
#include <QWidget>

// An image control: shows its picture unscaled from the top-left corner. The exercises draw
// on the picture and call update(); the menu loads its background into it.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    QImage& Picture() { return FPicture; }
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FPicture;
};
