// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playback/WaitResults.h"

#include <cstdint>

class QThread;
class TEvent;

// Waits for an object while the calling thread's event loop keeps running, so that the
// thread's windows go on painting and its timers, queued calls and events sent from other
// threads keep being handled. User input (mouse, keys, wheel, context menus, shortcuts, touch,
// tablets) that arrives for the thread's windows meanwhile is dropped, not kept for later.
// Nothing polls: the object's signal, the time-out or a quit request ends a nested event loop.
//
// Answers WAIT_OBJECT_0 (0) when the object is signalled, WAIT_TIMEOUT (258) when timeout
// milliseconds pass first (INFINITE: no limit), WAIT_QUIT (1) when a quit request for the
// thread ends the wait first, and WAIT_FAILED when there is no object to wait for. An object
// that is signalled already is answered at once, without handling any event. The quit request
// itself is left to Qt, so the application still quits once control is back in its own loop.
//
// Called on the main thread by the director, the assistant and the balloon; it works on any
// thread, and without an application object it is a plain wait.
uint32_t WaitWithMessages(TEvent& handle, uint32_t timeout);

// A thread as the object to wait for: it is signalled once the thread has finished. The
// calling thread's own QThread never is while it waits, which makes this a pause that keeps
// the windows alive.
uint32_t WaitWithMessages(QThread* thread, uint32_t timeout);
