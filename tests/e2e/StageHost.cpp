// SPDX-License-Identifier: GPL-3.0-or-later
// A stage showing the frog at rest next to a window whose line edit has the focus, for the
// end-to-end tests of the stage. It writes what the stage and the line edit go through to a
// file: clicks on the stage with whether the line edit still had the focus, drags, and the
// line edit's text. With "modal" as a third argument, the window also has a button and a message
// box of the game's kind opens over it at once; the log then tells the button's clicks, the
// box's place, the window manager's closes of the window beneath and the box's end. "bulb" shows
// the hint bulb, which disables itself when clicked; "notontop" turns AlwaysOnTop off. The log
// tells the application's activation changes.
#include "playback/TAssistantDirector.h"
#include "stage/TAssistantStage.h"
#include "stage/THintBulb.h"
#include "widgets/TModalScope.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class TLog {
public:
    explicit TLog(QString path) : FPath(std::move(path)) {}
    void Write(const QString& line) const {
        QFile file(FPath);
        if (file.open(QIODevice::Append))
            file.write((line + "\n").toUtf8());
    }

private:
    QString FPath;
};

// Logs the closes the user asks for of one window ("closerequest"), whether or not the window
// then goes.
class TCloseLog : public QObject {
public:
    TCloseLog(const TLog& log, QWidget* window) : FLog(log), FWindow(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWindow && event->type() == QEvent::Close && event->spontaneous())
            FLog.Write("closerequest");
        return false;
    }

private:
    const TLog& FLog;
    QWidget* FWindow;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const TLog log(QString::fromLocal8Bit(argv[1]));

    QWidget host;
    host.setWindowTitle("stagehost");
    host.setGeometry(600, 100, 300, 80);
    auto* edit = new QLineEdit(&host);
    (new QVBoxLayout(&host))->addWidget(edit);
    QObject::connect(edit, &QLineEdit::textChanged,
                     [&](const QString& text) { log.Write("text " + text); });
    QList<QByteArray> options;
    for (int i = 3; i < argc; ++i)
        options << QByteArray(argv[i]);
    const bool modal = options.contains("modal");
    if (modal) {
        auto* button = new QPushButton("exercise", &host);
        host.layout()->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [&] { log.Write("hostclick"); });
        host.resize(300, 120);
    }
    host.show();
    host.activateWindow();
    edit->setFocus();

    TAssistantDirector director;
    director.SetAutoIdle(false);
    TAssistantStage stage(&director);
    stage.setWindowTitle("stage");
    director.Engine()->OnFrame = [&](TAssistantEngine*) { stage.UpdateStageRegion(); };
    stage.OnClick = [&](TAssistantStage*) {
        log.Write(QStringLiteral("click focus=%1").arg(edit->hasFocus() && host.isActiveWindow()));
    };
    stage.OnDragStart = [&](TAssistantStage*) { log.Write("dragstart"); };
    stage.OnDragStop = [&](TAssistantStage* s) {
        log.Write(QStringLiteral("dragstop %1 %2").arg(s->x()).arg(s->y()));
    };
    if (options.contains("bulb")) {
        stage.Bulb()->SetOnClick([&](THintBulb* bulb) {
            log.Write("bulbclick");
            bulb->setEnabled(false);
        });
        stage.Bulb()->SetShown(true);
    }
    stage.SetAlwaysOnTop(!options.contains("notontop"));
    QObject::connect(&app, &QGuiApplication::applicationStateChanged,
                     [&](Qt::ApplicationState state) {
                         log.Write(QStringLiteral("active %1").arg(state == Qt::ApplicationActive));
                     });
    director.Actor()->SetLibraryName(QString::fromLocal8Bit(argv[2]));
    stage.setGeometry(100, 150, director.Actor()->ActorWidth(), director.Actor()->ActorHeight());
    director.SetActive(true);
    stage.SetShown(true);
    director.PlayCategory(TAssistantDirector::RestCategory);

    if (modal) {
        QTimer::singleShot(500, [&] {
            QPushButton* button = host.findChild<QPushButton*>();
            const QPoint centre = button->mapToGlobal(button->rect().center());
            log.Write(QStringLiteral("button %1 %2").arg(centre.x()).arg(centre.y()));
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"),
                            QStringLiteral("Заполни все поля целыми числами - координатами."),
                            QMessageBox::Ok, &host);
            // Away from the button, so that a click on the button lands on the window beneath.
            box.move(300, 450);
            // Installed inside the box's loop, after the modal guard, so it sees the close first.
            TCloseLog closeLog(log, &host);
            QTimer::singleShot(0, [&] { app.installEventFilter(&closeLog); });
            const int answer = ExecModal(box);
            app.removeEventFilter(&closeLog);
            log.Write(QStringLiteral("boxclosed %1").arg(answer == QMessageBox::Ok));
        });
    }
    const int result = app.exec();
    director.Shutdown();
    director.wait();
    return result;
}
