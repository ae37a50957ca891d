// The reference of the program benchmarks: a Qt program that shows one plain window of the
// menu's size and does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(399, 300);
    window.show();
    return QApplication::exec();
}
