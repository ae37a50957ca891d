// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowDecorations.h"

#include "platform/X11Window.h"

#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <vector>

// Replaces two properties on the native window, the Motif hints and the list of EWMH window types,
// and then flushes both requests to the server. It returns without changing anything when there is
// no X11 connection or the widget has no window handle yet.
void AskForCloseBoxOnly(QWidget* window) {
#ifdef KV_HAVE_XCB
    xcb_connection_t* c = x11::Connection();
    if (c == nullptr || window == nullptr || window->windowHandle() == nullptr)
        return;
    const xcb_window_t win = xcb_window_t(window->windowHandle()->winId());

    // The Motif hints' first three fields: which fields count, the functions, the decorations.
    constexpr uint32_t UseFunctions = 1, UseDecorations = 2;
    constexpr uint32_t FunctionMove = 4, FunctionClose = 32;
    constexpr uint32_t DecorBorder = 2, DecorTitle = 8, DecorMenu = 16;
    // Comes to 3, 36 and 26. The last two fields stay 0 and are ignored, because the first field
    // does not flag them.
    const uint32_t motif[5] = {UseFunctions | UseDecorations, FunctionMove | FunctionClose,
                               DecorBorder | DecorTitle | DecorMenu, 0, 0};
    const xcb_atom_t motifAtom = x11::Atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, motifAtom, motifAtom, 32, 5, motif);

    std::vector<xcb_atom_t> types;
    if (x11::WindowManagerName(c) == "Openbox")
        types.push_back(x11::Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"));
    types.push_back(x11::Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG"));
    // The list is read in order of preference, so the order of the push_back calls matters.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, x11::Atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, uint32_t(types.size()), types.data());
    xcb_flush(c);
#else
    (void)window;
#endif
}
