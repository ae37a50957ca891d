// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TEvent.h"
#include "platform/TCriticalSection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

// Checks an event that threads wait on and a lock that its owner may enter again. The event tests
// cover blocking waits with a timeout, and wakers, callbacks that reach an event loop once the
// event is set. Helper threads play the other side and are joined before the locals they capture
// go away. Upper time limits are generous, so that a slow machine does not fail them.
TEST(TEvent, WaitTimesOutWhileNotSet) {
    TEvent event;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(event.Wait(50));
    // Slightly under the 50 ms asked for, to allow for timer granularity.
    EXPECT_GE(clock.elapsed(), 45);
    EXPECT_FALSE(event.IsSet());
}

TEST(TEvent, SetFromAnotherThreadEndsAWaitAtOnce) {
    TEvent event;
    QElapsedTimer clock;
    clock.start();
    std::thread setter([&] {
        std::this_thread::sleep_for(20ms);
        event.Set();
    });
    EXPECT_TRUE(event.Wait(20000));
    EXPECT_LT(clock.elapsed(), 5000);
    setter.join();
}

TEST(TEvent, StaysSetForEveryWaiterUntilReset) {
    TEvent event(true);
    EXPECT_TRUE(event.Wait(0));
    // A second wait succeeds too, because a wait does not consume the set state; only Reset clears
    // it.
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(-1));
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.Wait(0));
}

TEST(TEvent, WakerEndsTheGuiThreadsEventLoopWhenSetElsewhere) {
    TEvent event;
    QEventLoop loop;
    const int handle = event.AddWaker(&loop, [&loop] { loop.quit(); });
    // A long safety timer: the loop must end through the waker, long before this fires.
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(2); });
    std::thread setter([&] {
        std::this_thread::sleep_for(20ms);
        event.Set();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_LT(clock.elapsed(), 5000);
    setter.join();
    event.RemoveWaker(handle);
}

TEST(TEvent, WakerOfAnEventAlreadySetIsQueuedAtOnceAndRemovedWakersStayQuiet) {
    TEvent event(true);
    QEventLoop loop;
    int calls = 0;
    event.AddWaker(&loop, [&] {
        ++calls;
        loop.quit();
    });
    // A quit() made before exec() has no effect, so this loop ends only if AddWaker queued the
    // call rather than running it on the spot.
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(calls, 1);

    TEvent other;
    std::atomic<int> otherCalls = 0;
    const int handle = other.AddWaker(&loop, [&] { ++otherCalls; });
    other.RemoveWaker(handle);
    other.Set();
    // Gives a call queued by mistake its chance to run before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(otherCalls, 0);
}

TEST(TCriticalSection, IsReentrantAndExcludesOtherThreads) {
    TCriticalSection section;
    section.Enter();
    section.Enter();
    bool otherGotIt = true;
    // The attempt needs a thread of its own, since this one owns the section and would simply
    // enter again.
    std::thread([&] { otherGotIt = section.TryEnter(); }).join();
    EXPECT_FALSE(otherGotIt);
    section.Leave();
    std::thread([&] { otherGotIt = section.TryEnter(); }).join();
    EXPECT_FALSE(otherGotIt) << "still held once";
    section.Leave();
    std::thread([&] {
        otherGotIt = section.TryEnter();
        // The section belongs to the thread that entered it, so that thread must leave it before
        // it ends.
        if (otherGotIt)
            section.Leave();
    }).join();
    EXPECT_TRUE(otherGotIt);
}
