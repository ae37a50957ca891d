// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from the harness: Xlib's macros (None, Status, Bool) clash with Qt's names.
#include "E2eKeymap.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <vector>

namespace e2e {

bool AddCyrillicKeys(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr)
        return false;
    int first = 0;
    int last = 0;
    XDisplayKeycodes(x, &first, &last);
    int perKey = 0;
    KeySym* map = XGetKeyboardMapping(x, first, last - first + 1, &perKey);
    // Keys with no symbol or only a multimedia one (XF86...), which no test presses.
    std::vector<int> spare;
    for (int code = first + 1; code <= last; ++code) {
        bool free = true;
        for (int i = 0; i < perKey && free; ++i) {
            const KeySym sym = map[(code - first) * perKey + i];
            free = sym == NoSymbol || (sym >> 16) == 0x1008;
        }
        if (free)
            spare.push_back(code);
    }
    XFree(map);
    // The lower and upper case letters: ё, then ю to ъ, whose capitals lie 0x20 higher.
    std::vector<std::pair<KeySym, KeySym>> letters{{XK_Cyrillic_io, XK_Cyrillic_IO}};
    for (KeySym lower = XK_Cyrillic_yu; lower <= XK_Cyrillic_hardsign; ++lower)
        letters.emplace_back(lower, lower + 0x20);
    if (spare.size() < letters.size()) {
        XCloseDisplay(x);
        return false;
    }
    for (size_t i = 0; i < letters.size(); ++i) {
        KeySym pair[2] = {letters[i].first, letters[i].second};
        XChangeKeyboardMapping(x, spare[i], 2, pair, 1);
    }
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

} // namespace e2e
