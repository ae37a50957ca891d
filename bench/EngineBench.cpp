// SPDX-License-Identifier: GPL-3.0-or-later
// The engine on the real frog: how long LoadAnimation of its largest animation takes against the
// time its shortest frame stays on screen, how exactly frames keep their time at speed 100,
// with the engine muted and with the real sound player, and what a frame's sound costs while
// another still plays (it is skipped) against parsing and copying it.
#include "RealFrog.h"
#include "TBenchRecorder.h"

#include "playback/TAssistantEngine.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <span>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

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
    explicit TEngineOnFrog(std::unique_ptr<TSoundPlayer> player = nullptr) {
        Actor.SetLibraryName(QStringLiteral(KV_RANA_LIBRARY));
        Engine = std::make_unique<TAssistantEngine>(&Actor, std::move(player));
        Engine->Prepare();
    }
    ~TEngineOnFrog() { Engine.reset(); }
    TAssistantActor Actor;
    std::unique_ptr<TAssistantEngine> Engine;
};

void BM_LoadLargestAnimation(benchmark::State& state) {
    TEngineOnFrog frog;
    const uint16_t largest = Largest().Number;
    const uint16_t smallest = Smallest().Number;
    for (auto _ : state) {
        if (!frog.Engine->LoadAnimation(largest))
            state.SkipWithError("the largest animation does not load");
        state.PauseTiming();
        frog.Engine->LoadAnimation(smallest);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLargestAnimation)->Unit(benchmark::kMillisecond);

// What plays of one animation showed: for every frame, how much longer (or shorter) it stayed
// than its duration, and for every play how far its length strayed from the sum of its frames.
struct TTiming {
    std::vector<double> FrameErrorMs;
    std::vector<double> PlayDriftMs;
    int Frames = 0;
};
TTiming Timings[2];

double Percentile(std::vector<double> values, double p) {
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
    TTiming& timing = Timings[sound ? 1 : 0];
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
    ->Iterations(20)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frog's largest sound.
std::span<const uint8_t> LargestSound(const TAssistantActor& actor) {
    std::span<const uint8_t> largest;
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

void PrintTiming(const char* what, const TTiming& t) {
    std::vector<double> absDrift;
    for (double d : t.PlayDriftMs)
        absDrift.push_back(std::abs(d));
    std::printf("frame timing, %-18s median %+6.2f ms, p99 %+6.2f ms per frame (goal p99 < 1 ms), "
                "drift over a play of %d frames: median %+6.2f ms, worst %6.2f ms (goal < 2 ms)\n",
                what, Percentile(t.FrameErrorMs, 0.5), Percentile(t.FrameErrorMs, 0.99), t.Frames,
                Percentile(t.PlayDriftMs, 0.5), Percentile(absDrift, 1.0));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    TBenchRecorder::Initialize(argc, argv);
    const TRealAnimation& largest = Largest();
    std::printf("real frog: %zu animations, %zu bytes decoded; largest \"%s\", %d frames, %zu "
                "bytes\n",
                RealFrog().Animations.size(), RealFrog().PlainBytes(), largest.Name.constData(),
                largest.Tables.FrameCount(), largest.Plain.size());
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    std::printf("\nEngine on the real frog, same run:\n");
    const double loadMs = recorder.Seconds("BM_LoadLargestAnimation") * 1000;
    const double frameMs = ShortestFrameMs(largest);
    const double share = 100 * loadMs / frameMs;
    if (loadMs > 0)
        std::printf(
            "LoadAnimation of the largest animation %.3f ms = %.2f %% of its shortest frame "
            "(%.0f ms at speed 100; goal < 2 %%)  %s\n",
            loadMs, share, frameMs, share < 2 ? "met" : "NOT MET");
    const double skipped = recorder.Seconds("BM_SoundWhilePlaying") * 1e9;
    const double parsed = recorder.Seconds("BM_SoundParse") * 1e9;
    if (skipped > 0 && parsed > 0)
        std::printf("a sound while another plays: skipped in %.0f ns, against %.0f ns to parse "
                    "and copy it (%.0f x)\n",
                    skipped, parsed, parsed / skipped);
    if (!Timings[0].FrameErrorMs.empty())
        PrintTiming("muted:", Timings[0]);
    if (!Timings[1].FrameErrorMs.empty())
        PrintTiming(QMediaDevices::defaultAudioOutput().isNull() ? "sound (no output):"
                                                                 : "with sound:",
                    Timings[1]);
    return 0;
}
