// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program as a desktop runs it: each on a private X server with openbox as its window
// manager, a session bus and a null sound sink. Start-up is timed from the start to the menu
// fully painted (the last damage the X server reports in its window before it stays quiet),
// against a bare Qt window painted the same way; idle CPU with the menu open and the frog
// idling, and the frog looping an animation at speed 100, are each three samples of a minute
// of the program, its X server and its window manager together (every frame the frog shows
// costs all three), at the scheduler's nanosecond grain; and the peak memory against the bare
// window's. Every figure is printed beside its goal with its median and spread.
#include "E2eHarness.h"
#include "TBenchRecorder.h"
#include "TNullSinkServer.h"
#include "platform/X11Window.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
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
    QString Caption; // the window's name; when empty, any window with a WM_CLASS (not a frame)
    std::vector<std::string> Arguments = {};
};

TProgram Game() {
    return {(BinDir() + "/kvadrel").toStdString(), BinDir().toStdString(), MenuCaption};
}

TProgram Bare() {
    return {KV_BARE_WINDOW, {}, BareCaption};
}

TProgram FrogLoop() {
    return {KV_FROG_LOOP, {}, {}, {KV_RANA_LIBRARY}};
}

// What the X server tells of the windows of one display: every top-level window gets a damage
// watch as soon as it is created (before its program can map or paint it), and each report is
// stamped as it is read. A window is fully painted once it has been painted and then stayed
// quiet for Quiet.
class TPaintWatch {
public:
    static constexpr std::chrono::milliseconds Quiet{500};

    struct TPaints {
        TClock::time_point First{};
        TClock::time_point Last{};
    };

