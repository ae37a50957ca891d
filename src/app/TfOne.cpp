#include "app/TfOne.h"

#include "app/TfMain.h"

#include <QCloseEvent>

TfOne::TfOne(QWidget* owner) : QWidget(owner, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Поставь координаты"));
    resize(378, 304);
}

void TfOne::closeEvent(QCloseEvent* event) {
    event->accept();
    if (fMain != nullptr)
        fMain->ExerciseClosed();
    deleteLater();
}
