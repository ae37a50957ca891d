// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QList>
#include <QtGlobal>

namespace {

// A value may name options after a colon ("xcb:..."), or several platforms to try in turn
// ("wayland;xcb"), which is left to Qt only when it starts with one that works.
bool WorksOn(const QByteArray& platform) {
    const QByteArray name = platform.split(';').first().split(':').first().trimmed();
    return name == "xcb" || name == "offscreen";
}

} // namespace

QByteArray ChooseWindowSystem() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QByteArray preset = qgetenv("QT_QPA_PLATFORM");
    if (!preset.isEmpty() && WorksOn(preset))
        return {};
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    return preset;
}
