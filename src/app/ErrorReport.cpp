#include "app/ErrorReport.h"

#include "widgets/TModalScope.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& Reporter() {
    static std::function<void(const QString&)> reporter;
    return reporter;
}
} // namespace

QString ApplicationTitle() {
    return QCoreApplication::applicationName();
}

QString ErrorReportText(const QString& message) {
    QString text = message.trimmed();
    if (!text.isEmpty() && !text.endsWith('.') && !text.endsWith('!') && !text.endsWith('?'))
        text += '.';
    return text;
}

void ShowErrorMessage(const QString& message, QWidget* owner) {
    const QString text = ErrorReportText(message);
    if (Reporter()) {
        Reporter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, owner);
    ExecModal(box);
}

void ShowException(const std::exception& error, QWidget* owner) {
    ShowErrorMessage(QString::fromUtf8(error.what()), owner);
}

void SetErrorReporterForTesting(std::function<void(const QString&)> reporter) {
    Reporter() = std::move(reporter);
}
