// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cstdint>
#include <memory>
#include <vector>

// A PulseAudio server of our own with one null sink, standing in for a sound card so that a
// test or a benchmark drives the real sound path. Start it before anything of Qt Multimedia
// runs in the process: Qt connects to the sound server once per process.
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

    // Answers false when there is no pulseaudio or it did not come up; PULSE_SERVER points
    // at it otherwise.
    bool Start() {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty())
            return false;
        const QString home = FFolder.filePath("home");
        const QString runtime = FFolder.filePath("run");
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert("HOME", home);
        FEnvironment.insert("XDG_RUNTIME_DIR", runtime);
        FServer = std::make_unique<QProcess>();
        FServer->setProcessEnvironment(FEnvironment);
        FServer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FServer->start(program, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--log-level=error",
                                 "-L", "module-native-protocol-unix auth-anonymous=1", "-L",
                                 "module-null-sink sink_name=nullsink"});
        const QString socket = runtime + "/pulse/native";
        QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(socket) && !deadline.hasExpired() &&
               FServer->state() != QProcess::NotRunning)
            QThread::msleep(20);
        if (!QFileInfo::exists(socket))
            return false;
        FEnvironment.insert("PULSE_SERVER", "unix:" + socket);
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        // Left alone, the null sink renders in blocks of up to two seconds, and a new stream
        // then waits for the block under way before it is heard. A silent stream that asks
        // for a short latency keeps the sink's blocks short, as a sound card's are.
        FKeeper = std::make_unique<QProcess>();
        FKeeper->setProcessEnvironment(FEnvironment);
        FKeeper->start("pacat", {"--raw", "--format=s16le", "--channels=1", "--rate=22050",
                                 "--latency-msec=10", "/dev/zero"});
        FKeeper->waitForStarted(10000);
        QThread::msleep(2000);
        return true;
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
    QTemporaryDir FFolder;
    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FKeeper;
    QProcessEnvironment FEnvironment;
};
