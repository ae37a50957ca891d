// SPDX-License-Identifier: GPL-3.0-or-later
// The reference of the program benchmarks: a Qt program that shows one plain window of the
// menu's size and does nothing else. With "--label" the window shows one line of text, so that
// the font machinery, which any window with text needs, is set up as well.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool label = argc > 1 && QByteArray(argv[1]) == "--label";
    QWidget window;
    window.setWindowTitle(label ? QStringLiteral("Label") : QStringLiteral("Bare"));
    window.resize(399, 300);
    if (label)
        (new QLabel(QStringLiteral("Квадрель"), &window))->move(20, 20);
    window.show();
    return QApplication::exec();
}
