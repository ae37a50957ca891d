// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TCriticalSection.h"
#include "platform/TEvent.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The first-in-first-out list of animation requests that the director plays one after another.
// Push hands out the request id by which a caller follows and cancels its animation: the
// queue's serial number in the high 16 bits, the animation number in the low 16 bits, never 0.
// ItemsEvent wakes the director when work arrives: it is set while requests are queued and
// while the queue is disabled, so that a disabled queue never keeps the director asleep.
//
// Owned by the director. Push, Remove, Clear and SetEnabled come from the main thread and the
// director thread, Pop, Peek and WaitNotEmpty from the director thread; every read and change
// of the list takes the queue's lock.
class TRequestQueue {
public:
    TRequestQueue();
    ~TRequestQueue();
    TRequestQueue(const TRequestQueue&) = delete;
    TRequestQueue& operator=(const TRequestQueue&) = delete;

    // The id of the new request, or 0 when the queue is disabled or the animation is 0.
    uint32_t Push(uint16_t animation);
    // The first request, taken out of the queue; 0 when the queue is empty.
    uint32_t Pop();
    // The first request, left in the queue; 0 when the queue is empty.
    uint32_t Peek();
    // The request at the 0-based position i; 0 when i is out of range.
    uint32_t Item(int i);
    // Drops the first occurrence of id, if it is queued.
    void Remove(uint32_t id);
    bool Contains(uint32_t id);
    void Clear();

    bool Enabled() const { return FEnabled.load(); }
    // Disabling empties the queue and sets ItemsEvent, which wakes a waiting director at once;
    // enabling resets ItemsEvent.
    void SetEnabled(bool on);

    // Waits until ItemsEvent is set or timeout milliseconds (or INFINITE) have passed;
    // true when it was set.
    bool WaitNotEmpty(uint32_t timeout);
    // Ends a wait in WaitNotEmpty without a request, so that the director takes up a new
    // time-out at once; the queue and its requests stay as they are.
    void Wake();
    // Called by the waiter after WaitNotEmpty answered true: resets ItemsEvent and answers true
    // when the queue is enabled and empty, that is when the wait was only a wake.
    bool TakeWake();

    // The number of queued requests, read without the lock: a hint that may be out of date by
    // the time the caller looks at it.
    int Count() const { return FCount.load(std::memory_order_relaxed); }
    // The serial number of the last request pushed.
    uint16_t Serial();
    TEvent& ItemsEvent() { return FItemsEvent; }

    // The animation that a request id asks for.
    static uint16_t AnimationOf(uint32_t id) { return static_cast<uint16_t>(id & 0xFFFFu); }

private:
    void ResetWhenEmpty();
    void StoreCount() { FCount.store(static_cast<int>(FItems.size()), std::memory_order_relaxed); }

    std::vector<uint32_t> FItems;
    std::atomic<int> FCount{0};
    // Read by Push before it locks, so that a refused push costs nothing.
    std::atomic<bool> FEnabled{true};
    uint16_t FSerial = 0;
    TEvent FItemsEvent{false};
    TCriticalSection FLock;
};
