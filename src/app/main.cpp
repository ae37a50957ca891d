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
    fMain = &mainWindow;
    fConfig = new TfConfig(&mainWindow);
    QObject::connect(fConfig, &TfConfig::LevelChosen, &mainWindow,
                     [&mainWindow](int level) { mainWindow.Level = level; });
    mainWindow.show();
    const int result = QApplication::exec();
    fConfig = nullptr;
    return result;
}
