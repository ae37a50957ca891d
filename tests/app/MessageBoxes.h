// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Presses OK on every message box that comes up while it lives, keeping what each
// showed, so a test can go through code that tells the child something in a modal box. The
// boxes are answered from inside their own loops.
class TMessageBoxAnswerer {
public:
    struct TShown {
        QString Title;
        QString Text;
        QMessageBox::Icon Icon;
    };

    TMessageBoxAnswerer() {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box == nullptr || !box->isVisible() || box->button(QMessageBox::Ok) == nullptr)
                    continue;
                FShown.push_back({box->windowTitle(), box->text(), box->icon()});
                box->button(QMessageBox::Ok)->click();
            }
        });
        FTimer.start(5);
    }

    const QList<TShown>& Shown() const { return FShown; }

private:
    QTimer FTimer;
    QList<TShown> FShown;
};
