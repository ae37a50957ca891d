#include "app/TfTwo.h"

#include "app/TfMain.h"

#include <QCloseEvent>

TfTwo::TfTwo(QWidget* owner) : QWidget(owner, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Расставь картинки"));
    resize(378, 304);
}

void TfTwo::closeEvent(QCloseEvent* event) {
    event->accept();
    if (fMain != nullptr)
        fMain->ExerciseClosed();
    deleteLater();
}
