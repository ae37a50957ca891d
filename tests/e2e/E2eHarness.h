// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// Drives the real program on a private X server: starts Xvfb (and a window manager when a test
// needs one), starts programs on it, moves the pointer and types with xdotool, and reads the
// screen with ImageMagick's import. Every process it starts is ended with it.
//
// How to wait. These tests run on shared machines where a busy one takes seconds to start a
// program, to map a window or to paint it, so a test never sleeps a fixed time: it waits for the
// very thing its next step needs, polling with the generous Patience limit, and a test that
// passes waits only as long as the program takes.
// - A window: FindWindow (shown), then WaitPainted before reading or clicking into it.
// - A picture on the screen: WaitForScreen; a program's own output: WaitUntil on its log.
// - Before asserting a state that comes about, WaitUntil it holds, then assert it.
// - That something does NOT happen: first wait for what would make it happen (the input taken,
//   the window shown, another effect of the same input), then HoldsFor a short while.
// - After a helper that asserts, check HasFatalFailure() (or ASSERT_NO_FATAL_FAILURE): a test
//   that goes on without its window would wait on nothing.
// A wait that fails prints Report(): the window tree and what every started program said.
namespace e2e {

// How long a test waits for what it needs before it gives up. Long, because the tests run on
// shared machines, where a busy one can take many seconds to start a program or to paint;
// a test that passes waits only as long as the program takes.
inline constexpr std::chrono::milliseconds Patience = std::chrono::seconds(60);

// A child process with its own environment additions; killed when destroyed.
class TProcess {
public:
    TProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
             const std::string& workingDirectory = {});
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    bool IsRunning();
    // Waits for the end and answers the exit status, or -1 when it is still running after ms.
    int Wait(int ms = static_cast<int>(Patience.count()));
    void Kill();
    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
    int FStatus = -1;
    size_t FRecord = 0;
};

// Runs a command to its end and answers what it printed (stdout); status receives its exit code.
// With a limit, a command still running then is killed and status receives -1.
std::string Run(const std::vector<std::string>& argv, int* status = nullptr,
                const std::vector<std::string>& env = {},
                std::chrono::milliseconds limit = std::chrono::milliseconds::zero());

// Polls until the condition holds or the time is up; answers the condition's last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = Patience);
// Polls the condition for the whole duration; answers whether it held every time. For checks
// that something does not happen, after waiting for what would make it happen.
bool HoldsFor(const std::function<bool()>& condition, std::chrono::milliseconds duration);

// The folder of the built program and its data files.
QString BinDir();
// How many pixels of the area of a screenshot are not of the colour.
int PixelsOtherThan(const QImage& shot, const QRect& area, QRgb colour);
// A fresh scratch folder for this test, removed when the process ends.
QString ScratchDir();

class TDisplay {
public:
    // A 24-bit screen, 1024 x 768 unless asked otherwise; with a window manager when asked.
    explicit TDisplay(bool windowManager = false, QSize screen = {1024, 768});
    ~TDisplay();

    const std::string& Name() const { return FName; }
    // The X server's process, so that what it spends for a program can be measured.
    pid_t ServerPid() const { return FServer ? FServer->Pid() : -1; }
    pid_t WindowManagerPid() const { return FWindowManager ? FWindowManager->Pid() : -1; }
    std::vector<std::string> Env() const;

    // Starts a program on this display (environment: DISPLAY, HOME, XDG_RUNTIME_DIR, then
    // extraEnv's "NAME=value" entries).
    std::unique_ptr<TProcess> Start(const std::vector<std::string>& argv,
                                    const std::string& workingDirectory = {},
                                    const std::vector<std::string>& extraEnv = {}) const;
    std::string Xdotool(const std::vector<std::string>& args, int* status = nullptr) const;

    // The first visible window whose name equals name, waiting up to the timeout; 0 if none.
    unsigned long FindWindow(const QString& name,
                             std::chrono::milliseconds timeout = Patience) const;
    // Waits until the window is mapped and its client area shows the same picture in two
    // screenshots in a row that is not the bare black screen: it has been painted and has
    // settled. Answers the last screenshot, or a null picture when the time ran out.
    QImage WaitPainted(unsigned long window, std::chrono::milliseconds timeout = Patience) const;
    // Takes screenshots until one satisfies the condition; answers the last one taken.
    QImage WaitForScreen(const std::function<bool(const QImage&)>& condition,
                         std::chrono::milliseconds timeout = Patience) const;
    // What a failed wait prints: the server's window tree and every process the test started,
    // whether it still runs and what it wrote on stderr.
    std::string Report() const;
    // The window's client area on the screen, frame excluded.
    QRect WindowGeometry(unsigned long window) const;

    QImage Screenshot() const;
    // Saves a screenshot where a person can look at it (under the build's e2e-shots folder).
    QImage SaveScreenshot(const QString& name) const;

    void MoveTo(QPoint point) const;
    void Click(QPoint point, int button = 1) const;
    // Presses at from, moves in steps to to, releases there.
    void Drag(QPoint from, QPoint to, int button) const;
    void Key(const std::string& keys) const;
    // Gives the window the focus through the window manager and waits until it has it, so
    // keys typed next reach it even on a busy machine.
    void Activate(unsigned long window) const;
    // Asks the window manager to close the window, as its close box does.
    void Close(unsigned long window) const;

private:
    void StartWindowManager();
    // Runs an X tool on this display, killed if it hangs.
    std::string X(const std::vector<std::string>& argv, int* status = nullptr) const;

    std::string FName;
    std::string FHome;
    std::unique_ptr<TProcess> FServer;
    std::unique_ptr<TProcess> FWindowManager;
};

} // namespace e2e
