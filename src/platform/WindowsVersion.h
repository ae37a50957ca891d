// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The answer of the Windows version query, packed as Windows packs it: major version in the low
// byte, minor version in the next byte, build number in the high word. We answer as a current
// Windows (10.0) would, so the modern behaviour is always chosen; a window that asks for the
// version takes the answer as a value, so tests hand in another.
uint32_t GetVersion();

// The major version, the low byte of a version answer.
int WindowsMajorVersion(uint32_t version = GetVersion());
