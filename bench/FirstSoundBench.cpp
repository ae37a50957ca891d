// SPDX-License-Identifier: GPL-3.0-or-later
// The delay of a program's first sound: from the request to play to the sink started. On the way
// the sound module is loaded (Qt Multimedia and the libraries it brings) and Qt connects to the
// sound server, both once per process, so each iteration is a fresh process of this program
// playing into a PulseAudio null sink. The module's load is timed on its own beside it: were
// the first sound late by more than GoalMs, the programs would load the module ahead.
//
// The figures are gathered here, child by child, and summed up by this program, not by the
// library's statistics: a child that played no sound is a failure to report, and the library
// crashed on the repetition such a failure cut short.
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
    std::fflush(stdout); // the figures reach the parent even if the way out crashes
    sink->Stop();
    delete sink;
    return 0;
}

// One child's two figures, in seconds; false when it failed, with the reason printed. A child
// that started its sound and then crashed on its way out counts as a failure too: the game
// would have crashed the same way.
bool RunChild(double& loaded, double& started) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {PlayOnce});
    const bool finished = child.waitForFinished(20000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    const bool played = figures.size() == 2;
    if (played) {
        loaded = figures[0].toDouble() / 1000;
        started = figures[1].toDouble() / 1000;
    }
    if (finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && played)
        return true;
    // The child's exit codes: 1 no module, 2 no sink, 3 no start, 4 never active.
    const char* what = !finished                                    ? "hung"
                       : child.exitStatus() != QProcess::NormalExit ? "crashed"
                                                                    : "gave up";
    std::printf("a child %s %s (exit code %d): %s\n", what,
                played ? "after its sound had started" : "and played no sound", child.exitCode(),
                child.readAllStandardError().trimmed().right(300).constData());
    return false;
}

constexpr int Children = 8;

// Every child's figures, in milliseconds, and the children that played nothing.
struct TFirstSounds {
    std::vector<double> LoadedMs;
    std::vector<double> StartedMs;
    int Failed = 0;
};
TFirstSounds Sounds;

void BM_FirstSound(benchmark::State& state) {
    for (auto _ : state) {
        double loaded = 0, started = 0;
        if (RunChild(loaded, started)) {
            Sounds.LoadedMs.push_back(loaded * 1000);
            Sounds.StartedMs.push_back(started * 1000);
        } else {
            ++Sounds.Failed;
        }
        state.SetIterationTime(started);
    }
}
BENCHMARK(BM_FirstSound)
    ->UseManualTime()
    ->Iterations(Children)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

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
    benchmark::Initialize(&argc, argv);
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\nFirst sound, %d children, same run:\n", Children);
    if (Sounds.Failed > 0)
        std::printf("%d of %d children failed (above): NOT MET\n", Sounds.Failed, Children);
    const bool loaded = PrintGoal("the sound module loaded", TSampleSummary::Of(Sounds.LoadedMs),
                                  "ms", GoalMs, true);
    const bool started = PrintGoal("first sound started after the request",
                                   TSampleSummary::Of(Sounds.StartedMs), "ms", GoalMs, true);
    benchmark::Shutdown();
    return Sounds.Failed == 0 && loaded && started ? 0 : 1;
}
