// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TAssistantEngine.h"

#include "EngineFixture.h"
#include "StressTime.h"

#include <QPainter>
#include <atomic>
#include <random>
#include <thread>

using namespace EngineFixture;

namespace {

using TEngineStressTest = TEngineTest;

// Threads that load, start, stop, arm exit parts, unload, paint and read the shape while the
// engine plays, as the director and the GUI thread do, only far more often. The engine must
// answer every start with exactly one stop, call its notifications on its own thread only,
// and never be left playing when it was last told to stop.
TEST_F(TEngineStressTest, StartStopAndLoadFromOtherThreadsWhileItPlays) {
    Open(
        Actor({Animation({{1, {{50, 0}}, {}, 1}, {0, {{100, 0}}}}),
               Animation({{2, {}, 2, 2}, {1, {{30, 0}}}, {1, {}, 0}, {0}}, 2),
               Animation({{1}, {3, {{20, 1}}, 3}, {1}, {1}}, 1, 2), Animation({{1, {{100, 0}}}})}));
    std::atomic<int> framesInHook = 0;
    FRecorder.FrameHook = [&](TAssistantEngine& engine, int) {
        // What the stage does on every frame, from the engine thread.
        (void)engine.CurrentRegion();
        ++framesInHook;
    };
    const TStressTime time(20000);
    std::atomic<bool> go = false;
    auto worker = [&](int seed, auto step) {
        return std::thread([&, seed, step] {
            std::mt19937 random(static_cast<unsigned>(seed));
            while (!go)
                std::this_thread::yield();
            for (int i = 0; time.Going(i); ++i)
                step(random);
        });
    };
    std::vector<std::thread> threads;
    threads.push_back(worker(1, [&](std::mt19937& random) {
        const int what = static_cast<int>(random() % 40);
        if (what < 4)
            Engine().LoadAnimation(static_cast<uint16_t>(random() % 6));
        else if (what < 8 && Engine().PlayExit())
            Engine().SetPlaying(true);
        else if (what == 8)
            Engine().Unload();
        else if (what == 9)
            Engine().Prepare();
        else
            std::this_thread::yield();
    }));
    threads.push_back(worker(2, [&](std::mt19937& random) {
        Engine().SetPlaying(true);
        if (random() % 4 == 0)
            Engine().SetSpeed(static_cast<uint16_t>(1000 + random() % 60000));
        std::this_thread::yield();
    }));
    threads.push_back(worker(3, [&](std::mt19937& random) {
        if (random() % 10 == 0)
            Engine().SetPlaying(false);
        Engine().SetMute(random() % 2 == 0);
        std::this_thread::yield();
    }));
    threads.push_back(worker(4, [&](std::mt19937&) {
        QImage canvas(Width, Height, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        Engine().PaintFrame(painter, 0, 0);
        painter.end();
        (void)Engine().CurrentRegion();
        (void)Engine().LoopsForever();
        (void)Engine().HasExitBranches();
        (void)Engine().IsPlaying();
    }));
    go = true;
    for (std::thread& thread : threads)
        thread.join();

    Engine().SetPlaying(false);
    EXPECT_FALSE(Engine().IsPlaying());
    // The last play may still be ending; then every start has had its stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(FRecorder.WaitForStops(FRecorder.Starts()));
    EXPECT_EQ(FRecorder.Stops(), FRecorder.Starts());
    EXPECT_FALSE(Engine().IsPlaying());
    EXPECT_GT(FRecorder.Starts(), 0);
    RecordProperty("plays", FRecorder.Starts());
    RecordProperty("frames", FRecorder.Frames());
    EXPECT_EQ(framesInHook, FRecorder.Frames());

    // After all that the engine still plays an animation from its start to its end.
    Engine().Prepare();
    ASSERT_TRUE(Engine().LoadAnimation(3));
    Engine().SetSpeed(60000);
    PlayToEnd();
    EXPECT_TRUE(Engine().Finished());
    EXPECT_EQ(FRecorder.ShownFrames(FRecorder.Starts() - 1).front(), 0);
}

} // namespace
