// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TRequestQueue.h"

#include "playback/WaitResults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Builds the id the queue is expected to hand out: the serial in the high 16 bits and the
// animation in the low 16, so Id(2, 9) is 2 * 65536 + 9 = 131081.
constexpr uint32_t Id(uint16_t serial, uint16_t animation) {
    return (static_cast<uint32_t>(serial) << 16) | animation;
}

// Reads the queue from front to back without popping. Count and Item are separate calls, so the
// result is only a consistent snapshot while no other thread changes the queue.
std::vector<uint32_t> Contents(TRequestQueue& queue) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < queue.Count(); ++i)
        ids.push_back(queue.Item(i));
    return ids;
}

TEST(TRequestQueueTest, FirstPushHasSerialOneAndSetsTheEvent) {
    TRequestQueue queue;
    EXPECT_TRUE(queue.Enabled());
    EXPECT_FALSE(queue.ItemsEvent().IsSet());

    EXPECT_EQ(queue.Push(5), 1u * 65536 + 5);
    EXPECT_EQ(queue.Serial(), 1);
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_TRUE(queue.ItemsEvent().IsSet());
    EXPECT_EQ(TRequestQueue::AnimationOf(queue.Peek()), 5);
}

TEST(TRequestQueueTest, RefusedPushesChangeNothing) {
    TRequestQueue queue;
    // Animation 0 is refused with the id 0, and the refusal uses up no serial.
    EXPECT_EQ(queue.Push(0), 0u);
    EXPECT_EQ(queue.Serial(), 0);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.ItemsEvent().IsSet());

    queue.SetEnabled(false);
    EXPECT_EQ(queue.Push(7), 0u);
    EXPECT_EQ(queue.Serial(), 0);
    EXPECT_EQ(queue.Count(), 0);
}

TEST(TRequestQueueTest, PopsInPushOrderAndResetsTheEventWhenEmpty) {
    TRequestQueue queue;
    queue.Push(3);
    queue.Push(9);
    queue.Push(3);
    // Animation 3 is queued twice and stays two separate requests, told apart by their serials 1
    // and 3.
    EXPECT_THAT(Contents(queue), ElementsAre(Id(1, 3), Id(2, 9), Id(3, 3)));

    EXPECT_EQ(queue.Peek(), Id(1, 3));
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.Pop(), Id(1, 3));
    EXPECT_EQ(queue.Pop(), Id(2, 9));
    // One request is still queued here, so the event must stay set; only the Pop that takes the
    // last one resets it.
    EXPECT_TRUE(queue.ItemsEvent().IsSet());
    EXPECT_EQ(queue.Pop(), Id(3, 3));
    EXPECT_FALSE(queue.ItemsEvent().IsSet());
    EXPECT_EQ(queue.Pop(), 0u);
    EXPECT_EQ(queue.Peek(), 0u);
}

TEST(TRequestQueueTest, ItemOutOfRangeIsZero) {
    TRequestQueue queue;
    queue.Push(4);
    queue.Push(6);
    const std::vector<std::pair<int, uint32_t>> cases = {
        {-1, 0}, {0, Id(1, 4)}, {1, Id(2, 6)}, {2, 0}, {1000, 0}};
    for (const auto& [i, expected] : cases)
        EXPECT_EQ(queue.Item(i), expected) << "position " << i;
}

TEST(TRequestQueueTest, SerialWrapsToZeroAfter65535AndIdsStayNonZero) {
    TRequestQueue queue;
    // Popping before pushing keeps at most one request queued through all rounds. The very first
    // Pop meets an empty queue and just returns 0.
    for (int i = 0; i < 65535; ++i)
        queue.Pop(), queue.Push(1);
    EXPECT_EQ(queue.Serial(), 65535);
    EXPECT_EQ(queue.Pop(), Id(65535, 1));

    // The serial goes from 65535 to 0, which makes this id plain 1. It cannot become 0, the answer
    // for "no request", because animation 0 is never accepted.
    EXPECT_EQ(queue.Push(1), Id(0, 1));
    EXPECT_EQ(queue.Push(65535), Id(1, 65535));
}

