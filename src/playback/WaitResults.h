// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <climits>
#include <cstdint>

// The time-out that means no limit and the answers of the waits, with the values that the
// callers of the queue, the engine and the director compare against.
inline constexpr uint32_t INFINITE = 0xFFFFFFFFu;

inline constexpr uint32_t WAIT_OBJECT_0 = 0;
// WaitWithMessages met a quit request before the object was signalled.
inline constexpr uint32_t WAIT_QUIT = 1;
inline constexpr uint32_t WAIT_TIMEOUT = 258;
inline constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;

// A time-out in milliseconds as TEvent::Wait takes it: negative for no limit. Limits beyond
// what an int holds are about 24 days and are cut to that.
inline int ToEventTimeout(uint32_t timeout) {
    if (timeout == INFINITE)
        return -1;
    return timeout > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(timeout);
}