    explicit TPaintWatch(const TDisplay& display)
        : FConnection(xcb_connect(display.Name().c_str(), nullptr)) {
        if (xcb_connection_has_error(FConnection) != 0)
            return;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(FConnection, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0)
            return;
        FDamageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(FConnection,
                                            xcb_damage_query_version(FConnection, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConnection, x11::RootOf(FConnection), XCB_CW_EVENT_MASK,
                                     &mask);
        FName = x11::Atom(FConnection, "_NET_WM_NAME");
        FUtf8 = x11::Atom(FConnection, "UTF8_STRING");
        FOk = true;
    }
    ~TPaintWatch() { xcb_disconnect(FConnection); }
    TPaintWatch(const TPaintWatch&) = delete;
    TPaintWatch& operator=(const TPaintWatch&) = delete;

    bool Ok() const { return FOk; }

    // Forgets the windows seen so far.
    void Clear() {
        Pump(TClock::now());
        for (const auto& [window, damage] : FDamages)
            xcb_damage_destroy(FConnection, damage);
        FDamages.clear();
        FPaints.clear();
        xcb_flush(FConnection);
    }

    // The first and last paint of the first window that accept takes, once that window has
    // stayed quiet for quiet (a window that animates is asked for none); none within the
    // patience.
    std::optional<TPaints> WaitPainted(const std::function<bool(xcb_window_t)>& accept,
                                       std::chrono::milliseconds quiet = Quiet) {
        const auto deadline = TClock::now() + Patience;
        std::map<xcb_window_t, bool> accepted;
        while (TClock::now() < deadline && xcb_connection_has_error(FConnection) == 0) {
            Pump(TClock::now() + std::chrono::milliseconds(20));
            for (const auto& [window, paints] : FPaints) {
                // A window's name can come after its first paint: asked again until it fits.
                bool& taken = accepted[window];
                taken = taken || accept(window);
                if (taken && TClock::now() - paints.Last >= quiet)
                    return paints;
            }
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
    // Reads events until until; a creation starts a damage watch, a damage report is stamped.
    void Pump(TClock::time_point until) {
        for (;;) {
            xcb_generic_event_t* event = xcb_poll_for_event(FConnection);
            if (event == nullptr) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(until - TClock::now());
                if (left.count() <= 0 || xcb_connection_has_error(FConnection) != 0)
                    return;
                pollfd ready{xcb_get_file_descriptor(FConnection), POLLIN, 0};
                poll(&ready, 1, static_cast<int>(left.count()));
                continue;
            }
            const auto seen = TClock::now();
            const int type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(FConnection);
                xcb_damage_create(FConnection, damage, created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(FConnection);
                FDamages[created->window] = damage;
            } else if (type == FDamageEvent) {
                const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                TPaints& paints = FPaints[damaged->drawable];
                if (paints.First == TClock::time_point{})
                    paints.First = seen;
                paints.Last = seen;
            }
            free(event);
        }
    }

    xcb_connection_t* FConnection;
    bool FOk = false;
    int FDamageEvent = -1;
    xcb_atom_t FName = XCB_ATOM_NONE;
    xcb_atom_t FUtf8 = XCB_ATOM_NONE;
    std::map<xcb_window_t, xcb_damage_damage_t> FDamages;
    std::map<xcb_window_t, TPaints> FPaints;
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

// The time the process's threads have been on a CPU, in seconds, at the scheduler's nanosecond
// grain. Threads that have ended are no longer counted; the programs measured keep theirs.
double CpuSeconds(pid_t pid) {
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

// What every program here gets besides the display: the session bus and the null sink.
class TDesktopServices {
public:
    TDesktopServices() {
        FSinkUp = FSink.Start();
        FEnv = FBus.Env();
        const QProcessEnvironment sink = FSink.Environment();
        for (const QString& name : sink.keys()) {
            if (FSinkUp && name.startsWith("PULSE_"))
                FEnv.push_back((name + "=" + sink.value(name)).toStdString());
        }
    }
    const std::vector<std::string>& Env() const { return FEnv; }
    bool SinkUp() const { return FSinkUp; }

private:
    TNullSinkServer FSink;
    TSessionBus FBus;
    bool FSinkUp = false;
    std::vector<std::string> FEnv;
};

// Made in main, so that it ends before the application does.
TDesktopServices* TheServices = nullptr;
TDesktopServices& Services() {
    return *TheServices;
}

// One desktop: an X server with openbox, and the watch on its windows' paints.
struct TDesktop {
    TDisplay Display{true};
    TPaintWatch Watch{Display};
};

struct TStartUp {
    double Seconds = 0;      // to the window fully painted
    double FrogSeconds = -1; // the game only: from the menu's last paint to the frog's first
};

bool IsMenu(TPaintWatch& watch, xcb_window_t w, const TProgram& program) {
    return watch.Name(w) == program.Caption;
}

std::optional<TStartUp> StartOnce(TDesktop& desktop, const TProgram& program) {
    desktop.Watch.Clear();
    const auto start = TClock::now();
    std::vector<std::string> argv = {program.Path};
    argv.insert(argv.end(), program.Arguments.begin(), program.Arguments.end());
    auto process = desktop.Display.Start(argv, program.Folder, Services().Env());
    const auto painted = desktop.Watch.WaitPainted(
        [&](xcb_window_t w) { return IsMenu(desktop.Watch, w, program); });
    if (!painted)
        return std::nullopt;
    TStartUp result;
    result.Seconds = std::chrono::duration<double>(painted->Last - start).count();
    if (program.Caption == MenuCaption) {
        // The frog's stage: the program's other window that paints.
        const auto frog = desktop.Watch.WaitPainted([&](xcb_window_t w) {
            return desktop.Watch.Instance(w) == QStringLiteral("kvadrel") &&
                   !IsMenu(desktop.Watch, w, program);
        });
        if (frog)
            result.FrogSeconds = std::chrono::duration<double>(frog->First - painted->Last).count();
    }
    process->Kill();
    process->Wait(5000);
    return result;
}

struct TStartUpFigures {
    std::vector<double> Ratios, GameMs, BareMs, FrogMs;
    int Failures = 0;
};
TStartUpFigures StartUps;

// The game and the bare window start in turn, each on a desktop of its own, so that a busy
// spell of the machine falls on both alike; each pair gives one ratio.
void BM_StartUp(benchmark::State& state) {
    TDesktop game, bare;
    if (!game.Watch.Ok() || !bare.Watch.Ok()) {
        state.SkipWithError("no XDamage on the X server");
        return;
    }
    for (auto _ : state) {
        const std::optional<TStartUp> a = StartOnce(game, Game());
        const std::optional<TStartUp> b = StartOnce(bare, Bare());
        if (!a || !b || a->FrogSeconds < 0) {
            ++StartUps.Failures;
            continue;
        }
        StartUps.GameMs.push_back(a->Seconds * 1000);
        StartUps.BareMs.push_back(b->Seconds * 1000);
        StartUps.FrogMs.push_back(a->FrogSeconds * 1000);
        StartUps.Ratios.push_back(a->Seconds / b->Seconds);
        state.SetIterationTime(a->Seconds);
    }
}

// One minute of a program, its X server and its window manager.
struct TMinute {
    double Percent = 0; // of one core, all three together
    double Program = 0, Server = 0, WindowManager = 0;
    double PeakMb = 0;
};

struct TMinuteFigures {
    std::vector<TMinute> Idle, Loop;
    TMinute Bare;
    int Failures = 0;
};
TMinuteFigures Minutes;

// Three desktops with the game idling, three with the frog looping and one with the bare
// window, side by side over the same minute, so that all see the same machine.
void BM_Minutes(benchmark::State& state) {
    constexpr int Samples = TSampleSummary::MinSamples;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TDesktop>> desktops;
        std::vector<std::unique_ptr<TProcess>> programs;
        const auto start = [&](const TProgram& program) {
            desktops.push_back(std::make_unique<TDesktop>());
            std::vector<std::string> argv = {program.Path};
            argv.insert(argv.end(), program.Arguments.begin(), program.Arguments.end());
            programs.push_back(
                desktops.back()->Display.Start(argv, program.Folder, Services().Env()));
        };
        for (int i = 0; i < Samples; ++i)
            start(Game());
        for (int i = 0; i < Samples; ++i)
            start(FrogLoop());
        start(Bare());
        // Each window fully painted, then past the start-up and the frog's first steps.
        const TProgram kinds[] = {Game(), FrogLoop(), Bare()};
        for (size_t i = 0; i < desktops.size(); ++i) {
            const TProgram& program = kinds[i < Samples ? 0 : i < 2 * Samples ? 1 : 2];
            TPaintWatch& watch = desktops[i]->Watch;
            const bool painted = watch
                                     .WaitPainted(
                                         [&](xcb_window_t w) {
                                             return program.Caption.isEmpty()
                                                        ? !watch.Instance(w).isEmpty()
                                                        : watch.Name(w) == program.Caption;
                                         },
                                         program.Caption.isEmpty() ? std::chrono::milliseconds(0)
                                                                   : TPaintWatch::Quiet)
                                     .has_value();
            if (!painted) {
                std::printf("%s never painted its window on %s\n", program.Path.c_str(),
                            desktops[i]->Display.Name().c_str());
                ++Minutes.Failures;
                state.SkipWithError("a window never appeared");
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        std::vector<std::array<double, 3>> before;
        const auto pids = [&](size_t i) {
            return std::array<pid_t, 3>{programs[i]->Pid(), desktops[i]->Display.ServerPid(),
                                        desktops[i]->Display.WindowManagerPid()};
        };
        const auto cpu = [&](size_t i) {
            std::array<double, 3> seconds{};
            for (int k = 0; k < 3; ++k)
                seconds[k] = CpuSeconds(pids(i)[k]);
            return seconds;
        };
        for (size_t i = 0; i < desktops.size(); ++i)
            before.push_back(cpu(i));
        const auto from = TClock::now();
        std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));
        const double elapsed = std::chrono::duration<double>(TClock::now() - from).count();
        for (size_t i = 0; i < desktops.size(); ++i) {
            const std::array<double, 3> after = cpu(i);
            TMinute m;
            m.Program = (after[0] - before[i][0]) / elapsed * 100;
            m.Server = (after[1] - before[i][1]) / elapsed * 100;
            m.WindowManager = (after[2] - before[i][2]) / elapsed * 100;
            m.Percent = m.Program + m.Server + m.WindowManager;
            m.PeakMb = PeakMegabytes(programs[i]->Pid());
            if (i < Samples)
                Minutes.Idle.push_back(m);
            else if (i < 2 * Samples)
                Minutes.Loop.push_back(m);
            else
                Minutes.Bare = m;
        }
    }
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minutes)->Iterations(1)->Unit(benchmark::kSecond);

namespace {

void PrintMinutes(const char* what, const std::vector<TMinute>& minutes, double goal) {
    std::vector<double> all, program, server, manager;
    for (const TMinute& m : minutes) {
        all.push_back(m.Percent);
        program.push_back(m.Program);
        server.push_back(m.Server);
        manager.push_back(m.WindowManager);
    }
    PrintGoal(what, TSampleSummary::Of(all), "%", goal, true, "a core");
    std::printf("%-50s program %.3f %%, X server %.3f %%, window manager %.3f %% (medians)\n", "",
                TSampleSummary::Of(program).Median, TSampleSummary::Of(server).Median,
                TSampleSummary::Of(manager).Median);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TDesktopServices services;
    TheServices = &services;
    if (!Services().SinkUp())
        std::printf("no PulseAudio server: the programs run without a sound sink  NOT MET\n");
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nThe program on a desktop (openbox, session bus, null sink), same run:\n");
    if (StartUps.Failures > 0)
        std::printf("%d start-ups never painted their window: NOT MET\n", StartUps.Failures);
    PrintGoal("start to the menu fully painted, vs bare window",
              TSampleSummary::Of(StartUps.Ratios), "x", 1.2, true);
    std::printf("%-50s game %.1f ms, bare %.1f ms (medians)\n", "",
                TSampleSummary::Of(StartUps.GameMs).Median,
                TSampleSummary::Of(StartUps.BareMs).Median);
    PrintGoal("the frog's first paint after the menu's last", TSampleSummary::Of(StartUps.FrogMs),
              "ms", 200, true);
    if (Minutes.Failures > 0)
        std::printf("a minute's window never appeared: NOT MET\n");
    PrintMinutes("idle, menu open, frog idling: CPU", Minutes.Idle, 0.3);
    PrintMinutes("frog looping at speed 100: CPU", Minutes.Loop, 0.6);
    std::vector<double> more;
    for (const TMinute& m : Minutes.Idle)
        more.push_back(m.PeakMb - Minutes.Bare.PeakMb);
    PrintGoal("peak memory, more than the bare window's", TSampleSummary::Of(more), "MB", 15, true);
    benchmark::Shutdown();
    return 0;
}
