// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <sys/types.h>

// The game's side of its speech helper, kvadrel-speech: the process the synthesis runs in, so
// that a crash in the speech library ends the helper and never the game. One helper serves
// every voice of the process, one request at a time; it is started at the first voice opened.
//
// When the helper dies, hangs or answers nonsense it is lost: one line on standard error says
// so, it is ended, and every later request is refused at once. It is not started again in the
// same run of the program (what killed it would kill the next one too); the next run tries
// afresh. Any thread.
class TSpeechHelper {
public:
    using TChunk = std::function<bool(std::span<const int16_t>)>;

    // The helper at helperPath (beside the program or in the installed private folder when
    // empty) running the library libraryName; the same one for the same two.
    static std::shared_ptr<TSpeechHelper> For(const QString& helperPath,
                                              const QString& libraryName);
    // Where the program looks for its helper, programFolder being the executable's.
    static QString PathFor(const QString& programFolder);

    TSpeechHelper(QString path, QString libraryName);
    ~TSpeechHelper();
    TSpeechHelper(const TSpeechHelper&) = delete;
    TSpeechHelper& operator=(const TSpeechHelper&) = delete;

    // The sample rate of voice, 0 with the reason in *error when it cannot be had (an empty
    // reason: the helper is lost, and that has been said).
    int OpenVoice(const QString& voice, int rate, QString* error);
    // Says text in voice, the samples handed to chunk as they come; chunk answers false to
    // stop. True when it was said to its end.
    bool Say(const QString& voice, int rate, const QString& text, const TChunk& chunk);
    bool Lost() const { return FLost; }

private:
    bool Start();
    void Lose(const char* why);

    const QString FPath;
    const QString FLibraryName;
    std::mutex FMutex; // held for every exchange
    pid_t FPid = -1;
    int FSocket = -1;
    bool FStarted = false;
    std::atomic<bool> FLost{false};
};
