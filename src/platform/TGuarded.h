// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <utility>

// Data that several threads share, together with the lock that guards it: the data can only be
// reached while the lock is held, for the length of one call.
//
//     TGuarded<TPending> pending;
//     pending.WithLocked([&](TPending& p) { p.Posted = true; });
template <typename T, typename TMutex = std::mutex> class TGuarded {
public:
    template <typename... TArgs>
    explicit TGuarded(TArgs&&... args) : FData(std::forward<TArgs>(args)...) {}
    TGuarded(const TGuarded&) = delete;
    TGuarded& operator=(const TGuarded&) = delete;

    // Runs fn with the data under the lock and answers what fn answers.
    template <typename TFn> decltype(auto) WithLocked(TFn&& fn) {
        std::scoped_lock lock(FMutex);
        return std::forward<TFn>(fn)(FData);
    }
    template <typename TFn> decltype(auto) WithLocked(TFn&& fn) const {
        std::scoped_lock lock(FMutex);
        return std::forward<TFn>(fn)(FData);
    }

private:
    mutable TMutex FMutex;
    T FData;
};
