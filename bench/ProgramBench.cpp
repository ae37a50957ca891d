// The whole program against a bare Qt program showing one window, both on private X servers:
// the time from start to the window on screen, the CPU used over a minute with the menu open
// and the frog idling, and the peak memory. Each figure is printed beside its reference.
#include "E2eHarness.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace e2e;
using TClock = std::chrono::steady_clock;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString BareCaption = QStringLiteral("Bare");
constexpr int IdleSeconds = 60;

struct TProgram {
    std::string Path;
    std::string Folder;
    QString Caption;
    std::vector<std::string> Arguments = {};
};

TProgram Game() {
    return {(BinDir() + "/kvadrel").toStdString(), BinDir().toStdString(), MenuCaption};
}

TProgram Bare() {
    return {KV_BARE_WINDOW, {}, BareCaption};
}

TProgram Label() {
    return {KV_BARE_WINDOW, {}, QStringLiteral("Label"), {"--label"}};
}

// Polls more finely than the tests' harness: the start-up is a fraction of a second.
bool WaitShown(const TDisplay& display, const QString& caption) {
    const auto deadline = TClock::now() + Patience;
    while (TClock::now() < deadline) {
        const std::string out = display.Xdotool(
            {"search", "--onlyvisible", "--name", "^" + caption.toStdString() + "$"});
        if (std::strtoul(out.c_str(), nullptr, 10) != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// User and system time of the process so far, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// The peak resident set of the process, in MB.
double PeakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void BM_StartUp(benchmark::State& state, TProgram program) {
    TDisplay display;
    for (auto _ : state) {
        const auto start = TClock::now();
        std::vector<std::string> argv = {program.Path};
        argv.insert(argv.end(), program.Arguments.begin(), program.Arguments.end());
        auto process = display.Start(argv, program.Folder);
        if (!WaitShown(display, program.Caption)) {
            state.SkipWithError("the window never appeared");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
        process->Kill();
        process->Wait(5000);
    }
}

struct TIdleFigures {
    double GameCpu = 0, BareCpu = 0, GameMb = 0, BareMb = 0;
};
TIdleFigures Idle;

// Both programs run side by side over the same minute, so that they see the same machine.
void BM_IdleMinute(benchmark::State& state) {
    for (auto _ : state) {
        TDisplay gameDisplay;
        TDisplay bareDisplay;
        auto game = gameDisplay.Start({Game().Path}, Game().Folder);
        auto bare = bareDisplay.Start({Bare().Path});
        if (!WaitShown(gameDisplay, MenuCaption) || !WaitShown(bareDisplay, BareCaption)) {
            state.SkipWithError("a window never appeared");
            return;
        }
        // Past the start-up and the frog's first steps.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double game0 = CpuSeconds(game->Pid());
        const double bare0 = CpuSeconds(bare->Pid());
        std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));
        Idle.GameCpu = (CpuSeconds(game->Pid()) - game0) / IdleSeconds * 100;
        Idle.BareCpu = (CpuSeconds(bare->Pid()) - bare0) / IdleSeconds * 100;
        Idle.GameMb = PeakMegabytes(game->Pid());
        Idle.BareMb = PeakMegabytes(bare->Pid());
        state.counters["game_cpu_pct"] = Idle.GameCpu;
        state.counters["bare_cpu_pct"] = Idle.BareCpu;
        state.counters["game_peak_MB"] = Idle.GameMb;
        state.counters["bare_peak_MB"] = Idle.BareMb;
    }
}

class TRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                FSeconds[run.run_name.str()] = run.real_accumulated_time / run.iterations;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Seconds(const std::string& name) const {
        const auto found = FSeconds.find(name);
        return found == FSeconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> FSeconds;
};

} // namespace

BENCHMARK_CAPTURE(BM_StartUp, kvadrel, Game())
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, bare, Bare())
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, label, Label())
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMinute)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double game = recorder.Seconds("BM_StartUp/kvadrel/iterations:3/repeats:5/manual_time");
    const double bare = recorder.Seconds("BM_StartUp/bare/iterations:3/repeats:5/manual_time");
    const double label = recorder.Seconds("BM_StartUp/label/iterations:3/repeats:5/manual_time");
    if (game > 0 && bare > 0)
        std::printf("%-40s %7.0f ms vs bare %5.0f ms = %.2f x  (goal <= 1.30 x)  %s\n",
                    "start-up to the menu on screen", game * 1000, bare * 1000, game / bare,
                    game / bare <= 1.3 ? "met" : "NOT MET");
    // For information: the same window with one line of text, which sets up the fonts.
    if (game > 0 && label > 0)
        std::printf("%-40s %7.0f ms vs label %4.0f ms = %.2f x\n",
                    "start-up against a window with text", game * 1000, label * 1000, game / label);
    if (Idle.GameMb > 0) {
        std::printf("%-40s %7.2f %% of a core vs bare %.2f %%  (goal < 1 %%)  %s\n",
                    "CPU over 60 s, menu open, frog idling", Idle.GameCpu, Idle.BareCpu,
                    Idle.GameCpu < 1 ? "met" : "NOT MET");
        const double more = Idle.GameMb - Idle.BareMb;
        std::printf("%-40s %7.1f MB vs bare %.1f MB = +%.1f MB  (goal <= +25 MB)  %s\n",
                    "peak memory", Idle.GameMb, Idle.BareMb, more, more <= 25 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
