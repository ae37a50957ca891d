// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

// The accessible interface of the game's own windows and of the few parts Qt would leave
// unnamed or wrongly placed: the menu and the exercises are frames (Qt makes a plain top-level
// widget a filler), so is the frog's window; a bevel is a separator; an announcer is a
// notification, which a screen reader speaks as it reports itself shown; the balloon's client
// panel carries the balloon's name. Roles never change: a screen reader keeps the role it
// first read. Made by Qt's accessibility cache through the factory that Install adds. GUI
// thread only.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(QWidget* widget, QAccessible::Role role = QAccessible::Client);

    QString text(QAccessible::Text kind) const override;

    // Adds the factory once; windows call it as they are made, before a screen reader can
    // have asked for them. It costs no call to the accessibility bus.
    static void Install();
    // Answers the interface for one of the widgets above, and null for any other object.
    static QAccessibleInterface* Factory(const QString& key, QObject* object);
};
