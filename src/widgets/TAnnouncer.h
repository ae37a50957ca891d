// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Says a short line through the screen reader, wherever the focus is: what happens to a part
// that is not focused (a picture chosen or put with the mouse, a balloon shown without the
// activation, a menu opened with the mouse) would otherwise go unheard. A hidden part of the
// window that the program's accessibility factory gives the role of a notification: its name
// becomes the line and it reports itself shown, which a screen reader speaks as it speaks any
// notification. Costs nothing while no screen reader listens. GUI thread only.
class TAnnouncer : public QWidget {
    Q_OBJECT
public:
    // Says the line through the announcer of the widget's window, made on first use.
    static void Say(QWidget* near, const QString& line);

private:
    explicit TAnnouncer(QWidget* window);
};
