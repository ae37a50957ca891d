// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Little-endian values assembled byte by byte, so they read the same on every machine and
// need no alignment. The caller makes sure the bytes are there.
constexpr uint16_t LoadLe16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

constexpr uint32_t LoadLe32(const uint8_t* bytes) {
    return static_cast<uint32_t>(LoadLe16(bytes)) |
           (static_cast<uint32_t>(LoadLe16(bytes + 2)) << 16);
}
