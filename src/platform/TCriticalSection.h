// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>

// A critical section: a lock that the thread holding it may enter again (each Enter is
// matched by a Leave). It meets the standard Lockable requirements, so std::lock_guard and
// std::unique_lock work with it.
class TCriticalSection {
public:
    void Enter() { FMutex.lock(); }
    bool TryEnter() { return FMutex.try_lock(); }
    void Leave() { FMutex.unlock(); }

    void lock() { Enter(); }
    bool try_lock() { return TryEnter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex FMutex;
};