TEST(TRequestQueueTest, SerialKeepsCountingAcrossDisablingAndEnabling) {
    TRequestQueue queue;
    queue.Push(2);
    queue.SetEnabled(false);
    queue.SetEnabled(true);
    // Disabling dropped the first request but not the count, so an id handed out before the switch
    // is not reused for the next push.
    EXPECT_EQ(queue.Push(2), Id(2, 2));
}

TEST(TRequestQueueTest, RemoveDropsOnlyThatRequest) {
    TRequestQueue queue;
    const uint32_t a = queue.Push(1);
    const uint32_t b = queue.Push(2);
    const uint32_t c = queue.Push(3);

    queue.Remove(b);
    EXPECT_THAT(Contents(queue), ElementsAre(a, c));
    EXPECT_FALSE(queue.Contains(b));
    EXPECT_TRUE(queue.Contains(c));
    // An id that was never handed out is ignored: the list and the set event stay as they are.
    queue.Remove(Id(77, 2));
    EXPECT_THAT(Contents(queue), ElementsAre(a, c));
    EXPECT_TRUE(queue.ItemsEvent().IsSet());

    queue.Remove(a);
    queue.Remove(c);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.ItemsEvent().IsSet());
}

// Disabling sets the event although nothing is queued. Remove brings the event back in line with
// the list even when it finds nothing to remove, so here it ends up reset.
TEST(TRequestQueueTest, RemoveOfAnUnqueuedIdResetsTheEventOfAnEmptyQueue) {
    TRequestQueue queue;
    queue.SetEnabled(false);
    ASSERT_TRUE(queue.ItemsEvent().IsSet());
    queue.Remove(Id(1, 1));
    EXPECT_FALSE(queue.ItemsEvent().IsSet());
}

TEST(TRequestQueueTest, ClearEmptiesAndResetsTheEvent) {
    TRequestQueue queue;
    queue.Push(1);
    queue.Push(2);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Peek(), 0u);
    EXPECT_FALSE(queue.ItemsEvent().IsSet());

    // The director disables and then clears: the event of a disabled queue is reset too.
    queue.SetEnabled(false);
    queue.Clear();
    EXPECT_FALSE(queue.ItemsEvent().IsSet());
}

