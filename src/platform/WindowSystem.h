// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Chooses the window system before the application object exists. The program needs X11: its
// windows are shaped, placed at fixed points of the screen and kept on top, which Wayland lets
// no client do. So a Wayland session runs it through XWayland (xcb) whatever QT_QPA_PLATFORM
// says, except for the two platforms it works on, xcb itself and offscreen (which the tests
// use). Answers the value of QT_QPA_PLATFORM it replaced, for the caller to say so once, or
// nothing when it replaced no value of the user's.
QByteArray ChooseWindowSystem();
