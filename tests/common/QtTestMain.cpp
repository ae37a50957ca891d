// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for tests that need an application object (widgets, event loops, fonts).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
#define KV_TSAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KV_TSAN_BUILD 1
#endif
#endif

#ifdef KV_TSAN_BUILD
#include <QThreadPool>
#include <condition_variable>
#include <mutex>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace {

// Debian's Qt is not built for ThreadSanitizer: the sanitizer sees the memory that Qt's pooled
// threads touch but none of their pool's locks, and reports the pool's own queue and tasks. Only
// Qt's work runs there (its raster engine splits large fills over them; nothing of ours is
// queued), so those threads are left out of the checking: the pool's threads are all started
// here, each ignoring its own accesses for the rest of its life, and never expire, so that no
// other thread joins the pool later.
constexpr int PooledThreads = 2;

struct TPoolStart {
    std::mutex Mutex;
    std::condition_variable AllStarted;
    int Started = 0;
} PoolStart;

// The sanitizer insists that a thread ends its ignoring before it finishes.
struct TIgnoreUntilThreadEnd {
    TIgnoreUntilThreadEnd() { __tsan_ignore_thread_begin(); }
    ~TIgnoreUntilThreadEnd() { __tsan_ignore_thread_end(); }
};

void LeaveQtPooledThreadsUnchecked() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(PooledThreads);
    pool->setExpiryTimeout(-1);
    // Each task holds its thread until all have started, so every one gets a thread of its own.
    // The task captures nothing: its thread reads nothing that this thread wrote. (The pool's
    // waitForDone would end the threads.)
    for (int i = 0; i < PooledThreads; ++i) {
        pool->start([] {
            thread_local TIgnoreUntilThreadEnd ignore;
            std::unique_lock lock(PoolStart.Mutex);
            ++PoolStart.Started;
            PoolStart.AllStarted.notify_all();
            PoolStart.AllStarted.wait(lock, [] { return PoolStart.Started == PooledThreads; });
        });
    }
    std::unique_lock lock(PoolStart.Mutex);
    PoolStart.AllStarted.wait(lock, [] { return PoolStart.Started == PooledThreads; });
}

} // namespace
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets are tested off screen unless a test run asks for a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's own settings are neither read nor changed by a test.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
#ifdef KV_TSAN_BUILD
    LeaveQtPooledThreadsUnchecked();
#endif
    return RUN_ALL_TESTS();
}
