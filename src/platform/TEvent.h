#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class QObject;

// A manual-reset event: once set it stays set, releasing every waiter, until Reset.
// Any thread may set, reset or wait. A thread that must keep its event loop running while it
// waits (the GUI thread) registers a waker: on Set the waker is queued to that thread's loop,
// which wakes its event dispatcher at once instead of polling.
class TEvent {
public:
    explicit TEvent(bool initiallySet = false);
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // Waits until the event is set or ms milliseconds have passed (ms < 0: no limit).
    // Answers true when the event is set.
    bool Wait(int ms);

    // Calls fn in context's thread (through its event loop) each time the event is set.
    // If the event is already set, fn is queued at once. Answers a handle for RemoveWaker.
    int AddWaker(QObject* context, std::function<void()> fn);
    void RemoveWaker(int handle);

private:
    struct TWaker {
        int Handle;
        QObject* Context;
        std::function<void()> Fn;
    };
    void QueueWaker(const TWaker& waker);

    mutable std::mutex FMutex;
    std::condition_variable FCond;
    bool FSet;
    int FNextHandle = 1;
    std::vector<TWaker> FWakers;
};
