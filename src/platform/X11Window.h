// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers for what Qt does not say about X11: atoms, the root window, a window's
// property and the running window manager's name. Connection() is the application's (null when
// the program does not run on X11, GUI thread only); the others work on any connection given.
#if __has_include(<xcb/xcb.h>)
#include <QByteArray>
#include <xcb/xcb.h>
#define KV_HAVE_XCB 1

namespace x11 {
// The connection of the running application, or null when it is not on X11.
xcb_connection_t* Connection();
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
xcb_window_t RootOf(xcb_connection_t* c);
// The window's property of that type (at most 1 KB of it), empty when it has none.
QByteArray Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
// The window manager's check window on the root, 0 when none runs.
xcb_window_t WindowManagerCheck(xcb_connection_t* c);
// The running window manager's _NET_WM_NAME, empty when none runs or it names itself not.
QByteArray WindowManagerName(xcb_connection_t* c);
} // namespace x11
#endif
