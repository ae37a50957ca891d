// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"
#include "E2eKeymap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

// Runs child processes and drives programs on a private X server, mostly by running command-line X
// tools as further children. Spawn forks them all: TProcess keeps a long-lived child and records
// it in the shared Started() list, while Run gathers one command's stdout and leaves no record.
// TDisplay's constructor works in a fixed order: server, keymap, home folder, then the window
// manager, which needs all three. Its queries and input then go through X() to Run, with the
// display's environment and a time limit. Waiting is polling through WaitUntil, and a long window
// wait that fails prints Report(), built from Started() and the stderr logs.
std::vector<char*> CStrings(const std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (const std::string& s : strings)
        result.push_back(const_cast<char*>(s.c_str()));
    result.push_back(nullptr);
    return result;
}

// Answers the child's pid, or -1 when fork fails. The child never returns from here: it becomes
// the program or ends with 126 (no such working directory) or 127 (program not started). A
// negative stdoutFd or an empty stderrFile sends that stream to /dev/null.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& workingDirectory, int stdoutFd, const std::string& stderrFile = {}) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: its own process group, so a kill reaches whatever it starts too.
    setpgid(0, 0);
    // putenv keeps the pointer rather than a copy; the strings live on in the child's own memory
    // until the exec.
    for (const std::string& assignment : env)
        putenv(const_cast<char*>(assignment.c_str()));
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
        _exit(126);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(stdoutFd >= 0 ? stdoutFd : devNull, STDOUT_FILENO);
    // With KV_E2E_VERBOSE set, stderr stays the one inherited from the test and no log file is
    // written, so Report() then finds nothing to quote.
    if (getenv("KV_E2E_VERBOSE") == nullptr) {
        const int err = stderrFile.empty()
                            ? devNull
                            : open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err >= 0 ? err : devNull, STDERR_FILENO);
    }
    std::vector<char*> args = CStrings(argv);
    // Comes back only on failure. The exit after it is _exit, because exit would run the test's
    // own exit handlers and flush its copied output buffers a second time.
    execvp(args[0], args.data());
    _exit(127);
}

// The process id an X server wrote into its lock file, or -1.
pid_t LockOwner(const std::string& lock) {
    QFile file(QString::fromStdString(lock));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // The number is padded with blanks and ends in a newline, hence trimmed(): "       445\n"
    // gives 445.
    const pid_t pid = file.readAll().trimmed().toInt(&ok);
    return ok ? pid : -1;
}

// Every process the tests started, for the report of a wait that failed: a program that died
// on start says why only on its stderr.
struct TStarted {
    std::string Command;
    std::string ErrorLog;
    pid_t Pid = -1;
    // Stays -1 until the end is known; a death by signal is stored as 128 plus the signal number.
    int Status = -1;
    // Cleared when the owning TProcess reaps the child, so a program that has ended but was not
    // yet waited for still counts as running here.
    bool Running = true;
    bool Killed = false;
};

// Entries are only ever appended, so the index a TProcess holds in FRecord stays right, and the
// report can still tell of processes whose TProcess is gone.
std::deque<TStarted>& Started() {
    static std::deque<TStarted> started;
    return started;
}

// Answers the end of the file, or an empty string when it cannot be opened. With the default
// limit, a file of 10000 bytes is read from offset 6000.
std::string Tail(const std::string& path, qint64 bytes = 4000) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > bytes)
        file.seek(file.size() - bytes);
    return file.readAll().toStdString();
}

// Shorter waits are the tests' own checks that something does not show up.
constexpr std::chrono::seconds ReportAfter(5);

} // namespace

TProcess::TProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& workingDirectory) {
    // Numbers the logs so that two runs of one program keep separate files: the third process, if
    // it is Xvfb, writes 3-Xvfb.txt.
    static int serial = 0;
    const QString dir = ScratchDir() + "/stderr";
    QDir().mkpath(dir);
    const std::string errorLog =
        QStringLiteral("%1/%2-%3.txt")
            .arg(dir)
            .arg(++serial)
            .arg(QFileInfo(QString::fromStdString(argv.front())).fileName())
            .toStdString();
    // Only a failed fork throws below. A program that does not exist still gives a pid here and
    // shows up later as exit status 127.
    FPid = Spawn(argv, env, workingDirectory, -1, errorLog);
    if (FPid < 0)
        throw std::runtime_error("cannot start " + argv.front());
    std::string command;
    for (const std::string& word : argv)
        command += (command.empty() ? "" : " ") + word;
    Started().push_back({command, errorLog, FPid});
    FRecord = Started().size() - 1;
}

TProcess::~TProcess() {
    Kill();
}

// This check also reaps a child that has ended, after which Pid() answers -1; ask IsRunning()
// before comparing Pid().
bool TProcess::IsRunning() {
    return Wait(0) == -1 && FPid > 0;
}

