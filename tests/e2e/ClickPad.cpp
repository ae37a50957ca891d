// SPDX-License-Identifier: GPL-3.0-or-later
// A plain window that covers the screen in one colour and writes every mouse press it gets to
// a file: what lies beneath the program's shaped windows in the end-to-end tests.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {
class TClickPad : public QWidget {
public:
    explicit TClickPad(const QString& log) : FLog(log) {
        setWindowTitle("clickpad");
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x2E, 0x86, 0xC1));
        setPalette(p);
        setAutoFillBackground(true);
        setGeometry(QApplication::primaryScreen()->geometry());
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QFile file(FLog);
        if (!file.open(QIODevice::Append))
            return;
        const QPoint p = event->globalPosition().toPoint();
        file.write(QStringLiteral("press %1 %2\n").arg(p.x()).arg(p.y()).toUtf8());
    }

private:
    QString FLog;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TClickPad pad(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/dev/null"));
    // "window": an ordinary framed window of 500 x 400 at (50, 100) instead of a frameless one
    // over the whole screen, which a window manager may take for a full-screen window.
    if (argc > 2 && QByteArray(argv[2]) == "window") {
        pad.setWindowFlags(Qt::Window);
        pad.setGeometry(50, 100, 500, 400);
    }
    pad.show();
    return app.exec();
}
