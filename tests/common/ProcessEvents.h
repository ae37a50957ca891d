// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Runs the calling thread's events until done() holds or a generous deadline passes; answers
// done(). For tests whose work is delivered through the event loop.
template <typename TDone> bool ProcessEventsUntil(TDone done, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

inline void ProcessEventsFor(int ms) {
    ProcessEventsUntil([] { return false; }, ms);
}