TEST(TRequestQueueTest, DisablingEmptiesTheQueueAndWakesAWaiterAtOnce) {
    TRequestQueue queue;
    std::atomic<bool> woke{false};
    QElapsedTimer clock;
    clock.start();
    // The 20 s timeout is far above the 5 s limit checked below, so a wait that merely ran out
    // cannot pass. Should the thread start late, the event is still set and the wait returns true
    // all the same.
    std::thread director([&] { woke = queue.WaitNotEmpty(20000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    queue.SetEnabled(false);
    director.join();
    EXPECT_TRUE(woke);
    EXPECT_LT(clock.elapsed(), 5000);

    queue.SetEnabled(true);
    queue.Push(4);
    queue.Push(5);
    queue.SetEnabled(false);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Peek(), 0u);
    EXPECT_TRUE(queue.ItemsEvent().IsSet());
    // A true result means that the event is set, not that a request is there: on a disabled queue
    // the wait succeeds and Peek still gives 0.
    EXPECT_TRUE(queue.WaitNotEmpty(0));
    // Disabling a disabled queue changes nothing, not even a reset event.
    queue.Clear();
    queue.SetEnabled(false);
    EXPECT_FALSE(queue.ItemsEvent().IsSet());
}

TEST(TRequestQueueTest, EnablingLeavesTheEventResetSoTheWaitTimesOut) {
    TRequestQueue queue;
    queue.SetEnabled(false);
    queue.SetEnabled(true);
    EXPECT_FALSE(queue.ItemsEvent().IsSet());

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(queue.WaitNotEmpty(200));
    // The limit is 10 ms below the timeout to allow for clock rounding.
    EXPECT_GE(clock.elapsed(), 190);
}

TEST(TRequestQueueTest, WaitNotEmptyWakesWhenAnotherThreadPushes) {
    TRequestQueue queue;
    std::thread caller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        queue.Push(12);
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(queue.WaitNotEmpty(20000));
    EXPECT_LT(clock.elapsed(), 5000);
    caller.join();
    EXPECT_EQ(queue.Pop(), Id(1, 12));
}

// Producers push, each removing every fifth of its own requests again at once (which may
// already have been popped), while the director thread pops. Every request that its producer
// did not remove comes out exactly once, each producer's in the order pushed.
TEST(TRequestQueueTest, ConcurrentPushPopAndRemoveLoseAndRepeatNothing) {
    // 3 * 4000 = 12000 pushes stay below 65536, so the serial does not wrap. Ids are therefore
    // unique, and a larger id means a later push, which the order check at the end relies on.
    constexpr int Producers = 3;
    constexpr int PushesEach = 4000;
    TRequestQueue queue;
    // Each producer writes only to its own element, and the outer vectors are not resized, so no
    // lock is needed. The test reads them after joining the threads.
    std::vector<std::vector<uint32_t>> pushed(Producers);
    std::vector<std::set<uint32_t>> removed(Producers);
    std::vector<uint32_t> popped;
    std::atomic<bool> producersDone{false};

    std::thread director([&] {
        for (;;) {
            // The flag must be read before the wait. If it was already set and the wait then times
            // out, no push can follow and the loop may end; read afterwards, it could hide a
            // request pushed between the timeout and the check.
            const bool done = producersDone.load();
            if (queue.WaitNotEmpty(20)) {
                // A producer may remove the request between the wait and this Pop, which then
                // returns 0.
                if (const uint32_t id = queue.Pop(); id != 0)
                    popped.push_back(id);
                continue;
            }
            if (done)
                return;
        }
    });
    std::vector<std::thread> producers;
    for (int p = 0; p < Producers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < PushesEach; ++i) {
                const uint32_t id = queue.Push(static_cast<uint16_t>(p + 1));
                ASSERT_NE(id, 0u);
                pushed[p].push_back(id);
                if (i % 5 == 0) {
                    queue.Remove(id);
                    removed[p].insert(id);
                }
                (void)queue.Contains(id);
                (void)queue.Peek();
            }
        });
    }
    for (std::thread& producer : producers)
        producer.join();
    producersDone = true;
    director.join();

    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.ItemsEvent().IsSet());
    EXPECT_EQ(queue.Serial(), Producers * PushesEach);
    std::map<uint32_t, int> times;
    for (uint32_t id : popped)
        ++times[id];
    for (int p = 0; p < Producers; ++p) {
        std::vector<uint32_t> mine;
        for (uint32_t id : popped) {
            // Producer p pushes only animation p + 1, so the low half of the id tells whose
            // request it is. The offset avoids the refused animation 0.
            if (TRequestQueue::AnimationOf(id) == p + 1)
                mine.push_back(id);
        }
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())) << "producer " << p;
        for (uint32_t id : pushed[p]) {
            // A removed request may have been popped first, so it counts 0 or 1 times; the others
            // must count exactly 1.
            if (!removed[p].contains(id))
                EXPECT_EQ(times[id], 1) << "request " << id;
            else
                EXPECT_LE(times[id], 1) << "request " << id;
        }
    }
}

// While requests keep coming, the queue is switched off and on again and again. A switched
// off queue must end up empty, and once switched on for good its event must tell the truth.
TEST(TRequestQueueTest, TogglingWhileOthersPushKeepsTheEventMatchingTheList) {
    TRequestQueue queue;
    std::atomic<bool> stop{false};
    std::atomic<int> running{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 2; ++t) {
        callers.emplace_back([&] {
            ++running;
            while (!stop.load()) {
                // Two pushes for one pop let the queue grow while it is enabled, so that disabling
                // tends to find requests to drop.
                queue.Push(3);
                queue.Pop();
                queue.Push(4);
            }
        });
    }
    // Waits until both callers are running, so that the switching really overlaps with their
    // pushes.
    while (running.load() < 2)
        std::this_thread::yield();
    int leftInDisabledQueue = 0;
    for (int i = 0; i < 20000; ++i) {
        queue.SetEnabled(false);
        if (queue.Count() != 0)
            ++leftInDisabledQueue;
        queue.SetEnabled(true);
    }
    EXPECT_EQ(leftInDisabledQueue, 0);
    // Switched off before the callers stop, so their last pushes are refused and the count after
    // the joins does not depend on timing.
    queue.SetEnabled(false);
    stop = true;
    for (std::thread& caller : callers)
        caller.join();

    EXPECT_EQ(queue.Count(), 0);
    queue.SetEnabled(true);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.ItemsEvent().IsSet());
}

} // namespace
