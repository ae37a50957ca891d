// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class QAbstractEventDispatcher;
class QObject;

// A manual-reset event: once set it stays set, releasing every waiter, until Reset.
// Any thread may set, reset or wait. A thread that must keep its event loop running while it
// waits (the GUI thread) registers a waker: Set wakes that thread's event dispatcher, and the
// thread itself, before its loop next blocks, sees the event set under the event's own mutex
// and calls the waker. Nothing crosses threads but that flag, so the hand-over is one that
// thread checkers see, and the wait costs nothing while the event stays unset.
class TEvent {
public:
    explicit TEvent(bool initiallySet = false);
    ~TEvent();
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // Waits until the event is set or ms milliseconds have passed (ms < 0: no limit).
    // Answers true when the event is set.
    bool Wait(int ms);
    // Waits until the event is set or the deadline has come; true when the event is set.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);

    // Calls fn on context's thread, from its event loop, once for each time the event is set
    // (once at once when it is already set). Call it on context's thread; the waker ends with
    // RemoveWaker or with context. Answers a handle for RemoveWaker.
    int AddWaker(QObject* context, std::function<void()> fn);
    void RemoveWaker(int handle);

private:
    struct TWaker {
        int Handle;
        QAbstractEventDispatcher* Dispatcher;
        QMetaObject::Connection Connection;
        std::function<void()> Fn;
        // The setting this waker has answered last: it answers each setting once.
        uint64_t Answered;
    };
    void Deliver(int handle);

    mutable std::mutex FMutex;
    std::condition_variable FCond;
    bool FSet;
    // How often the event has gone from unset to set.
    uint64_t FSettings;
    int FNextHandle = 1;
    std::vector<TWaker> FWakers;
};
