// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFile.h"

#include "platform/ProgramFile.h"

#include <QCoreApplication>

// KV_DATA_FROM_PROGRAM, given by the build from the install layout it configured, leads from
// the installed executable's folder to the data folder ("../share/kvadrel" for the usual one).

QString DataFilePath(const QString& fileName) {
    return DataFilePath(fileName, QCoreApplication::applicationDirPath());
}

QString DataFilePath(const QString& fileName, const QString& programFolder) {
    return ProgramFilePath(fileName, programFolder, QStringLiteral(KV_DATA_FROM_PROGRAM));
}
