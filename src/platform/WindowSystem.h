// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

// Chooses the window system before the application object exists. The program needs X11: its
// windows are shaped, placed at fixed points of the screen and kept on top, which Wayland lets
// no client do. So a Wayland session runs it through XWayland (xcb) whatever QT_QPA_PLATFORM
// says, except for the two platforms it works on, xcb itself and offscreen (which the tests
// use). Answers the value of QT_QPA_PLATFORM it replaced, or nothing when it replaced no value
// of the user's; with a program's name it also says so on standard error, once.
QByteArray ChooseWindowSystem(const QString& program = {});

// What a window that stands at a point of its own (the frog's stage, its balloon) adds to its
// flags. Through XWayland the compositor's window manager places the windows it manages itself
// and keeps none on top (Weston puts a tool window where it likes, ignores its moves and draws a
// shadow around it), so there such a window bypasses the window manager; elsewhere nothing,
// and the window manager keeps it on top as asked.
Qt::WindowFlags SelfPlacedWindowFlags();
