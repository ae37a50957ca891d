// SPDX-License-Identifier: GPL-3.0-or-later
// The engine on the real frog: how long LoadAnimation of its largest animation takes against the
// time its shortest frame stays on screen, how exactly frames keep their time at speed 100,
// with the engine muted and with the real sound player, and what a frame's sound costs while
// another still plays (it is skipped) against parsing and copying it.
#include "RealFrog.h"
#include "TBenchRecorder.h"
#include "TNullSinkServer.h"

#include "playback/TAssistantEngine.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Size here is the decoded length in Plain; of several equally large animations the first wins.
// The list must not be empty, because the iterator is dereferenced unchecked, and the reference
// returned points into RealFrog()'s own list.
const TRealAnimation& Largest() {
    const std::vector<TRealAnimation>& all = RealFrog().Animations;
    return *std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.Plain.size() < b.Plain.size();
    });
}

const TRealAnimation& Smallest() {
    const std::vector<TRealAnimation>& all = RealFrog().Animations;
    return *std::min_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.Plain.size() < b.Plain.size();
    });
}

// Durations of 0, 12 and 10 units give 10 units, scaled to milliseconds by DurationUnitMs. Zeros
// are passed over, since one of them would make the minimum 0 and main divides by this result.
double ShortestFrameMs(const TRealAnimation& animation) {
    int shortest = INT_MAX;
    for (int f = 0; f < animation.Tables.FrameCount(); ++f) {
        if (animation.Tables.Duration(f) != 0)
            shortest = std::min<int>(shortest, animation.Tables.Duration(f));
    }
    return shortest * TAssistantEngine::DurationUnitMs;
}

// An engine on the real frog, its thread waiting.
struct TEngineOnFrog {
    // The actor gets its library before the engine is built on a pointer to it, and Prepare comes
    // last, so that it runs on a complete pair.
    explicit TEngineOnFrog(std::unique_ptr<TSoundPlayer> player = nullptr) {
        Actor.SetLibraryName(QStringLiteral(KV_RANA_LIBRARY));
        Engine = std::make_unique<TAssistantEngine>(&Actor, std::move(player));
        Engine->Prepare();
    }
    // The engine holds a pointer to Actor and so has to go first. Declaring Engine after Actor
    // gives the same order; keep both if members are added.
    ~TEngineOnFrog() { Engine.reset(); }
    TAssistantActor Actor;
    std::unique_ptr<TAssistantEngine> Engine;
};

