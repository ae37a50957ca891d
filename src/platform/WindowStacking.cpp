// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowStacking.h"

#include "platform/X11Window.h"

#include <QWidget>
#include <QWindow>

namespace {

#ifdef KV_HAVE_XCB

using x11::Atom;
using x11::RootOf;

// Answers false only without an X11 connection, so that the caller can fall back to raise. True
// means that the request was sent, not that the order has changed already. Both windows need a
// window handle, which StackDirectlyAbove checks first.
bool StackOnX11(QWidget* window, QWidget* below) {
    xcb_connection_t* c = x11::Connection();
    if (c == nullptr)
        return false;
    const xcb_window_t win = xcb_window_t(window->windowHandle()->winId());
    const xcb_window_t sibling = xcb_window_t(below->windowHandle()->winId());
    const xcb_window_t root = RootOf(c);
    if (x11::WindowManagerCheck(c) != 0) {
        // The manager has put our windows into frames of its own; it restacks them for us.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = win;
        message.type = Atom(c, "_NET_RESTACK_WINDOW");
        message.data.data32[0] = 2; // the request comes from a pager-like tool: honour it
        message.data.data32[1] = sibling;
        message.data.data32[2] = XCB_STACK_MODE_ABOVE;
        // Sent to the root with the substructure masks, because that is where a window manager
        // listens for requests from clients.
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        // The values must stand in the order of their mask bits, lowest first: sibling (32), then
        // stack mode (64).
        const uint32_t values[] = {sibling, XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c, win, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                             values);
    }
    xcb_flush(c);
    return true;
}

#endif

} // namespace

void StackDirectlyAbove(QWidget* window, QWidget* below) {
    if (!window || !window->isWindow() || !window->windowHandle())
        return;
    // A window cannot be its own sibling, so `below == window` is treated like a missing one.
    if (!below || !below->isVisible() || !below->windowHandle() || below == window) {
        window->raise();
        return;
    }
#ifdef KV_HAVE_XCB
    if (StackOnX11(window, below))
        return;
#endif
    window->raise();
}
