// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/X11Window.h"

#ifdef KV_HAVE_XCB
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

namespace x11 {

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Waits for the server's reply on every call, and creates the atom if the name has none yet (the 0
// is only_if_exists). A failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Reads the first screen of the setup data that came with the connection, so it needs no round
// trip.
xcb_window_t RootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_window_t WindowManagerCheck(xcb_connection_t* c) {
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, RootOf(c), check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t window = 0;
    // A property that is missing or of another type comes back with length 0, which leaves the
    // answer at 0.
    if (reply && xcb_get_property_value_length(reply) >= 4)
        window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    free(reply);
    return window;
}

QByteArray Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                    xcb_atom_t type) {
    // The length counts 4-byte units, so 256 means 1024 bytes. QByteArray copies them, so the
    // reply can be freed before the return.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 256), nullptr);
    QByteArray value;
    if (reply)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

// The name stands on the check window, not on the root. Finding it costs five round trips: three
// atoms and two properties.
QByteArray WindowManagerName(xcb_connection_t* c) {
    const xcb_window_t check = WindowManagerCheck(c);
    if (check == 0)
        return {};
    return Property(c, check, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
}

} // namespace x11
#endif
