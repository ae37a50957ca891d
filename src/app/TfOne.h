#pragma once

#include <QWidget>

// Placeholder of the exercise window "Поставь координаты" until the exercise lands.
class TfOne : public QWidget {
    Q_OBJECT
public:
    explicit TfOne(QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
};
