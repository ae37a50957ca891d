#include "TEvent.h"

#include <QMetaObject>
#include <QObject>
#include <chrono>

TEvent::TEvent(bool initiallySet) : FSet(initiallySet) {}

void TEvent::Set() {
    std::lock_guard lock(FMutex);
    if (FSet)
        return;
    FSet = true;
    FCond.notify_all();
    for (const TWaker& waker : FWakers)
        QueueWaker(waker);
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
        FCond.wait(lock, [this] { return FSet; });
        return true;
    }
    return FCond.wait_for(lock, std::chrono::milliseconds(ms), [this] { return FSet; });
}

int TEvent::AddWaker(QObject* context, std::function<void()> fn) {
    std::lock_guard lock(FMutex);
    FWakers.push_back({FNextHandle, context, std::move(fn)});
    if (FSet)
        QueueWaker(FWakers.back());
    return FNextHandle++;
}

void TEvent::RemoveWaker(int handle) {
    std::lock_guard lock(FMutex);
    std::erase_if(FWakers, [handle](const TWaker& w) { return w.Handle == handle; });
}

void TEvent::QueueWaker(const TWaker& waker) {
    // Queued, never direct: the waker belongs to the context's thread, and a queued call
    // whose context has been destroyed meanwhile is dropped by Qt.
    QMetaObject::invokeMethod(waker.Context, waker.Fn, Qt::QueuedConnection);
}