void BM_LoadLargestAnimation(benchmark::State& state) {
    TEngineOnFrog frog;
    // Both numbers are looked up before the loop, so the searches through the list stay out of the
    // measured time.
    const uint16_t largest = Largest().Number;
    const uint16_t smallest = Smallest().Number;
    for (auto _ : state) {
        if (!frog.Engine->LoadAnimation(largest))
            state.SkipWithError("the largest animation does not load");
        // With the clock stopped, the smallest animation replaces the largest, so that the next
        // timed load starts from a different animation instead of repeating the one already
        // loaded.
        state.PauseTiming();
        frog.Engine->LoadAnimation(smallest);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLargestAnimation)->Unit(benchmark::kMillisecond);

// What plays of one animation showed: for every frame, how much longer (or shorter) it stayed
// than its duration, and for every play how far its length strayed from the sum of its frames.
struct TTiming {
    // Errors of all plays are pooled here, while PlayDriftMs gets one entry per play and Frames
    // keeps the count of the last play only.
    std::vector<double> FrameErrorMs;
    std::vector<double> PlayDriftMs;
    int Frames = 0;
};
// Per sound setting, one timing per repetition: each is a sample of the goals.
std::vector<TTiming> Timings[2];

// The machine as a child's desktop often is, busy with other programs: spinning threads, as
// many as the load the goals were set at, for as long as it lives.
class TBusyMachine {
public:
    static constexpr int Load = 3;
    TBusyMachine() {
        for (int i = 0; i < Load; ++i)
            FThreads.emplace_back([this] {
                while (!FStop.load(std::memory_order_relaxed))
                    benchmark::DoNotOptimize(FSpins += 1);
            });
    }
    ~TBusyMachine() {
        FStop = true;
        for (std::thread& t : FThreads)
            t.join();
    }

private:
    std::atomic<bool> FStop = false;
    std::atomic<uint64_t> FSpins = 0;
    std::vector<std::thread> FThreads;
};

// Takes a copy because it sorts. The rank is rounded down without interpolation: for 20 values, p
// = 0.5 gives 9.5 and so index 9, p = 0.99 gives index 18, and p = 1 the largest.
double Percentile(std::vector<double> values, double p) {
    // Without this, size() - 1 would wrap around for an empty list.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1)));
    return values[i];
}

// The longest animation that ends by itself, so that every play runs to its end.
uint16_t LongestEndingAnimation(TAssistantEngine& engine) {
    uint16_t best = 0;
    int bestFrames = 0;
    for (const TRealAnimation& a : RealFrog().Animations) {
        // LoopsForever is asked of the engine, so each candidate has to be loaded first. The last
        // one stays loaded, and the caller must load the returned number itself.
        engine.LoadAnimation(a.Number);
        if (!engine.LoopsForever() && a.Tables.FrameCount() > bestFrames) {
            best = a.Number;
            bestFrames = a.Tables.FrameCount();
        }
    }
    return best;
}

void BM_FrameTiming(benchmark::State& state) {
    const bool sound = state.range(0) != 0;
    TEngineOnFrog frog;
    TAssistantEngine& engine = *frog.Engine;
    engine.SetMute(!sound);
    engine.SetSpeed(TAssistantEngine::NormalSpeed);
    const uint16_t number = LongestEndingAnimation(engine);
    const TAnimationData& tables = RealFrog().Animations[number - 1].Tables;

    std::mutex mutex;
    std::condition_variable stopped;
    std::vector<std::pair<TClock::time_point, uint8_t>> shown;
    TClock::time_point end;
    bool done = false;
    engine.OnFrame = [&](TAssistantEngine* e) {
        std::lock_guard lock(mutex);
        shown.emplace_back(TClock::now(), e->CurrentFrame());
    };
    engine.OnAnimationStop = [&](TAssistantEngine*) {
        std::lock_guard lock(mutex);
        end = TClock::now();
        done = true;
        stopped.notify_all();
    };
    Timings[sound ? 1 : 0].emplace_back();
    TTiming& timing = Timings[sound ? 1 : 0].back();
    const TBusyMachine busy;
    for (auto _ : state) {
        {
            std::lock_guard lock(mutex);
            shown.clear();
            done = false;
        }
        engine.LoadAnimation(number);
        engine.SetPlaying(true);
        std::unique_lock lock(mutex);
        stopped.wait(lock, [&] { return done; });
        const auto ms = [](TClock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count();
        };
        double expected = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            const double duration = tables.Duration(shown[i].second) * 10.0;
            const TClock::time_point next = i + 1 < shown.size() ? shown[i + 1].first : end;
            timing.FrameErrorMs.push_back(ms(next - shown[i].first) - duration);
            expected += duration;
        }
        timing.Frames = static_cast<int>(shown.size());
        const double length = shown.empty() ? 0 : ms(end - shown.front().first);
        timing.PlayDriftMs.push_back(length - expected);
        state.SetIterationTime(length / 1000);
    }
    engine.OnFrame = nullptr;
    engine.OnAnimationStop = nullptr;
}
BENCHMARK(BM_FrameTiming)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frog's largest sound.
std::span<const uint8_t> LargestSound(const TAssistantActor& actor) {
    std::span<const uint8_t> largest;
    // The counter is an int because a uint16_t would wrap from 0xFFFF to 0 and never end the loop.
    // Without a module the result is an empty span. The span is a view, so the actor has to
    // outlive it.
    for (int n = 1; n <= 0xFFFF && actor.Module(); ++n) {
        const std::span<const uint8_t> wave = actor.Module()->SoundResource(uint16_t(n));
        if (wave.size() > largest.size())
            largest = wave;
    }
    return largest;
}

