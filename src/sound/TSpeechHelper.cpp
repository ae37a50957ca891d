// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSpeechHelper.h"

#include "platform/ProgramFile.h"
#include "sound/SpeechWire.h"

#include <QFileInfo>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// KV_SPEECH_HELPER_FROM_PROGRAM, given by the build from the install layout it configured,
// leads from the installed executable's folder to the helper's, the sound module's folder.

namespace {

constexpr const char* HelperName = "kvadrel-speech";
// Far longer than the helper takes to load a voice or to make the next 40 ms of samples on a
// busy machine; a helper that says nothing for this long is stuck.
constexpr int AnswerTimeoutMs = 5000;

std::string Request(const QString& voice, int rate, const QString* text = nullptr) {
    std::string payload = voice.toStdString() + '\n' + std::to_string(rate);
    if (text != nullptr)
        payload += '\n' + text->toStdString();
    return payload;
}

// The helper's sample rate answer, 0 when it is not one.
int SampleRate(const std::string& payload) {
    int rate = 0;
    const char* last = payload.data() + payload.size();
    if (std::from_chars(payload.data(), last, rate).ptr != last)
        return 0;
    return rate >= 8000 && rate <= 192000 ? rate : 0;
}

const char* Why(SpeechWire::TReadResult result) {
    switch (result) {
    case SpeechWire::rrTimedOut:
        return "stopped answering";
    case SpeechWire::rrNonsense:
        return "answered nonsense";
    default:
        return "has ended";
    }
}

} // namespace

std::shared_ptr<TSpeechHelper> TSpeechHelper::For(const QString& helperPath,
                                                  const QString& libraryName) {
    // Never destroyed: a helper lives as long as the program, so that a lost one stays lost.
    static std::mutex mutex;
    static auto* helpers =
        new std::map<std::pair<QString, QString>, std::shared_ptr<TSpeechHelper>>;
    const QString path = helperPath.isEmpty()
                             ? PathFor(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath())
                             : helperPath;
    std::lock_guard lock(mutex);
    std::shared_ptr<TSpeechHelper>& helper = (*helpers)[{path, libraryName}];
    if (!helper)
        helper = std::make_shared<TSpeechHelper>(path, libraryName);
    return helper;
}

QString TSpeechHelper::PathFor(const QString& programFolder) {
    return ProgramFilePath(QString::fromLatin1(HelperName), programFolder,
                           QStringLiteral(KV_SPEECH_HELPER_FROM_PROGRAM));
}

TSpeechHelper::TSpeechHelper(QString path, QString libraryName)
    : FPath(std::move(path)), FLibraryName(std::move(libraryName)) {}

TSpeechHelper::~TSpeechHelper() {
    if (FSocket >= 0)
        close(FSocket); // the helper ends at the end of its input
    if (FPid > 0)
        waitpid(FPid, nullptr, 0);
}

// The caller holds the mutex.
bool TSpeechHelper::Start() {
    if (std::exchange(FStarted, true))
        return FSocket >= 0;
    // Only the very file: never one found on the PATH or in the current folder.
    const QFileInfo file(FPath);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable())
        return false;
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 0);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 1);
    // What the library prints on damaged data is not the child's to read.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string program = FPath.toStdString();
    const std::string library = FLibraryName.toStdString();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(library.c_str()),
                    nullptr};
    const int spawned = posix_spawn(&FPid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(sockets[1]);
    if (spawned != 0) {
        FPid = -1;
        close(sockets[0]);
        return false;
    }
    FSocket = sockets[0];
    return true;
}

// The caller holds the mutex.
void TSpeechHelper::Lose(const char* why) {
    FLost = true;
    close(FSocket);
    FSocket = -1;
    kill(FPid, SIGKILL);
    int status = 0;
    waitpid(FPid, &status, 0);
    FPid = -1;
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        std::fprintf(stderr, "Speech is off: the speech helper was killed by signal %d\n",
                     WTERMSIG(status));
    else
        std::fprintf(stderr, "Speech is off: the speech helper %s\n", why);
}

int TSpeechHelper::OpenVoice(const QString& voice, int rate, QString* error) {
    using namespace SpeechWire;
    std::lock_guard lock(FMutex);
    if (FLost) {
        error->clear();
        return 0;
    }
    if (!Start()) {
        *error = QStringLiteral("no speech helper at %1").arg(FPath);
        return 0;
    }
    TMessage answer;
    if (!Write(FSocket, wkVoice, Request(voice, rate))) {
        Lose("has ended");
    } else if (const TReadResult result = Read(FSocket, AnswerTimeoutMs, &answer);
               result != rrMessage) {
        Lose(Why(result));
    } else if (answer.Kind == wkReady && SampleRate(answer.Payload) > 0) {
        return SampleRate(answer.Payload);
    } else if (answer.Kind == wkNoVoice || answer.Kind == wkFailed) {
        *error = QString::fromStdString(answer.Payload);
        return 0;
    } else {
        Lose("answered nonsense");
    }
    error->clear();
    return 0;
}

bool TSpeechHelper::Say(const QString& voice, int rate, const QString& text, const TChunk& chunk) {
    using namespace SpeechWire;
    std::lock_guard lock(FMutex);
    if (FLost || FSocket < 0)
        return false;
    if (!Write(FSocket, wkSay, Request(voice, rate, &text))) {
        Lose("has ended");
        return false;
    }
    bool stopping = false;
    for (;;) {
        TMessage answer;
        if (const TReadResult result = Read(FSocket, AnswerTimeoutMs, &answer);
            result != rrMessage) {
            Lose(Why(result));
            return false;
        }
        if (answer.Kind == wkDone)
            return !stopping;
        if (answer.Kind == wkNoVoice || answer.Kind == wkFailed)
            return false;
        if (answer.Kind != wkSamples || answer.Payload.empty() || answer.Payload.size() % 2 != 0) {
            Lose("answered nonsense");
            return false;
        }
        // After the stop, what was already on its way is dropped.
        if (stopping)
            continue;
        const std::span samples(reinterpret_cast<const int16_t*>(answer.Payload.data()),
                                answer.Payload.size() / 2);
        if (!chunk(samples)) {
            stopping = true;
            if (!Write(FSocket, wkStop)) {
                Lose("has ended");
                return false;
            }
        }
    }
}
