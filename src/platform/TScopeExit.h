// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

// Runs an action when the scope ends, however it ends (a return, an exception): the undo of a
// step taken just before, written next to it.
template <typename TAction> class TScopeExit {
public:
    explicit TScopeExit(TAction action) : FAction(std::move(action)) {}
    ~TScopeExit() { FAction(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    TAction FAction;
};
