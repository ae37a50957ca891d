// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace e2e {

// Binds the Russian letters, lower and upper case, to spare keys of the display's keymap.
// Otherwise xdotool binds a letter it cannot find to a spare key just for its press and takes it
// back at once: a program that reads the press later, as a busy one does, sees no letter.
// Answers false when the display cannot be reached or has too few spare keys.
bool AddCyrillicKeys(const std::string& display);

} // namespace e2e
