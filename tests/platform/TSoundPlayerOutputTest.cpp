// The sound player's real path: a PulseAudio server of our own with a null sink stands in for
// a sound card. A program of its own, because Qt connects to the sound server once per process.
#include "platform/TSoundPlayer.h"

#include "ProcessEvents.h"
#include "WaveImages.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace WaveImages;

namespace {

class TSoundPlayerOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty())
            return;
        Folder = std::make_unique<QTemporaryDir>();
        const QString home = Folder->filePath("home");
        const QString runtime = Folder->filePath("run");
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_RUNTIME_DIR", runtime);
        Server = std::make_unique<QProcess>();
        Server->setProcessEnvironment(environment);
        Server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Server->start(program, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--log-level=error",
                                "-L", "module-native-protocol-unix auth-anonymous=1", "-L",
                                "module-null-sink sink_name=nullsink"});
        const QString socket = runtime + "/pulse/native";
        QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(socket) && !deadline.hasExpired() &&
               Server->state() != QProcess::NotRunning)
            QThread::msleep(20);
        if (!QFileInfo::exists(socket))
            return;
        // Before anything of Qt Multimedia runs in this process.
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        Ready = true;
    }

    static void TearDownTestSuite() {
        if (Server) {
            Server->terminate();
            if (!Server->waitForFinished(10000))
                Server->kill();
            Server->waitForFinished(10000);
        }
        Server.reset();
        Folder.reset();
    }

    void SetUp() override {
        if (!Ready)
            GTEST_SKIP() << "no pulseaudio to make a null sink with";
        ASSERT_FALSE(QMediaDevices::defaultAudioOutput().isNull());
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline std::unique_ptr<QProcess> Server;
    static inline bool Ready = false;
};

TEST_F(TSoundPlayerOutputTest, PlaysWithoutCuttingOffUntilStopped) {
    TSoundPlayer player;
    const QByteArray tone = Tone(30000);
    bool accepted = false;
    std::thread([&] { accepted = player.Play(Bytes(tone)); }).join();
    ASSERT_TRUE(accepted);
    ProcessEventsFor(300);
    EXPECT_TRUE(player.IsPlaying()) << "the sink started and plays";
    EXPECT_FALSE(player.Play(Bytes(Tone(100)))) << "a new sound is skipped while one plays";
    ProcessEventsFor(100);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    ProcessEventsFor(100);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(TSoundPlayerOutputTest, ASoundEndsByItselfAndTheNextOnePlays) {
    TSoundPlayer player;
    const QByteArray tone = Tone(100);
    ASSERT_TRUE(player.Play(Bytes(tone)));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !player.IsPlaying(); }));
    const QByteArray longTone = Tone(30000, 44100);
    ASSERT_TRUE(player.Play(Bytes(longTone)));
    ProcessEventsFor(300);
    EXPECT_TRUE(player.IsPlaying());
}

} // namespace
