// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Fonts.h"
#include "app/TfConfig.h"
#include "app/TfMain.h"
#include "platform/WindowSystem.h"

#include <QApplication>

int main(int argc, char** argv) {
    ChooseWindowSystem();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Квадрель"));
    InstallFontSubstitutions();

    TfMain mainWindow;
    // The menu goes on screen first: nothing else with text is made before it (see
    // TfMain::setVisible).
    mainWindow.show();
    mainWindow.SetConfig(new TfConfig(&mainWindow));
    return QApplication::exec();
}
