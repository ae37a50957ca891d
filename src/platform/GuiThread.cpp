// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

// Tells whether the caller is on the application object's thread, and queues work for that thread.
bool IsGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void PostToGuiThread(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    // Queued even when called on the GUI thread, so fn runs after this call has returned.
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}
