// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaitWithMessages.h"

#include "platform/TEvent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <functional>

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Watches the application's events while one wait's loop is the innermost loop of the thread.
// Input is dropped there; a loop nested inside the wait (a modal dialog opened by a timer
// handler) gets its input as usual, as it would outside any wait. A quit request ends the
// wait and then goes on to Qt, which ends the application's loop as well.
class TWaitFilter : public QObject {
public:
    explicit TWaitFilter(std::function<void()> onQuit) : FOnQuit(std::move(onQuit)) {}

    void SetLoopLevel(int level) { FLoopLevel = level; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (QThread::currentThread()->loopLevel() != FLoopLevel)
            return false;
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
            FOnQuit();
            return false;
        }
        return IsUserInput(event->type());
    }

private:
    int FLoopLevel = 0;
    std::function<void()> FOnQuit;
};

using TArm = std::function<void(QObject* context, std::function<void()> end)>;

// One wait: a nested event loop that the object's signal, the time-out or a quit request ends.
// Arm makes the object call end on this thread once it is signalled; Disarm runs before
// Context goes, so that nothing is armed any more, and calls not yet run die with Context,
// so nothing reaches a wait that has returned.
class TMessageWait {
public:
    uint32_t Run(uint32_t timeout, const TArm& arm, const std::function<void()>& disarm);

private:
    void End(uint32_t answer);
    void StartTimer(uint32_t timeout);
    void RunLoop();

    QEventLoop FLoop;
    // The loop may also end without End: QCoreApplication::exit or QThread::quit, which are
    // quit requests too.
    uint32_t FResult = WAIT_QUIT;
    bool FEnded = false;
    bool FLoopRan = false;
    QObject FContext;
    QTimer FTimer;
    TWaitFilter FFilter{[this] { End(WAIT_QUIT); }};
};

uint32_t TMessageWait::Run(uint32_t timeout, const TArm& arm, const std::function<void()>& disarm) {
    arm(&FContext, [this] { End(WAIT_OBJECT_0); });
    StartTimer(timeout);
    QCoreApplication* app = QCoreApplication::instance();
    // An application filter sees only the events of the application's own thread, and Qt
    // refuses one made on another thread: other threads have no windows and no user input.
    const bool filtering = app->thread() == QThread::currentThread();
    if (filtering)
        app->installEventFilter(&FFilter);
    RunLoop();
    if (filtering)
        app->removeEventFilter(&FFilter);
    disarm();
    return FResult;
}

void TMessageWait::End(uint32_t answer) {
    if (FEnded)
        return;
    FEnded = true;
    FResult = answer;
    FLoop.exit();
}

void TMessageWait::StartTimer(uint32_t timeout) {
    if (timeout == INFINITE)
        return;
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, &FContext, [this] { End(WAIT_TIMEOUT); });
    FTimer.start(ToEventTimeout(timeout));
}

void TMessageWait::RunLoop() {
    QThread* thread = QThread::currentThread();
    QMetaObject::invokeMethod(
        &FContext, [this] { FLoopRan = true; }, Qt::QueuedConnection);
    FFilter.SetLoopLevel(thread->loopLevel() + 1);
    FLoop.exec();
    if (FEnded || FLoopRan)
        return;
    // Qt starts no new loop on a thread that has been asked to quit until the application's
    // own loop has returned. The request was answered by the wait that met it, so this one
    // waits on as if it had been consumed, handling events without a loop of its own.
    FFilter.SetLoopLevel(thread->loopLevel());
    while (!FEnded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Without an application object there are no events to handle. A thread cannot wait for its
// own end, so there the wait is a pause on an event that nobody sets.
uint32_t PlainWait(QThread* thread, uint32_t timeout) {
    if (thread == QThread::currentThread()) {
        TEvent never(false);
        never.Wait(ToEventTimeout(timeout));
        return WAIT_TIMEOUT;
    }
    const QDeadlineTimer deadline = timeout == INFINITE ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                        : QDeadlineTimer(ToEventTimeout(timeout));
    return thread->wait(deadline) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

} // namespace

uint32_t WaitWithMessages(TEvent& handle, uint32_t timeout) {
    if (handle.IsSet())
        return WAIT_OBJECT_0;
    if (QCoreApplication::instance() == nullptr)
        return handle.Wait(ToEventTimeout(timeout)) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;

    int waker = 0;
    TMessageWait wait;
    const uint32_t result = wait.Run(
        timeout,
        [&handle, &waker](QObject* context, std::function<void()> end) {
            waker = handle.AddWaker(context, std::move(end));
        },
        [&handle, &waker] { handle.RemoveWaker(waker); });
    // Set just as the time ran out: the object counts, as a wait on it would have seen.
    return result == WAIT_TIMEOUT && handle.IsSet() ? WAIT_OBJECT_0 : result;
}

uint32_t WaitWithMessages(QThread* thread, uint32_t timeout) {
    if (thread == nullptr)
        return WAIT_FAILED;
    if (thread->isFinished())
        return WAIT_OBJECT_0;
    if (QCoreApplication::instance() == nullptr)
        return PlainWait(thread, timeout);

    TMessageWait wait;
    const uint32_t result = wait.Run(
        timeout,
        [thread](QObject* context, std::function<void()> end) {
            QObject::connect(thread, &QThread::finished, context, end, Qt::QueuedConnection);
            // A thread that finished between the first look and the connection sent its
            // signal to nobody.
            if (thread->isFinished())
                QMetaObject::invokeMethod(context, end, Qt::QueuedConnection);
        },
        [] {});
    return result == WAIT_TIMEOUT && thread->isFinished() ? WAIT_OBJECT_0 : result;
}
