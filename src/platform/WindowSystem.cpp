// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QList>
#include <QtGlobal>
#include <cstdio>

namespace {

// A value may name options after a colon ("xcb:..."), or several platforms to try in turn
// ("wayland;xcb"), which is left to Qt only when it starts with one that works.
bool WorksOn(const QByteArray& platform) {
    const QByteArray name = platform.split(';').first().split(':').first().trimmed();
    return name == "xcb" || name == "offscreen";
}

} // namespace

Qt::WindowFlags SelfPlacedWindowFlags() {
    const bool throughXWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                                 qgetenv("QT_QPA_PLATFORM").startsWith("xcb");
    return throughXWayland ? Qt::X11BypassWindowManagerHint : Qt::WindowFlags();
}

QByteArray ChooseWindowSystem(const QString& program) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QByteArray preset = qgetenv("QT_QPA_PLATFORM");
    if (!preset.isEmpty() && WorksOn(preset))
        return {};
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    if (!preset.isEmpty() && !program.isEmpty())
        std::fprintf(stderr, "%s: QT_QPA_PLATFORM=%s is not used: it runs through XWayland\n",
                     program.toUtf8().constData(), preset.constData());
    return preset;
}
