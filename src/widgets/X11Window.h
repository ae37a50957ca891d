#pragma once

// Small helpers for what Qt does not say about X11: atoms, the root window and the running
// window manager's name. Only for the widgets library's own files; everything here answers
// empty, or does nothing, when the program does not run on X11. GUI thread only.
#if __has_include(<xcb/xcb.h>)
#include <QByteArray>
#include <xcb/xcb.h>
#define KV_HAVE_XCB 1

namespace x11 {
// The connection of the running application, or null when it is not on X11.
xcb_connection_t* Connection();
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
xcb_window_t RootOf(xcb_connection_t* c);
// The window manager's check window on the root, 0 when none runs.
xcb_window_t WindowManagerCheck(xcb_connection_t* c);
// The running window manager's _NET_WM_NAME, empty when none runs or it names itself not.
QByteArray WindowManagerName(xcb_connection_t* c);
} // namespace x11
#endif
