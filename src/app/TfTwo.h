#pragma once

#include <QWidget>

// Placeholder of the exercise window "Расставь картинки" until the exercise lands.
class TfTwo : public QWidget {
    Q_OBJECT
public:
    explicit TfTwo(QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
};
