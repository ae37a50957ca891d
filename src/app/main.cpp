// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Fonts.h"
#include "app/TUserSettings.h"
#include "app/TfConfig.h"
#include "app/TfMain.h"
#include "l10n/Language.h"
#include "l10n/TTranslations.h"
#include "platform/CommandLine.h"
#include "platform/WindowSystem.h"

#include <QApplication>

namespace {

const TProgramUsage Usage{
    QStringLiteral("kvadrel"),
    QStringLiteral("usage: kvadrel [--help] [--version]\n"
                   "Квадрель: a game about the coordinate grid for children.\n"
                   "  --help     show this help and exit\n"
                   "  --version  show the version and exit")};

} // namespace

int main(int argc, char** argv) {
    // Answered before the application object, which needs a display.
    QStringList operands;
    if (const std::optional<int> status =
            ReadOperands(CommandLineArguments(argc, argv), Usage, 0, operands))
        return *status;
    ChooseWindowSystem(Usage.Program);
    QApplication application(argc, argv);
    // The window class (WM_CLASS) and the settings' folder are ASCII; what people read is
    // ApplicationTitle(). The desktop entry's name lets a desktop match the windows to it.
    QApplication::setApplicationName(QStringLiteral("kvadrel"));
    QApplication::setDesktopFileName(QStringLiteral("ru.kvadrel.Kvadrel"));
    InstallFontSubstitutions();
    // Before any window: a text is translated as it is made.
    TTranslations::Use(StartLanguage(TUserSettings().ReadText(QLatin1String(LanguageKey))));

    TfMain mainWindow;
    // The menu goes on screen first: nothing else with text is made before it (see
    // TfMain::setVisible).
    mainWindow.show();
    mainWindow.SetConfig(new TfConfig(&mainWindow));
    return QApplication::exec();
}
