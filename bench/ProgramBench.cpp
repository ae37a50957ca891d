// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program against a bare Qt program showing one window, both on private X servers:
// the time from start to the window on screen, the CPU used over a minute with the menu open
// and the frog idling (the program's and its X server's together, since every frame the frog
// shows costs the server as well), and the peak memory. Each figure is printed beside its
// reference. The two programs take turns, or run side by side, so that both see the same
// load of the machine.
#include "E2eHarness.h"
#include "platform/X11Window.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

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

// The X server's own word that a top-level window is mapped: a watch on the root window's
// children. Start-ups are timed by it rather than by polling with xdotool, whose every look is a
// program started beside the one measured, competing with what that one does right after its
// map (the game paints and loads its frog then; a bare window does nothing).
class TMapWatch {
public:
    explicit TMapWatch(const TDisplay& display)
        : FConnection(xcb_connect(display.Name().c_str(), nullptr)) {
        if (xcb_connection_has_error(FConnection) != 0)
            return;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConnection, x11::RootOf(FConnection), XCB_CW_EVENT_MASK,
                                     &mask);
        FName = x11::Atom(FConnection, "_NET_WM_NAME");
        FUtf8 = x11::Atom(FConnection, "UTF8_STRING");
    }
    ~TMapWatch() { xcb_disconnect(FConnection); }
    TMapWatch(const TMapWatch&) = delete;
    TMapWatch& operator=(const TMapWatch&) = delete;

    // Forgets the maps seen so far.
    void Clear() {
        Sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection))
            free(event);
    }

    // The time the next mapped window that accept takes was read; none within the patience.
    std::optional<TClock::time_point> WaitMapped(const std::function<bool(xcb_window_t)>& accept) {
        const auto deadline = TClock::now() + Patience;
        while (TClock::now() < deadline && xcb_connection_has_error(FConnection) == 0) {
            xcb_generic_event_t* event = xcb_poll_for_event(FConnection);
            if (event == nullptr) {
                pollfd ready{xcb_get_file_descriptor(FConnection), POLLIN, 0};
                poll(&ready, 1, 100);
                continue;
            }
            const auto seen = TClock::now();
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            free(event);
            if (mapped && accept(window))
                return seen;
        }
        return std::nullopt;
    }

    QString Name(xcb_window_t window) const {
        return QString::fromUtf8(x11::Property(FConnection, window, FName, FUtf8));
    }
    // The instance part of WM_CLASS.
    QString Instance(xcb_window_t window) const {
        // The property holds the instance and the class, each ended by a zero byte.
        const QByteArray value =
            x11::Property(FConnection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        return QString::fromLatin1(value.left(value.indexOf('\0')));
    }

private:
    void Sync() {
        free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    }

    xcb_connection_t* FConnection;
    xcb_atom_t FName = XCB_ATOM_NONE;
    xcb_atom_t FUtf8 = XCB_ATOM_NONE;
};

// A session bus of its own, as every desktop has one: Qt's accessibility bridge connects to it
// when a window first has something to tell a screen reader, and without a bus the D-Bus library
// tries to launch one, a cost no desktop pays. Programs started with Env() find it.
class TSessionBus {
public:
    TSessionBus()
        : FSocket((ScratchDir() + "/bench-bus-" + QString::number(getpid())).toStdString()),
          FDaemon(std::make_unique<TProcess>(std::vector<std::string>{
              "dbus-daemon", "--session", "--nofork", "--address=unix:path=" + FSocket})) {
        WaitUntil([&] { return std::filesystem::exists(FSocket); });
    }
    ~TSessionBus() {
        FDaemon->Kill();
        FDaemon->Wait(5000);
        std::filesystem::remove(FSocket);
    }
    std::vector<std::string> Env() const {
        return {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + FSocket};
    }

private:
    std::string FSocket;
    std::unique_ptr<TProcess> FDaemon;
};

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

