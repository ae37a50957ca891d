// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QWidget>

// Shows main at 100, 100 (300 x 80) with a line edit, and gives the edit the focus, as the
// application's main window has it when a balloon comes up; answers the edit, which main owns.
inline QLineEdit* ShowWithFocusedEdit(QWidget& main) {
    main.setGeometry(100, 100, 300, 80);
    auto* edit = new QLineEdit(&main);
    main.show();
    main.activateWindow();
    edit->setFocus();
    return edit;
}
