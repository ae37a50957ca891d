// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A PulseAudio server of our own with one null sink, standing in for a sound card so that a
// test or a benchmark drives the real sound path. Start it before anything of Qt Multimedia
// runs in the process: Qt connects to the sound server once per process.
//
// The server and its clients (this process, the programs it starts, parec, pacat) read only
// the configuration written here, never the machine's or the user's: what a desktop's
// packages put there (a screen reader, speech services) must not change what is heard. No
// shared memory either way: with it, a machine's own setup has left the sink's monitor
// recording nothing but zeros, while the socket alone always carries the samples.
class TNullSinkServer {
public:
    TNullSinkServer() = default;
    TNullSinkServer(const TNullSinkServer&) = delete;
    TNullSinkServer& operator=(const TNullSinkServer&) = delete;
    ~TNullSinkServer() {
        if (FKeeper) {
            FKeeper->kill();
            FKeeper->waitForFinished(10000);
        }
        if (!FServer)
            return;
        FServer->terminate();
        if (!FServer->waitForFinished(10000))
            FServer->kill();
        FServer->waitForFinished(10000);
    }

    // Answers false when there is no pulseaudio or it did not come up; this process and
    // Environment() point at it otherwise.
    bool Start() {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty() || !WriteConfiguration())
            return false;
        MakeEnvironment();
        FServer = std::make_unique<QProcess>();
        FServer->setProcessEnvironment(FEnvironment);
        FServer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FServer->start(program, {"-n", "--daemonize=no", "--disable-shm=yes", "--use-pid-file=no",
                                 "--file=" + Path("default.pa")});
        for (const QString& name : FEnvironment.keys())
            if (name.startsWith("PULSE_"))
                qputenv(name.toLocal8Bit(), FEnvironment.value(name).toLocal8Bit());
        if (!WaitFor([&] { return Pactl({"info"}).has_value(); }))
            return false;
        return StartKeeper();
    }

    // The environment a client program of this server needs (parec, a program under test).
    QProcessEnvironment Environment() const { return FEnvironment; }

    // Records what the null sink plays, 16-bit mono at rate, from now until Stop. The samples
    // go to a file, so that a recorder whose output nobody reads meanwhile (a test without an
    // event loop) is not held up by a full pipe.
    class TRecording {
    public:
        TRecording(const TNullSinkServer& server, int rate) {
            FRecorder.setProcessEnvironment(server.Environment());
            FRecorder.setStandardOutputFile(FFolder.filePath("monitor.raw"));
            FRecorder.start("parec",
                            {"-d", "nullsink.monitor", "--raw", "--format=s16le", "--channels=1",
                             QStringLiteral("--rate=%1").arg(rate), "--latency-msec=20"});
            FRecorder.waitForStarted(10000);
        }
        ~TRecording() { Stop(); }
        bool IsRecording() const { return FRecorder.state() == QProcess::Running; }
        std::vector<int16_t> Stop() {
            if (FRecorder.state() != QProcess::NotRunning) {
                FRecorder.terminate();
                FRecorder.waitForFinished(10000);
            }
            if (FBytes.isEmpty())
                FBytes = Read();
            return Samples(FBytes);
        }
        // What has been recorded so far, while the recording goes on: its length is the sound's
        // own time, which a busy machine does not stretch as it stretches a sleep.
        std::vector<int16_t> SoFar() const { return Samples(Read()); }

    private:
        QByteArray Read() const {
            QFile file(FFolder.filePath("monitor.raw"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        static std::vector<int16_t> Samples(const QByteArray& bytes) {
            std::vector<int16_t> samples(static_cast<size_t>(bytes.size() / 2));
            qFromLittleEndian<int16_t>(bytes.constData(), static_cast<qsizetype>(samples.size()),
                                       samples.data());
            return samples;
        }

        QTemporaryDir FFolder;
        QProcess FRecorder;
        QByteArray FBytes;
    };

private:
    QString Path(const QString& name) const { return FFolder.filePath(name); }

    bool WriteConfiguration() const {
        const auto write = [&](const QString& name, const QByteArray& text) {
            QFile file(Path(name));
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        const QByteArray socket = Path("native").toLocal8Bit();
        return QDir().mkpath(Path("home")) && QDir().mkpath(Path("state")) &&
               QDir().mkpath(Path("run")) &&
               QFile::setPermissions(Path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner) &&
               write("client.conf", "autospawn = no\n"
                                    "enable-shm = no\n"
                                    "enable-memfd = no\n"
                                    "auto-connect-localhost = no\n"
                                    "auto-connect-display = no\n") &&
               write("daemon.conf", "exit-idle-time = -1\n"
                                    "enable-shm = no\n"
                                    "enable-memfd = no\n"
                                    "log-level = error\n") &&
               write("default.pa", "load-module module-native-protocol-unix auth-anonymous=1 "
                                   "socket=" +
                                       socket +
                                       "\n"
                                       "load-module module-null-sink sink_name=nullsink\n"
                                       "set-default-sink nullsink\n");
    }

    // The machine's PULSE_ settings (a sink, a server, properties) give way to ours.
    void MakeEnvironment() {
        FEnvironment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : FEnvironment.keys())
            if (name.startsWith("PULSE_")) {
                FEnvironment.remove(name);
                qunsetenv(name.toLocal8Bit());
            }
        FEnvironment.insert("HOME", Path("home"));
        FEnvironment.insert("XDG_CONFIG_HOME", Path("home"));
        FEnvironment.insert("XDG_RUNTIME_DIR", Path("run"));
        FEnvironment.insert("PULSE_RUNTIME_PATH", Path("run"));
        FEnvironment.insert("PULSE_STATE_PATH", Path("state"));
        FEnvironment.insert("PULSE_CONFIG", Path("daemon.conf"));
        FEnvironment.insert("PULSE_CLIENTCONFIG", Path("client.conf"));
        FEnvironment.insert("PULSE_SERVER", "unix:" + Path("native"));
    }

    // Left alone, the null sink renders in blocks of up to two seconds, and a new stream then
    // waits for the block under way before it is heard. A silent stream that asks for a short
    // latency keeps the sink's blocks short, as a sound card's are; it is joined while the
    // sink is suspended, so that the sink resumes with the keeper's short blocks at once
    // instead of finishing the long one it began with.
    bool StartKeeper() {
        if (!Pactl({"suspend-sink", "nullsink", "1"}))
            return false;
        FKeeper = std::make_unique<QProcess>();
        FKeeper->setProcessEnvironment(FEnvironment);
        FKeeper->start("pacat", {"--raw", "--format=s16le", "--channels=1", "--rate=22050",
                                 "--latency-msec=10", "/dev/zero"});
        if (!FKeeper->waitForStarted(10000) || !WaitFor([&] {
                return !Pactl({"list", "short", "sink-inputs"}).value_or("").isEmpty();
            }))
            return false;
        if (!Pactl({"suspend-sink", "nullsink", "0"}))
            return false;
        return WaitFor([&] { return SinkLatencyUs().value_or(INT64_MAX) < 50000; });
    }

    // How far ahead of the clock the sink has rendered.
    std::optional<int64_t> SinkLatencyUs() const {
        const std::optional<QString> sinks = Pactl({"list", "sinks"});
        static const QRegularExpression latency(R"(Latency: (\d+) usec)");
        const QRegularExpressionMatch match = latency.match(sinks.value_or(""));
        if (!match.hasMatch())
            return std::nullopt;
        return match.captured(1).toLongLong();
    }

    // What pactl printed, or nothing when it failed (the server not answering yet).
    std::optional<QString> Pactl(const QStringList& arguments) const {
        QProcessEnvironment environment = FEnvironment;
        environment.insert("LC_ALL", "C");
        QProcess pactl;
        pactl.setProcessEnvironment(environment);
        pactl.start("pactl", arguments);
        if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit ||
            pactl.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(pactl.readAllStandardOutput());
    }

    template <typename Condition> bool WaitFor(Condition condition) const {
        QDeadlineTimer deadline(20000);
        while (!condition()) {
            if (deadline.hasExpired() || FServer->state() == QProcess::NotRunning)
                return false;
            QThread::msleep(10);
        }
        return true;
    }

    QTemporaryDir FFolder;
    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FKeeper;
    QProcessEnvironment FEnvironment;
};