// The same at nanosecond grain, for a start-up that lasts a few of those clock ticks: the
// scheduler's count of each thread on the CPU (threads that have ended are not counted, which a
// start-up does not have).
double StartCpuSeconds(pid_t pid) {
    std::error_code error;
    unsigned long long nanoseconds = 0;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return double(nanoseconds) / 1e9;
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

struct TStartUp {
    double Seconds = 0;
    double CpuSeconds = 0;  // the program's own until its window is on screen
    double FrogSeconds = 0; // from the menu on screen to the frog beside it
};

std::optional<TStartUp> StartOnce(const TDisplay& display, TMapWatch& watch, const TSessionBus& bus,
                                  const TProgram& program) {
    watch.Clear();
    const auto start = TClock::now();
    std::vector<std::string> argv = {program.Path};
    argv.insert(argv.end(), program.Arguments.begin(), program.Arguments.end());
    auto process = display.Start(argv, program.Folder, bus.Env());
    const auto shown =
        watch.WaitMapped([&](xcb_window_t w) { return watch.Name(w) == program.Caption; });
    if (!shown)
        return std::nullopt;
    TStartUp result;
    result.Seconds = std::chrono::duration<double>(*shown - start).count();
    result.CpuSeconds = StartCpuSeconds(process->Pid());
    if (program.Caption == MenuCaption) {
        // The frog's stage: the next of the program's windows to be mapped.
        const auto frog = watch.WaitMapped(
            [&](xcb_window_t w) { return watch.Instance(w) == QStringLiteral("kvadrel"); });
        if (!frog)
            return std::nullopt;
        result.FrogSeconds = std::chrono::duration<double>(*frog - *shown).count();
    }
    process->Kill();
    process->Wait(5000);
    return result;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TStartUpFigures {
    TStartUp Game, Bare, Label;
};
TStartUpFigures StartUp;

// The game and its references start in turn, each on a server of its own, so that a busy
// spell of the machine falls on all alike; the medians are compared.
void BM_StartUp(benchmark::State& state) {
    const TProgram programs[] = {Game(), Bare(), Label()};
    TDisplay displays[3];
    TMapWatch watches[3] = {TMapWatch(displays[0]), TMapWatch(displays[1]), TMapWatch(displays[2])};
    const TSessionBus bus;
    std::vector<double> seconds[3], cpu[3], frog;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const std::optional<TStartUp> once =
                StartOnce(displays[i], watches[i], bus, programs[i]);
            if (!once) {
                state.SkipWithError("a window never appeared");
                return;
            }
            seconds[i].push_back(once->Seconds);
            if (i == 0)
                frog.push_back(once->FrogSeconds);
            cpu[i].push_back(once->CpuSeconds);
        }
        state.SetIterationTime(seconds[0].back());
    }
    TStartUp* figures[] = {&StartUp.Game, &StartUp.Bare, &StartUp.Label};
    for (int i = 0; i < 3; ++i)
        *figures[i] = {Median(seconds[i]), Median(cpu[i])};
    StartUp.Game.FrogSeconds = Median(frog);
    state.counters["game_ms"] = StartUp.Game.Seconds * 1000;
    state.counters["bare_ms"] = StartUp.Bare.Seconds * 1000;
    state.counters["label_ms"] = StartUp.Label.Seconds * 1000;
    state.counters["game_cpu_ms"] = StartUp.Game.CpuSeconds * 1000;
    state.counters["frog_after_ms"] = StartUp.Game.FrogSeconds * 1000;
    state.counters["bare_cpu_ms"] = StartUp.Bare.CpuSeconds * 1000;
}

struct TIdleFigures {
    double GameCpu = 0, BareCpu = 0, GameServerCpu = 0, BareServerCpu = 0, GameMb = 0, BareMb = 0;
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
        const pid_t pids[] = {game->Pid(), bare->Pid(), gameDisplay.ServerPid(),
                              bareDisplay.ServerPid()};
        double before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = CpuSeconds(pids[i]);
        std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));
        double percent[4];
        for (int i = 0; i < 4; ++i)
            percent[i] = (CpuSeconds(pids[i]) - before[i]) / IdleSeconds * 100;
        Idle.GameCpu = percent[0];
        Idle.BareCpu = percent[1];
        Idle.GameServerCpu = percent[2];
        Idle.BareServerCpu = percent[3];
        Idle.GameMb = PeakMegabytes(game->Pid());
        Idle.BareMb = PeakMegabytes(bare->Pid());
        state.counters["game_cpu_pct"] = Idle.GameCpu;
        state.counters["game_server_cpu_pct"] = Idle.GameServerCpu;
        state.counters["bare_cpu_pct"] = Idle.BareCpu;
        state.counters["bare_server_cpu_pct"] = Idle.BareServerCpu;
        state.counters["game_peak_MB"] = Idle.GameMb;
        state.counters["bare_peak_MB"] = Idle.BareMb;
    }
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMinute)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (StartUp.Bare.Seconds > 0) {
        const TStartUp& game = StartUp.Game;
        const TStartUp& bare = StartUp.Bare;
        const double ratio = game.Seconds / bare.Seconds;
        std::printf("%-40s %7.1f ms vs bare %5.1f ms = %.2f x  (goal <= 1.10 x)  %s\n",
                    "start-up to the menu on screen", game.Seconds * 1000, bare.Seconds * 1000,
                    ratio, ratio <= 1.1 ? "met" : "NOT MET");
        std::printf("%-40s %7.1f ms vs bare %5.1f ms = %.2f x\n", "  its CPU time until then",
                    game.CpuSeconds * 1000, bare.CpuSeconds * 1000,
                    bare.CpuSeconds > 0 ? game.CpuSeconds / bare.CpuSeconds : 0);
        std::printf("%-40s %7.1f ms  (goal <= 200 ms)  %s\n", "the frog after the menu",
                    game.FrogSeconds * 1000, game.FrogSeconds <= 0.2 ? "met" : "NOT MET");
        // For information: the same window with one line of text, which sets up the fonts.
        std::printf("%-40s %7.1f ms vs label %4.1f ms = %.2f x\n",
                    "start-up against a window with text", game.Seconds * 1000,
                    StartUp.Label.Seconds * 1000, game.Seconds / StartUp.Label.Seconds);
    }
    if (Idle.GameMb > 0) {
        const double game = Idle.GameCpu + Idle.GameServerCpu;
        std::printf("%-40s %7.3f %% of a core (%.3f + X server %.3f) vs bare %.3f %% "
                    "(%.3f + %.3f)  (goal < 0.5 %%)  %s\n",
                    "CPU over 60 s, menu open, frog idling", game, Idle.GameCpu, Idle.GameServerCpu,
                    Idle.BareCpu + Idle.BareServerCpu, Idle.BareCpu, Idle.BareServerCpu,
                    game < 0.5 ? "met" : "NOT MET");
        const double more = Idle.GameMb - Idle.BareMb;
        std::printf("%-40s %7.1f MB vs bare %.1f MB = +%.1f MB  (goal <= +15 MB)  %s\n",
                    "peak memory", Idle.GameMb, Idle.BareMb, more, more <= 15 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
