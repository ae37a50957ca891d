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
    TWaitFilter(int loopLevel, std::function<void()> onQuit)
        : FLoopLevel(loopLevel), FOnQuit(std::move(onQuit)) {}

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
    int FLoopLevel;
    std::function<void()> FOnQuit;
};

using TArm = std::function<void(QObject* context, std::function<void()> end)>;

// Runs the nested loop of one wait. arm(context, end) makes the object call end through
// context's queue once it is signalled; disarm runs before context goes, so that no other
// thread is still queueing a call to it. Queued calls not yet run die with context, so nothing
// reaches this frame after it has returned.
uint32_t RunWait(uint32_t timeout, const std::function<bool()>& isSignalled, const TArm& arm,
                 const std::function<void()>& disarm) {
    QEventLoop loop;
    // The loop may also end without any of our calls: QCoreApplication::exit or QThread::quit,
    // which are quit requests too.
    uint32_t result = WAIT_QUIT;
    bool ended = false;
    auto end = [&](uint32_t answer) {
        if (ended)
            return;
        ended = true;
        result = answer;
        loop.exit();
    };

    QObject context;
    arm(&context, [&end] { end(WAIT_OBJECT_0); });

    QTimer timer;
    if (timeout != INFINITE) {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &context, [&end] { end(WAIT_TIMEOUT); });
        timer.start(ToEventTimeout(timeout));
    }

    QCoreApplication* app = QCoreApplication::instance();
    TWaitFilter filter(QThread::currentThread()->loopLevel() + 1, [&end] { end(WAIT_QUIT); });
    // An application filter sees only the events of the application's own thread, and Qt
    // refuses one made on another thread: other threads have no windows and no user input.
    const bool filtering = app->thread() == QThread::currentThread();
    if (filtering)
        app->installEventFilter(&filter);
    loop.exec();
    if (filtering)
        app->removeEventFilter(&filter);
    disarm();

    if (result == WAIT_TIMEOUT && isSignalled())
        return WAIT_OBJECT_0;
    return result;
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
    return RunWait(
        timeout, [&handle] { return handle.IsSet(); },
        [&handle, &waker](QObject* context, std::function<void()> end) {
            waker = handle.AddWaker(context, std::move(end));
        },
        [&handle, &waker] { handle.RemoveWaker(waker); });
}

uint32_t WaitWithMessages(QThread* thread, uint32_t timeout) {
    if (thread == nullptr)
        return WAIT_FAILED;
    if (thread->isFinished())
        return WAIT_OBJECT_0;
    if (QCoreApplication::instance() == nullptr)
        return PlainWait(thread, timeout);

    return RunWait(
        timeout, [thread] { return thread->isFinished(); },
        [thread](QObject* context, std::function<void()> end) {
            QObject::connect(thread, &QThread::finished, context, end, Qt::QueuedConnection);
            // A thread that finished between the first look and the connection sent its
            // signal to nobody.
            if (thread->isFinished())
                QMetaObject::invokeMethod(context, end, Qt::QueuedConnection);
        },
        [] {});
}
