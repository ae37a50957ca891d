// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TAudioModule.h"

#include "platform/ProgramFile.h"
#include "sound/ElfImage.h"
#include "sound/TAudioOutput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <utility>

// KV_AUDIO_MODULE_NAME is the module's file name; KV_AUDIO_MODULE_FROM_PROGRAM, given by the
// build from the install layout it configured, leads from the installed executable's folder to
// the module's ("../lib/kvadrel" for the usual one).

TAudioModule::TAudioModule() = default;

TAudioModule::TAudioModule(QString path) : FPath(std::move(path)) {}

std::shared_ptr<TAudioModule> TAudioModule::Program() {
    static const std::shared_ptr<TAudioModule> program = std::make_shared<TAudioModule>();
    return program;
}

QString TAudioModule::PathFor(const QString& programFolder) {
    return ProgramFilePath(QStringLiteral(KV_AUDIO_MODULE_NAME), programFolder,
                           QStringLiteral(KV_AUDIO_MODULE_FROM_PROGRAM));
}

TAudioOutput* TAudioModule::Output() {
    if (std::exchange(FTried, true))
        return FOutput;
    const QString path = FPath.isEmpty() ? PathFor(QCoreApplication::applicationDirPath()) : FPath;
    // QLibrary would look a relative name up on the library path, and try other names beside a
    // missing one: only the very file is wanted.
    if (!QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile())
        return nullptr;
    // A module cut short would be mapped all the same and crash the game at its first touch
    // past the end: it is refused like any other broken one, and the game stays silent.
    if (!IsWholeElfLibrary(path))
        return nullptr;
    // Never unloaded: Qt's audio keeps process-wide state, and sinks may be deleted late.
    QLibrary library(path);
    if (!library.load())
        return nullptr;
    const auto factory =
        reinterpret_cast<TAudioOutputFactory>(library.resolve(AudioOutputFactoryName));
    if (factory != nullptr)
        FOutput = factory(AudioOutputVersion);
    return FOutput;
}
