// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Puts the top-level window `window` directly above the top-level window `below` in the window
// system's stacking order, or at the top of its band (raise) when `below` is null or not shown.
// Qt itself can only raise and lower top-level windows; on X11 this asks the window manager
// (or, without one, the server) for the exact place. GUI thread only.
void StackDirectlyAbove(QWidget* window, QWidget* below);
