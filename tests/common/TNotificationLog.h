// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

// The entries a recorder of notifications has taken, in order, from whichever thread sent them,
// and whether any of them came from a thread or sender it should not have.
template <typename TEntry> class TNotificationLog {
public:
    std::vector<TEntry> Entries() const {
        std::lock_guard lock(FMutex);
        return FEntries;
    }
    bool WrongThreadSeen() const {
        std::lock_guard lock(FMutex);
        return FWrongThread;
    }
    void Clear() {
        std::lock_guard lock(FMutex);
        FEntries.clear();
    }

protected:
    void Add(const TEntry& entry, bool rightThread) {
        std::lock_guard lock(FMutex);
        FWrongThread = FWrongThread || !rightThread;
        FEntries.push_back(entry);
        FChanged.notify_all();
    }

    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    std::vector<TEntry> FEntries;

private:
    bool FWrongThread = false;
};
