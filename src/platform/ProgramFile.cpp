// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramFile.h"

#include <QDir>
#include <QFileInfo>

// Looks for a file in two folders in turn and falls back to the first.
QString ProgramFilePath(const QString& fileName, const QString& programFolder,
                        const QString& fromProgram) {
    const QDir program(programFolder);
    const QString beside = program.filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    // Folds the "..": "/opt/bin" with "../share" gives "/opt/share/" and the name.
    const QString installed = QDir::cleanPath(program.filePath(fromProgram + "/" + fileName));
    if (QFileInfo::exists(installed))
        return installed;
    return beside;
}
