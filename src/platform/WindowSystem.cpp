// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QByteArray>
#include <QtGlobal>

void ChooseWindowSystem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}
