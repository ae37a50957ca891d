/*
 * Puts one top-level window directly above another in the stacking order, as far as the platform
 * allows. StackDirectlyAbove checks both windows and on X11 passes them to StackOnX11, which asks
 * the window manager to restack them or, when none announces itself, tells the X server directly.
 * If the lower window cannot serve as a neighbour, or that path is not available, the window is
 * raised to the top instead. No outcome is reported to the caller.
 */
#include "widgets/WindowStacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#define KV_HAVE_XCB 1
#endif

namespace {

#ifdef KV_HAVE_XCB

// Waits for the server's answer, and creates the atom if it does not exist yet. A failed request
// gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// A window manager announces itself on the root window.
bool HasWindowManager(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // The property holds one 32-bit window id, so four bytes mean it is set; an absent one has
    // length 0.
    const bool found = reply && xcb_get_property_value_length(reply) >= 4;
    free(reply);
    return found;
}

// Both windows must already have a windowHandle(). True means the request was sent, not that it
// was carried out.
bool StackOnX11(QWidget* window, QWidget* below) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t win = xcb_window_t(window->windowHandle()->winId());
    const xcb_window_t sibling = xcb_window_t(below->windowHandle()->winId());
    const xcb_window_t root = RootOf(c);
    if (HasWindowManager(c, root)) {
        // The manager has put our windows into frames of its own; it restacks them for us.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = win;
        message.type = Atom(c, "_NET_RESTACK_WINDOW");
        message.data.data32[0] = 2; // the request comes from a pager-like tool: honour it
        message.data.data32[1] = sibling;
        message.data.data32[2] = XCB_STACK_MODE_ABOVE;
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        // The values have to stand in the order of the mask bits: sibling first, then stack mode.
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
    if (!below || !below->isVisible() || !below->windowHandle() || below == window) {
        window->raise();
        return;
    }
#ifdef KV_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb") && StackOnX11(window, below))
        return;
#endif
    window->raise();
}
