// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorReport.h"

#include "widgets/TModalScope.h"

#include <QCoreApplication>
#include <QMessageBox>

// Not Qt's application display name: the X11 platform would append that to the title of every
// window, and the windows' titles are exactly their captions.
QString ApplicationTitle() {
    return QCoreApplication::translate("ApplicationTitle", "Квадрель");
}

QString ErrorReportText(const QString& message) {
    QString text = message.trimmed();
    if (!text.isEmpty() && !text.endsWith('.') && !text.endsWith('!') && !text.endsWith('?'))
        text += '.';
    return text;
}

void ShowErrorMessage(const QString& message, QWidget* owner) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(message),
                    QMessageBox::Ok, owner);
    ExecModal(box);
}

TErrorReport StandardErrorReport() {
    return [](const QString& message) { ShowErrorMessage(message); };
}
