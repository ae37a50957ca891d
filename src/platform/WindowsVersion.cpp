// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowsVersion.h"

namespace {
// Packs to 0x4A65000A, whose low byte gives WindowsMajorVersion its default answer, 10.
constexpr uint32_t CurrentWindows = (19045u << 16) | (0u << 8) | 10u;
} // namespace

uint32_t GetVersion() {
    return CurrentWindows;
}

int WindowsMajorVersion(uint32_t version) {
    return static_cast<int>(version & 0xFF);
}
