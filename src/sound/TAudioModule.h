// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class TAudioOutput;

// The library that holds the audio output (see TAudioOutput.h), loaded the first time a sound
// is to start. A module that is missing or broken gives no output, so the program is silent.
// Only absolute paths are loaded: never one from the working folder or a search path, where
// another user could have put a library.
class TAudioModule {
public:
    // The module beside the program, or else where the installed layout puts it.
    TAudioModule();
    explicit TAudioModule(QString path);
    TAudioModule(const TAudioModule&) = delete;
    TAudioModule& operator=(const TAudioModule&) = delete;

    // The one the sound players share by default.
    static std::shared_ptr<TAudioModule> Program();
    // Where the module is looked for by a program in programFolder (see ProgramFilePath).
    static QString PathFor(const QString& programFolder);

    // GUI thread only. Loads the module on the first call; null, for good, when that failed.
    TAudioOutput* Output();

private:
    QString FPath; // empty: the program's
    bool FTried = false;
    TAudioOutput* FOutput = nullptr;
};
