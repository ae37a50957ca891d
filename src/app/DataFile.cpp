#include "app/DataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// KV_DATA_FROM_PROGRAM, given by the build from the install layout it configured, leads from
// the installed executable's folder to the data folder ("../share/kvadrel" for the usual one).

QString DataFilePath(const QString& fileName) {
    return DataFilePath(fileName, QCoreApplication::applicationDirPath());
}

QString DataFilePath(const QString& fileName, const QString& programFolder) {
    const QDir program(programFolder);
    const QString beside = program.filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral(KV_DATA_FROM_PROGRAM "/") + fileName));
    if (QFileInfo::exists(installed))
        return installed;
    return beside;
}
