// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRequestQueue.h"

#include "playback/WaitResults.h"

#include <algorithm>
#include <mutex>

// Keeps request ids in a vector in arrival order and signals a waiting thread through FItemsEvent.
// Each change of the list is made under FLock and followed by StoreCount, so that Count can answer
// without the lock. Push sets the event; Pop and Remove reset it once the list is empty.
TRequestQueue::TRequestQueue() = default;

TRequestQueue::~TRequestQueue() {
    std::lock_guard lock(FLock);
    FItems.clear();
    StoreCount();
}

uint32_t TRequestQueue::Push(uint16_t animation) {
    if (!FEnabled.load() || animation == 0)
        return 0;
    std::lock_guard lock(FLock);
    // Looked at again under the lock: a queue disabled meanwhile must stay empty, or enabling
    // it again would reset ItemsEvent while a request waits in the list.
    if (!FEnabled.load())
        return 0;
    ++FSerial;
    // Serial 3 and animation 5 give 0x00030005. The serial wraps from 65535 to 0, so an id recurs
    // after 65536 pushes at the earliest; the nonzero animation keeps it from being 0.
    const uint32_t id = (static_cast<uint32_t>(FSerial) << 16) | animation;
    FItems.push_back(id);
    StoreCount();
    FItemsEvent.Set();
    return id;
}

uint32_t TRequestQueue::Pop() {
    std::lock_guard lock(FLock);
    // Item takes FLock again, so the lock must allow its holder to re-enter. Holding it throughout
    // makes the id read here the one erased below.
    const uint32_t id = Item(0);
    if (id == 0)
        return 0;
    FItems.erase(FItems.begin());
    StoreCount();
    ResetWhenEmpty();
    return id;
}

uint32_t TRequestQueue::Peek() {
    return Item(0);
}

uint32_t TRequestQueue::Item(int i) {
    std::lock_guard lock(FLock);
    if (i < 0 || static_cast<size_t>(i) >= FItems.size())
        return 0;
    return FItems[static_cast<size_t>(i)];
}

void TRequestQueue::Remove(uint32_t id) {
    std::lock_guard lock(FLock);
    auto found = std::find(FItems.begin(), FItems.end(), id);
    if (found != FItems.end()) {
        FItems.erase(found);
        StoreCount();
    }
    // Also when nothing was dropped: a queue that is empty never keeps its event set.
    ResetWhenEmpty();
}

bool TRequestQueue::Contains(uint32_t id) {
    std::lock_guard lock(FLock);
    return std::find(FItems.begin(), FItems.end(), id) != FItems.end();
}

void TRequestQueue::Clear() {
    std::lock_guard lock(FLock);
    FItemsEvent.Reset();
    FItems.clear();
    StoreCount();
}

void TRequestQueue::SetEnabled(bool on) {
    // Setting the same state again leaves queued requests and the event alone.
    if (on == FEnabled.load())
        return;
    std::lock_guard lock(FLock);
    FEnabled.store(on);
    if (on) {
        FItemsEvent.Reset();
        return;
    }
    FItems.clear();
    StoreCount();
    FItemsEvent.Set();
}

bool TRequestQueue::WaitNotEmpty(uint32_t timeout) {
    return FItemsEvent.Wait(ToEventTimeout(timeout));
}

void TRequestQueue::Wake() {
    FItemsEvent.Set();
}

bool TRequestQueue::TakeWake() {
    std::lock_guard lock(FLock);
    // A request pushed since the wait ended leaves the event set, so that the next wait returns at
    // once.
    if (!FEnabled.load() || !FItems.empty())
        return false;
    FItemsEvent.Reset();
    return true;
}

uint16_t TRequestQueue::Serial() {
    std::lock_guard lock(FLock);
    return FSerial;
}

void TRequestQueue::ResetWhenEmpty() {
    if (FItems.empty())
        FItemsEvent.Reset();
}
