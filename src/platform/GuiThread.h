// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Qt widgets may be touched only on the GUI thread; worker threads hand their changes over
// through these.

// True on the thread that runs the application object's event loop.
bool IsGuiThread();

// Queues fn to run on the GUI thread's event loop and returns at once, whatever the calling
// thread. Nothing runs if the application object is gone.
void PostToGuiThread(std::function<void()> fn);