// Once the child has been reaped, further calls answer the stored status at once. With ms at 0 the
// child is still checked once, because the deadline is tested after waitpid.
int TProcess::Wait(int ms) {
    if (FPid <= 0)
        return FStatus;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(FPid, &status, WNOHANG);
        if (done == FPid) {
            // A child ended by SIGKILL (9) answers 137.
            FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // The system may give a reaped pid to another process, so it is forgotten here and
            // Kill() can no longer signal it.
            FPid = -1;
            Started()[FRecord].Running = false;
            Started()[FRecord].Status = FStatus;
            return FStatus;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TProcess::Kill() {
    if (FPid <= 0)
        return;
    // Set before the signal, while the record is still open, so that the report says the test
    // ended it instead of showing an exit status.
    Started()[FRecord].Killed = true;
    // The negative pid addresses the whole process group that Spawn made the child lead.
    kill(-FPid, SIGTERM);
    // Two seconds to leave on its own after SIGTERM; SIGKILL, which cannot be ignored, follows.
    if (Wait(2000) == -1) {
        kill(-FPid, SIGKILL);
        Wait(2000);
    }
}

std::string Run(const std::vector<std::string>& argv, int* status,
                const std::vector<std::string>& env, std::chrono::milliseconds limit) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = Spawn(argv, env, {}, pipeFds[1]);
    // The parent must drop its copy of the write end, or read would never see the end of the
    // output.
    close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string output;
    bool overdue = false;
    char buffer[4096];
    for (;;) {
        // -1 makes poll wait without end, which is what a limit of zero means.
        int wait = -1;
        if (limit.count() > 0) {
            // The time left is worked out anew each round, so the limit covers the whole command
            // and not each piece of output. It is held at 0 or above, since a negative value would
            // make poll wait for ever.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            wait = static_cast<int>(std::max<long long>(0, left.count()));
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        const int ready = poll(&fd, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            overdue = true;
            break;
        }
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 is the end of the output, reached once every process holding the write end has closed
        // it.
        if (n <= 0)
            break;
        output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (overdue) {
        // Must come before the waitpid below, which would otherwise block on a command that is
        // still running.
        kill(-pid, SIGKILL);
        std::printf("Given up after %lld ms: %s\n", static_cast<long long>(limit.count()),
                    argv.front().c_str());
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    // A death by signal gives plain 128 here, without the signal number that TProcess::Wait adds.
    // An overdue command gives -1, and what it printed so far is still returned.
    if (status != nullptr)
        *status = overdue ? -1 : WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
    return output;
}

// The condition runs at least once, even with a zero timeout, and once more after the deadline has
// passed, so a state reached during the last sleep still counts. It must bear being called
// repeatedly.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Checks at the start, about every 50 ms, and once more at the end: 300 ms makes at most six
// checks and the final one. The first failure ends it.
bool HoldsFor(const std::function<bool()>& condition, std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        if (!condition())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return condition();
}

QString BinDir() {
    return QStringLiteral(KV_BIN_DIR);
}

// Made on the first call and shared by all displays of the process.
QString ScratchDir() {
    static QTemporaryDir dir;
    return dir.path();
}

TDisplay::TDisplay(bool windowManager, QSize screen) {
    const std::string size =
        std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    // A display number of our own: parallel tests each start their own server.
    for (int n = 100 + getpid() % 800;; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(lock.c_str(), F_OK) == 0)
            continue;
        FName = ":" + std::to_string(n);
        FServer = std::make_unique<TProcess>(std::vector<std::string>{
            "Xvfb", FName, "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
        // A server that dies also ends the wait, so that the next number is tried without sitting
        // out the whole limit; that is why "up" alone does not prove success.
        const bool up = WaitUntil(
            [&] {
                int status = 1;
                Run({"xdpyinfo", "-display", FName}, &status, {}, Patience);
                return status == 0 || !FServer->IsRunning();
            },
            Patience);
        // Two tests that pick the same number at once both see it free; the lock file names
        // the server that won, and the other one talks to a stranger's screen unless it checks.
        if (up && FServer->IsRunning() && LockOwner(lock) == FServer->Pid())
            break;
        FServer.reset();
        if (n > 2000)
            throw std::runtime_error("no X server could be started");
    }
    // Before any program starts, so that each reads the keymap once, whole.
    if (!AddCyrillicKeys(FName))
        throw std::runtime_error("the Russian letters could not be put into the keymap");
    // Display ":445" gets the folder home445, so displays that live side by side do not share
    // settings.
    FHome = (ScratchDir() + "/home" + QString::fromStdString(FName).mid(1)).toStdString();
    QDir().mkpath(QString::fromStdString(FHome));
    // The same folder serves as XDG_RUNTIME_DIR, which has to be open to its owner alone.
    QFile::setPermissions(QString::fromStdString(FHome),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (windowManager)
        StartWindowManager();
}

// Openbox owns the window-manager selection before it has read its settings and entered its
// event loop; a window mapped in between can stay unmapped, unseen by it, until some later
// event wakes it, which on a busy machine can be longer than any test waits (a program started
// next, with no input moving, never shows). So it is ready only once it has framed a window of
// ours, and every try changes a property of the root window: an event that wakes it.
void TDisplay::StartWindowManager() {
    FWindowManager =
        std::make_unique<TProcess>(std::vector<std::string>{"openbox", "--sm-disable"}, Env());
    const bool selection = WaitUntil([&] {
        return X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
               std::string::npos;
    });
    const std::string probeName = "kv-window-manager-probe";
    // A local object, so the probe window goes away when this function is left, by the exception
    // too.
    TProcess probe({"xmessage", "-name", probeName, "probe"}, Env());
    const bool framing =
        selection && WaitUntil([&] {
            X({"xprop", "-root", "-f", "_KV_WAKE", "32c", "-set", "_KV_WAKE", "1"});
            return !Xdotool({"search", "--onlyvisible", "--name", "^" + probeName + "$"}).empty();
        });
    if (!framing) {
        std::printf("The window manager on %s is not managing windows.\n%s", FName.c_str(),
                    Report().c_str());
        throw std::runtime_error("no window manager could be started");
    }
}

// The window manager is a client of the server and so ends first. Programs from Start() belong to
// whoever holds the returned pointer and are not ended here.
TDisplay::~TDisplay() {
    FWindowManager.reset();
    FServer.reset();
}

std::vector<std::string> TDisplay::Env() const {
    return {"DISPLAY=" + FName, "HOME=" + FHome, "XDG_RUNTIME_DIR=" + FHome, "QT_QPA_PLATFORM=xcb"};
}

// extraEnv comes last and the child sets the entries in order, so an entry there replaces one of
// the same name from Env().
std::unique_ptr<TProcess> TDisplay::Start(const std::vector<std::string>& argv,
                                          const std::string& workingDirectory,
                                          const std::vector<std::string>& extraEnv) const {
    std::vector<std::string> env = Env();
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return std::make_unique<TProcess>(argv, env, workingDirectory);
}

// QRect's bottom and right are the last pixels inside, hence <=. The area must lie within the
// picture, and the colour must be opaque, as qRgb makes it, because alpha is compared too.
int PixelsOtherThan(const QImage& shot, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += shot.pixel(x, y) == colour ? 0 : 1;
    return count;
}

std::string TDisplay::Xdotool(const std::vector<std::string>& args, int* status) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return X(argv, status);
}

std::string TDisplay::X(const std::vector<std::string>& argv, int* status) const {
    return Run(argv, status, Env(), Patience);
}

// A zero timeout asks whether the window is there now. The anchors keep out longer titles that
// merely contain the name.
unsigned long TDisplay::FindWindow(const QString& name, std::chrono::milliseconds timeout) const {
    unsigned long window = 0;
    WaitUntil(
        [&] {
            const std::string out =
                Xdotool({"search", "--onlyvisible", "--name", "^" + name.toStdString() + "$"});
            // xdotool prints one id per line and strtoul stops at the first line's end. No output
            // gives 0, which is no window's id.
            window = std::strtoul(out.c_str(), nullptr, 10);
            return window != 0;
        },
        timeout);
    // Short timeouts stay silent, because there a missing window is often the expected answer.
    if (window == 0 && timeout >= ReportAfter)
        std::printf("No window \"%s\" on %s.\n%s", qPrintable(name), FName.c_str(),
                    Report().c_str());
    return window;
}

std::string TDisplay::Report() const {
    std::string report = "--- the windows of " + FName + " ---\n" +
                         X({"xwininfo", "-root", "-tree"}).substr(0, 12000);
    report += "--- the processes started ---\n";
    for (TStarted& started : Started()) {
        if (started.Running) {
            // Reaps nothing: the owner still answers its exit status.
            siginfo_t info{};
            // With nothing to report, waitid still answers 0 and leaves si_pid at 0, so the pid is
            // compared as well.
            if (waitid(P_PID, started.Pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == started.Pid)
                started.Status = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
        }
        report += started.Command + ": ";
        // Running may still be true for a program that has just been seen to have ended; the
        // status tells the two apart.
        if (started.Running && started.Status < 0)
            report += "running";
        else if (started.Killed)
            report += "ended by the test";
        else
            report += "exited with " + std::to_string(started.Status);
        const std::string errors = Tail(started.ErrorLog);
        report += errors.empty() ? ", nothing on stderr\n" : ", its stderr:\n" + errors + "\n";
    }
    return report + "---\n";
}

// xwininfo answers the client area's absolute place; xdotool's answer for a framed window adds
// the frame's offset once more.
QRect TDisplay::WindowGeometry(unsigned long window) const {
    // xwininfo asks for a window to be clicked when it is given none.
    if (window == 0)
        return {};
    const QString out = QString::fromStdString(X({"xwininfo", "-id", std::to_string(window)}));
    // Reads the number after the colon: "  Width: 399" gives 399. A line that is missing, as when
    // the window has gone, gives -1, so a test for width() > 0 rejects that result as well as the
    // empty one for window 0.
    const auto field = [&](const QString& name) {
        for (const QString& line : out.split('\n'))
            if (line.trimmed().startsWith(name))
                return line.section(':', 1).trimmed().toInt();
        return -1;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

QImage TDisplay::WaitPainted(unsigned long window, std::chrono::milliseconds timeout) const {
    QImage shot;
    QImage previous;
    // Window 0 fails at once instead of using up the timeout.
    const bool painted =
        window != 0 &&
        WaitUntil(
            [&] {
                const std::string state = X({"xwininfo", "-id", std::to_string(window)});
                if (state.find("IsViewable") == std::string::npos)
                    return false;
                const QRect area = WindowGeometry(window);
                shot = Screenshot();
                const QImage seen = shot.copy(area);
                // There is no previous picture in the first round, so at least two screenshots are
                // taken.
                const bool settled = !seen.isNull() && seen == previous;
                // Stored before the early return, so that each picture is compared with the one
                // just before it.
                previous = seen;
                if (!settled)
                    return false;
                // One pixel that is not black is enough; a picture that holds still but is all
                // black keeps the wait going.
                for (int y = 0; y < seen.height(); ++y)
                    for (int x = 0; x < seen.width(); ++x)
                        if (seen.pixel(x, y) != qRgb(0, 0, 0))
                            return true;
                return false;
            },
            timeout);
    if (!painted && timeout >= ReportAfter)
        std::printf("Window %lu on %s was not painted.\n%s", window, FName.c_str(),
                    Report().c_str());
    // The picture is of the whole screen, not cut to the window, so its pixels are addressed in
    // screen coordinates.
    return painted ? shot : QImage();
}

// The screenshot comes back even when the time ran out, so the caller has to test it again.
QImage TDisplay::WaitForScreen(const std::function<bool(const QImage&)>& condition,
                               std::chrono::milliseconds timeout) const {
    QImage shot;
    WaitUntil(
        [&] {
            shot = Screenshot();
            return condition(shot);
        },
        timeout);
    return shot;
}

// Each call overwrites the same file and loads it before returning. RGB32 makes every pixel
// opaque, so pixels can be compared directly with qRgb values.
QImage TDisplay::Screenshot() const {
    const QString file = ScratchDir() + "/shot.png";
    X({"/usr/bin/import", "-display", FName, "-window", "root", file.toStdString()});
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

QImage TDisplay::SaveScreenshot(const QString& name) const {
    const QImage shot = Screenshot();
    const QString dir = QStringLiteral(KV_SHOTS_DIR);
    QDir().mkpath(dir);
    shot.save(dir + "/" + name + ".png");
    return shot;
}

void TDisplay::MoveTo(QPoint point) const {
    Xdotool({"mousemove", std::to_string(point.x()), std::to_string(point.y())});
}

// xdotool clicks wherever the pointer is, so the move has to come first.
void TDisplay::Click(QPoint point, int button) const {
    MoveTo(point);
    Xdotool({"click", std::to_string(button)});
}

// The pauses are the gesture's own pace, a hand's, which the server stamps on the events; they
// wait for nothing, and the caller waits for the outcome.
void TDisplay::Drag(QPoint from, QPoint to, int button) const {
    MoveTo(from);
    Xdotool({"mousedown", std::to_string(button)});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    constexpr int Steps = 10;
    for (int i = 1; i <= Steps; ++i) {
        // Each point is worked out from the start, so rounding does not add up and the last step
        // lands exactly on the target. A drag by (-300, -200) moves (-30, -20) per step.
        const QPoint p = from + (to - from) * i / Steps;
        MoveTo(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    Xdotool({"mouseup", std::to_string(button)});
}

void TDisplay::Key(const std::string& keys) const {
    Xdotool({"key", keys});
}

// Needs a display made with a window manager; like other tools, the wait is cut off after
// Patience.
void TDisplay::Activate(unsigned long window) const {
    Xdotool({"windowactivate", "--sync", std::to_string(window)});
}

// Only a request: the program closes in its own time, so the caller waits until the window is
// gone. -i makes wmctrl take the number as a window id and not as a title.
void TDisplay::Close(unsigned long window) const {
    X({"wmctrl", "-i", "-c", std::to_string(window)});
}

} // namespace e2e
