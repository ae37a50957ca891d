#include "E2eHarness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

std::vector<char*> CStrings(const std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (const std::string& s : strings)
        result.push_back(const_cast<char*>(s.c_str()));
    result.push_back(nullptr);
    return result;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& workingDirectory, int stdoutFd) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: its own process group, so a kill reaches whatever it starts too.
    setpgid(0, 0);
    for (const std::string& assignment : env)
        putenv(const_cast<char*>(assignment.c_str()));
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
        _exit(126);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(stdoutFd >= 0 ? stdoutFd : devNull, STDOUT_FILENO);
    if (getenv("KV_E2E_VERBOSE") == nullptr)
        dup2(devNull, STDERR_FILENO);
    std::vector<char*> args = CStrings(argv);
    execvp(args[0], args.data());
    _exit(127);
}

// The process id an X server wrote into its lock file, or -1.
pid_t LockOwner(const std::string& lock) {
    QFile file(QString::fromStdString(lock));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const pid_t pid = file.readAll().trimmed().toInt(&ok);
    return ok ? pid : -1;
}

} // namespace

TProcess::TProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& workingDirectory) {
    FPid = Spawn(argv, env, workingDirectory, -1);
    if (FPid < 0)
        throw std::runtime_error("cannot start " + argv.front());
}

TProcess::~TProcess() {
    Kill();
}

bool TProcess::IsRunning() {
    return Wait(0) == -1 && FPid > 0;
}

int TProcess::Wait(int ms) {
    if (FPid <= 0)
        return FStatus;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(FPid, &status, WNOHANG);
        if (done == FPid) {
            FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            FPid = -1;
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
    kill(-FPid, SIGTERM);
    if (Wait(2000) == -1) {
        kill(-FPid, SIGKILL);
        Wait(2000);
    }
}

std::string Run(const std::vector<std::string>& argv, int* status,
                const std::vector<std::string>& env) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = Spawn(argv, env, {}, pipeFds[1]);
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (status != nullptr)
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
    return output;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

QString BinDir() {
    return QStringLiteral(KV_BIN_DIR);
}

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
        const bool up = WaitUntil(
            [&] {
                int status = 1;
                Run({"xdpyinfo", "-display", FName}, &status);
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
    FHome = (ScratchDir() + "/home" + QString::fromStdString(FName).mid(1)).toStdString();
    QDir().mkpath(QString::fromStdString(FHome));
    QFile::setPermissions(QString::fromStdString(FHome),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (windowManager) {
        FWindowManager =
            std::make_unique<TProcess>(std::vector<std::string>{"openbox", "--sm-disable"}, Env());
        // Openbox is ready once it owns the window-manager selection.
        WaitUntil([&] {
            return Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, nullptr, Env())
                       .find("window id") != std::string::npos;
        });
    }
}

TDisplay::~TDisplay() {
    FWindowManager.reset();
    FServer.reset();
}

std::vector<std::string> TDisplay::Env() const {
    return {"DISPLAY=" + FName, "HOME=" + FHome, "XDG_RUNTIME_DIR=" + FHome, "QT_QPA_PLATFORM=xcb"};
}

std::unique_ptr<TProcess> TDisplay::Start(const std::vector<std::string>& argv,
                                          const std::string& workingDirectory) const {
    return std::make_unique<TProcess>(argv, Env(), workingDirectory);
}

std::string TDisplay::Xdotool(const std::vector<std::string>& args, int* status) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, status, Env());
}

unsigned long TDisplay::FindWindow(const QString& name, std::chrono::milliseconds timeout) const {
    unsigned long window = 0;
    WaitUntil(
        [&] {
            const std::string out =
                Xdotool({"search", "--onlyvisible", "--name", "^" + name.toStdString() + "$"});
            window = std::strtoul(out.c_str(), nullptr, 10);
            return window != 0;
        },
        timeout);
    return window;
}

// xwininfo answers the client area's absolute place; xdotool's answer for a framed window adds
// the frame's offset once more.
QRect TDisplay::WindowGeometry(unsigned long window) const {
    const QString out =
        QString::fromStdString(Run({"xwininfo", "-id", std::to_string(window)}, nullptr, Env()));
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
    const bool painted = WaitUntil(
        [&] {
            const std::string state =
                Run({"xwininfo", "-id", std::to_string(window)}, nullptr, Env());
            if (state.find("IsViewable") == std::string::npos)
                return false;
            const QRect area = WindowGeometry(window);
            shot = Screenshot();
            const QImage seen = shot.copy(area);
            const bool settled = !seen.isNull() && seen == previous;
            previous = seen;
            if (!settled)
                return false;
            for (int y = 0; y < seen.height(); ++y)
                for (int x = 0; x < seen.width(); ++x)
                    if (seen.pixel(x, y) != qRgb(0, 0, 0))
                        return true;
            return false;
        },
        timeout);
    return painted ? shot : QImage();
}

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

QImage TDisplay::Screenshot() const {
    const QString file = ScratchDir() + "/shot.png";
    Run({"/usr/bin/import", "-display", FName, "-window", "root", file.toStdString()});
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

void TDisplay::Click(QPoint point, int button) const {
    MoveTo(point);
    Xdotool({"click", std::to_string(button)});
}

void TDisplay::Drag(QPoint from, QPoint to, int button) const {
    MoveTo(from);
    Xdotool({"mousedown", std::to_string(button)});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    constexpr int Steps = 10;
    for (int i = 1; i <= Steps; ++i) {
        const QPoint p = from + (to - from) * i / Steps;
        MoveTo(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    Xdotool({"mouseup", std::to_string(button)});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

void TDisplay::Key(const std::string& keys) const {
    Xdotool({"key", keys});
}

void TDisplay::Activate(unsigned long window) const {
    Xdotool({"windowactivate", "--sync", std::to_string(window)});
}

void TDisplay::Close(unsigned long window) const {
    Run({"wmctrl", "-i", "-c", std::to_string(window)}, nullptr, Env());
}

} // namespace e2e
