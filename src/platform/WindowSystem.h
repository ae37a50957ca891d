// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Chooses the window system before the application object exists. Under Wayland a client may
// neither place its own top-level windows nor keep them on top, and the assistant must stand at
// a fixed point of the screen, so a Wayland session runs the program through XWayland (xcb).
// A platform the user chose with QT_QPA_PLATFORM is kept.
void ChooseWindowSystem();
