// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Asks the window manager to give the top-level window `window` a title bar with a close box
// and nothing else: no iconify (a child's minimised window leaves a bare screen with no way
// back) and no maximise (the window has a fixed size). On X11 this says so in the Motif hints
// (move and close only; border, title and window menu) and in the EWMH window type. Openbox
// keeps the iconify button of every dialog whatever the Motif hints say, and drops it only for
// the toolbar type, which it still frames, focuses and moves like a dialog; so under Openbox
// the window says it is a toolbar first and a dialog second. Call it from the window's
// showEvent, before the window is mapped, on every showing. Does nothing elsewhere than on X11.
// GUI thread only.
void AskForCloseBoxOnly(QWidget* window);