// A player whose first sound never leaves the queue (nothing here runs the event loop), so
// every further Play meets a sound that plays and is skipped.
void BM_SoundWhilePlaying(benchmark::State& state) {
    TAssistantActor actor;
    actor.SetLibraryName(QStringLiteral(KV_RANA_LIBRARY));
    const std::span<const uint8_t> wave = LargestSound(actor);
    TSoundPlayer player;
    // The first Play is outside the timed loop, as it starts the sound that the timed calls run
    // into. An empty wave is not passed to the player at all.
    if (wave.empty() || !player.Play(wave)) {
        state.SkipWithError("no sound to play");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(player.Play(wave));
    state.counters["wave_bytes"] = double(wave.size());
}
BENCHMARK(BM_SoundWhilePlaying)->Unit(benchmark::kNanosecond);

// The reference: what each skipped sound cost before, parsing and copying the wave.
void BM_SoundParse(benchmark::State& state) {
    TAssistantActor actor;
    actor.SetLibraryName(QStringLiteral(KV_RANA_LIBRARY));
    const std::span<const uint8_t> wave = LargestSound(actor);
    for (auto _ : state)
        benchmark::DoNotOptimize(TSoundPlayer::ParseWave(wave));
}
BENCHMARK(BM_SoundParse)->Unit(benchmark::kNanosecond);

// Two goals per sound setting, over the samples (repetitions): each sample's 99th percentile
// of how much longer than its duration a frame stayed, and its worst drift of a play's length.
void PrintTiming(const char* what, const std::vector<TTiming>& timings) {
    std::vector<double> p99, drift;
    int frames = 0;
    for (const TTiming& t : timings) {
        if (t.FrameErrorMs.empty())
            continue;
        p99.push_back(Percentile(t.FrameErrorMs, 0.99));
        double worst = 0;
        for (double d : t.PlayDriftMs)
            worst = std::max(worst, std::abs(d));
        drift.push_back(worst);
        frames = t.Frames;
    }
    std::printf("frame timing %s, at load %d, plays of %d frames:\n", what, TBusyMachine::Load,
                frames);
    PrintGoal("  a frame's overstay, 99th percentile", TSampleSummary::Of(p99), "ms", 1, true);
    PrintGoal("  a play's drift from its frames' sum, worst", TSampleSummary::Of(drift), "ms", 1,
              true);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The frames with sound play into a null sink, as into a desktop's sound card.
    TNullSinkServer sink;
    const bool sinkUp = sink.Start();
    TBenchRecorder::Initialize(argc, argv);
    const TRealAnimation& largest = Largest();
    std::printf("real frog: %zu animations, %zu bytes decoded; largest \"%s\", %d frames, %zu "
                "bytes\n",
                RealFrog().Animations.size(), RealFrog().PlainBytes(), largest.Name.constData(),
                largest.Tables.FrameCount(), largest.Plain.size());
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    std::printf("\nEngine on the real frog, same run:\n");
    // Loading must fit in a small part of the frame it replaces.
    const double frameMs = ShortestFrameMs(largest);
    std::vector<double> shares;
    for (double seconds : recorder.Samples("BM_LoadLargestAnimation"))
        shares.push_back(100 * seconds * 1000 / frameMs);
    PrintGoal("LoadAnimation, largest, share of its shortest frame", TSampleSummary::Of(shares),
              "%", 2, true);
    recorder.Compare("a sound while another plays: skipped vs parsed", "BM_SoundWhilePlaying",
                     "BM_SoundParse", 10);
    PrintTiming("muted", Timings[0]);
    PrintTiming(!sinkUp || QMediaDevices::defaultAudioOutput().isNull() ? "with sound (NO OUTPUT)"
                                                                        : "with sound",
                Timings[1]);
    return 0;
}
