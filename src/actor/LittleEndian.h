// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ByteOrder.h"

#include <cstdint>

// Fields of on-disk records. Each is a plain byte array, so a record built from them has no
// padding, no alignment needs and the same layout on every machine; the value is assembled
// byte by byte in little-endian order.
struct TLe16 {
    uint8_t Bytes[2];

    uint16_t Value() const { return LoadLe16(Bytes); }
    void Set(uint16_t value) {
        Bytes[0] = static_cast<uint8_t>(value);
        Bytes[1] = static_cast<uint8_t>(value >> 8);
    }
};
static_assert(sizeof(TLe16) == 2);

struct TLeI16 {
    uint8_t Bytes[2];

    int16_t Value() const { return static_cast<int16_t>(LoadLe16(Bytes)); }
    void Set(int16_t value) {
        Bytes[0] = static_cast<uint8_t>(value);
        Bytes[1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
    }
};
static_assert(sizeof(TLeI16) == 2);

struct TLe32 {
    uint8_t Bytes[4];

    uint32_t Value() const { return LoadLe32(Bytes); }
    void Set(uint32_t value) {
        for (int i = 0; i < 4; ++i)
            Bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
};
static_assert(sizeof(TLe32) == 4);
