// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFile.h"

#include "platform/ProgramFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// KV_DATA_FROM_PROGRAM, given by the build from the install layout it configured, leads from
// the installed executable's folder to the data folder ("../share/kvadrel" for the usual one).

QString DataFilePath(const QString& fileName) {
    return DataFilePath(fileName, QCoreApplication::applicationDirPath());
}

QString DataFilePath(const QString& fileName, const QString& programFolder) {
    return ProgramFilePath(fileName, programFolder, QStringLiteral(KV_DATA_FROM_PROGRAM));
}

bool OpenDataFile(QFile& file, QString& error) {
    const int fd =
        ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = QStringLiteral("It is not a regular file.");
        return false;
    }
    // Reads of a regular file do not block anyway; the flag only kept the open from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file.errorString();
        return false;
    }
    return true;
}
