// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/TProgressLog.h"

#include "progress/RecordLine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <unistd.h>
#include <utility>

TProgressLog::TWarning TProgressLog::StandardError() {
    return [](const QString& line) {
        std::fprintf(stderr, "kvadrel: %s\n", qPrintable(line));
        std::fflush(stderr);
    };
}

TProgressLog::TProgressLog(QString folder, TWarning warning)
    : FFolder(std::move(folder)), FWarning(std::move(warning)), FKept(!FFolder.isEmpty()) {}

QString TProgressLog::FilePath() const {
    return FFolder.isEmpty() ? QString() : QDir(FFolder).filePath(QLatin1String(FileName));
}

void TProgressLog::NotKept(const QString& why) {
    if (!std::exchange(FKept, false))
        return;
    if (FWarning)
        FWarning(QStringLiteral("progress is not kept: %1").arg(why));
}

bool TProgressLog::ReadyFolder() {
    if (!FKept)
        return false;
    const QFileInfo folder(FFolder);
    if (folder.exists() && !folder.isDir()) {
        NotKept(QStringLiteral("%1 is not a folder").arg(FFolder));
        return false;
    }
    if (!folder.exists() && !QDir().mkpath(FFolder)) {
        NotKept(QStringLiteral("cannot make the folder %1").arg(FFolder));
        return false;
    }
    if (!QFileInfo(FFolder).isWritable()) {
        NotKept(QStringLiteral("cannot write in %1").arg(FFolder));
        return false;
    }
    return true;
}

std::vector<TCheckRecord> TProgressLog::Load() {
    if (FFolder.isEmpty())
        return {};
    // What a read-only home holds is still shown; only nothing new is kept.
    ReadyFolder();
    QFile file(FilePath());
    if (!file.exists())
        return {};
    // A device or a folder by the name would never end reading, or never take a line.
    if (!QFileInfo(file).isFile()) {
        NotKept(QStringLiteral("%1 is not a file").arg(file.fileName()));
        return {};
    }
    if (!file.open(FKept ? QIODevice::ReadWrite : QIODevice::ReadOnly)) {
        NotKept(QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString()));
        return {};
    }
    const QByteArray bytes = file.read(MostBytes + 1);
    if (bytes.size() > MostBytes) {
        file.close();
        SetAside(0);
        return {};
    }
    // A last line without its line break is one a crash cut short: it goes, so that the next
    // line appended starts a line of its own.
    const qsizetype whole = bytes.lastIndexOf('\n') + 1;
    if (whole < bytes.size() && FKept && !file.resize(whole))
        NotKept(QStringLiteral("cannot mend %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
    return Read(bytes.left(whole));
}

std::vector<TCheckRecord> TProgressLog::Read(const QByteArray& bytes) {
    std::vector<TCheckRecord> records;
    if (bytes.isEmpty())
        return records;
    const QByteArray header = RecordLine::Header();
    if (!bytes.startsWith(header)) {
        SetAside(1);
        return {};
    }
    int number = 1;
    for (qsizetype at = header.size(); at < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', at);
        ++number;
        const auto record = RecordLine::Parse(QByteArrayView(bytes).sliced(at, end - at));
        if (!record) {
            SetAside(number);
            return {};
        }
        records.push_back(*record);
        at = end + 1;
    }
    return records;
}

// The damaged file is kept for whoever wants to look at it, under a name no later one takes.
void TProgressLog::SetAside(int line) {
    const QString path = FilePath();
    const QString aside =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!QFile::rename(path, aside)) {
        NotKept(QStringLiteral("%1 is damaged and cannot be set aside").arg(path));
        return;
    }
    const QString where = line > 0 ? QStringLiteral(" at line %1").arg(line) : QString();
    if (FWarning)
        FWarning(QStringLiteral("the progress record %1 is damaged%2; it is kept as %3 and a new "
                                "one is started")
                     .arg(path, where, aside));
}

void TProgressLog::Append(const TCheckRecord& record) {
    if (!ReadyFolder())
        return;
    QFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        NotKept(QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString()));
        return;
    }
    const QByteArray bytes =
        (file.size() == 0 ? RecordLine::Header() : QByteArray()) + RecordLine::Format(record);
    // One write, so that a line is either there whole or torn at its end; synced, so that it
    // is on the disk before the child sees the sticker it brought.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!written)
        NotKept(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

void TProgressLog::Clear() {
    if (!ReadyFolder())
        return;
    QSaveFile file(FilePath());
    const QByteArray header = RecordLine::Header();
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() || !file.commit())
        NotKept(QStringLiteral("cannot empty %1: %2").arg(FilePath(), file.errorString()));
}
