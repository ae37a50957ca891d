// SPDX-License-Identifier: GPL-3.0-or-later
#include "TEvent.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <chrono>

// A flag that threads can block on and event loops can watch. Set raises it, counts the setting,
// and wakes both the blocked threads and the dispatchers of the wakers. Before a watching loop
// blocks, Deliver compares that count with the one its waker answered last and calls the function
// if they differ. FMutex guards the flag, the count and the list, and is released before a waker's
// function runs.
TEvent::TEvent(bool initiallySet) : FSet(initiallySet), FSettings(initiallySet ? 1 : 0) {}

TEvent::~TEvent() {
    // The connected lambdas hold this event's address, so they must not outlive it.
    for (const TWaker& waker : FWakers)
        QObject::disconnect(waker.Connection);
}

void TEvent::Set() {
    std::lock_guard lock(FMutex);
    // Setting a set event counts nothing, so wakers are not called again until a Reset and another
    // Set.
    if (FSet)
        return;
    FSet = true;
    ++FSettings;
    FCond.notify_all();
    for (const TWaker& waker : FWakers)
        waker.Dispatcher->wakeUp();
}

void TEvent::Reset() {
    std::lock_guard lock(FMutex);
    FSet = false;
}

bool TEvent::IsSet() const {
    std::lock_guard lock(FMutex);
    return FSet;
}

bool TEvent::Wait(int ms) {
    std::unique_lock lock(FMutex);
    if (ms < 0) {
        // The condition is tested before sleeping and after each wake-up, so an event already set
        // returns at once and a spurious wake-up does not end the wait.
        FCond.wait(lock, [this] { return FSet; });
        return true;
    }
    return FCond.wait_for(lock, std::chrono::milliseconds(ms), [this] { return FSet; });
}

bool TEvent::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(FMutex);
    return FCond.wait_until(lock, deadline, [this] { return FSet; });
}

int TEvent::AddWaker(QObject* context, std::function<void()> fn) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(context->thread());
    Q_ASSERT(dispatcher != nullptr && context->thread() == QThread::currentThread());
    int handle = 0;
    {
        std::lock_guard lock(FMutex);
        handle = FNextHandle++;
        // On a set event the waker starts one setting behind and so has one to answer. The count
        // is then at least 1, since the constructor starts a set event at 1.
        FWakers.push_back(
            {handle, dispatcher, {}, std::move(fn), FSet ? FSettings - 1 : FSettings});
    }
    // Every turn of the loop ends in aboutToBlock before it sleeps, and a wake-up from Set ends
    // the sleep: so a setting is seen at the latest one turn after it.
    const QMetaObject::Connection connection =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context,
                         [this, handle] { Deliver(handle); });
    std::lock_guard lock(FMutex);
    // Looked up again by handle, as the list may have changed while the mutex was free.
    const auto waker = std::ranges::find(FWakers, handle, &TWaker::Handle);
    if (waker != FWakers.end())
        waker->Connection = connection;
    return handle;
}

void TEvent::RemoveWaker(int handle) {
    QMetaObject::Connection connection;
    {
        std::lock_guard lock(FMutex);
        const auto waker = std::ranges::find(FWakers, handle, &TWaker::Handle);
        if (waker == FWakers.end())
            return;
        connection = waker->Connection;
        FWakers.erase(waker);
    }
    QObject::disconnect(connection);
}

void TEvent::Deliver(int handle) {
    std::function<void()> fn;
    {
        std::lock_guard lock(FMutex);
        const auto waker = std::ranges::find(FWakers, handle, &TWaker::Handle);
        if (waker == FWakers.end() || !FSet || waker->Answered == FSettings)
            return;
        // Marked before the call, so an event loop run inside fn does not deliver the same setting
        // again.
        waker->Answered = FSettings;
        // A copy, called without the mutex: fn may then Reset the event or remove its own waker,
        // where locking FMutex twice on one thread would not be allowed.
        fn = waker->Fn;
    }
    fn();
}
