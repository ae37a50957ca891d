// SPDX-License-Identifier: GPL-3.0-or-later
// The delay of a program's first sound: from the request to play to the sink started. On the way
// the sound module is loaded (Qt Multimedia and the libraries it brings) and Qt connects to the
// sound server, both once per process, so each iteration is a fresh process of this program
// playing into a PulseAudio null sink. The module's load is timed on its own beside it: were
// the first sound late by more than GoalMs, the programs would load the module ahead.
#include "TBenchRecorder.h"
#include "TNullSinkServer.h"

#include "sound/TAudioModule.h"
#include "sound/TAudioOutput.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using TClock = std::chrono::steady_clock;

constexpr double GoalMs = 50;
constexpr const char* PlayOnce = "--play-once";

double MsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// The child: plays the first sound as the sound player does, and prints the milliseconds to
// the module loaded and to the sink started.
int PlayFirstSound(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const TClock::time_point requested = TClock::now();
    TAudioOutput* output = TAudioModule::Program()->Output();
    const double loadedMs = MsSince(requested);
    if (output == nullptr)
        return 1;
    TAudioSink* sink = output->NewSink(
        22050, 1, TSoundPlayer::sfInt16, [](TAudioSink::TState) {}, nullptr);
    if (sink == nullptr)
        return 2;
    auto* samples = new QBuffer(sink);
    samples->setData(QByteArray(22050, '\0'));
    samples->open(QIODevice::ReadOnly);
    if (!sink->Start(samples))
        return 3;
    const QDeadlineTimer deadline(5000);
    while (sink->State() != TAudioSink::asActive && !deadline.hasExpired())
        QCoreApplication::processEvents();
    const double startedMs = MsSince(requested);
    if (sink->State() != TAudioSink::asActive)
        return 4;
    std::printf("%.3f %.3f\n", loadedMs, startedMs);
    sink->Stop();
    delete sink;
    return 0;
}

// One child's two figures, in seconds; false when it failed.
bool RunChild(double& loaded, double& started) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {PlayOnce});
    if (!child.waitForFinished(20000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return false;
    loaded = figures[0].toDouble() / 1000;
    started = figures[1].toDouble() / 1000;
    return true;
}

void FirstSoundFigure(benchmark::State& state, bool startedNotLoaded) {
    for (auto _ : state) {
        double loaded = 0, started = 0;
        if (!RunChild(loaded, started)) {
            state.SkipWithError("the child played no sound");
            return;
        }
        state.SetIterationTime(startedNotLoaded ? started : loaded);
    }
}

void BM_FirstSoundStarted(benchmark::State& state) {
    FirstSoundFigure(state, true);
}
BENCHMARK(BM_FirstSoundStarted)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_SoundModuleLoaded(benchmark::State& state) {
    FirstSoundFigure(state, false);
}
BENCHMARK(BM_SoundModuleLoaded)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], PlayOnce) == 0)
        return PlayFirstSound(argc, argv);
    QCoreApplication application(argc, argv);
    TNullSinkServer server;
    if (!server.Start()) {
        std::printf("no PulseAudio server: the first sound is not measured\n");
        return 0;
    }
    TBenchRecorder::Initialize(argc, argv);
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    const double startedMs =
        recorder.Seconds("BM_FirstSoundStarted/iterations:8/manual_time") * 1000;
    const double loadedMs =
        recorder.Seconds("BM_SoundModuleLoaded/iterations:8/manual_time") * 1000;
    if (startedMs > 0)
        std::printf("\nfirst sound started %.1f ms after the request, %.1f ms of it the sound "
                    "module's load (goal < %.0f ms, else load it ahead)  %s\n",
                    startedMs, loadedMs, GoalMs, startedMs < GoalMs ? "met" : "NOT MET");
    return 0;
}
