// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorReport.h"

#include "platform/WindowDecorations.h"
#include "widgets/TModalScope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

namespace {
// A message box's title bar gets a close box only, as the exercises' do: a child who
// minimised the report would be left with a game that waits for a window no longer to be seen.
// The hints must be set on each showing, before the window is mapped.
class TCloseBoxOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            AskForCloseBoxOnly(static_cast<QWidget*>(watched));
        return false;
    }
};
} // namespace

// Not Qt's application display name: the X11 platform would append that to the title of every
// window, and the windows' titles are exactly their captions.
QString ApplicationTitle() {
    return QCoreApplication::translate("ApplicationTitle", "Квадрель");
}

QString ErrorReportText(const QString& message) {
    QString text = message.trimmed();
    // Works on the trimmed text: "No file " becomes "No file.", "Stop!" keeps its mark and an
    // empty text stays empty.
    if (!text.isEmpty() && !text.endsWith('.') && !text.endsWith('!') && !text.endsWith('?'))
        text += '.';
    return text;
}

void ShowErrorMessage(const QString& message, QWidget* owner) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(message),
                    QMessageBox::Ok, owner);
    TCloseBoxOnly closeBoxOnly;
    box.installEventFilter(&closeBoxOnly);
    ExecModal(box);
}

TErrorReport StandardErrorReport() {
    return [](const QString& message) { ShowErrorMessage(message); };
}
