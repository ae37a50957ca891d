// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The few choices the game remembers between runs, in one settings file of the user's: the
// file QSettings gives organisation "Kvadrel" and application "kvadrel" (by default
// ~/.config/Kvadrel/kvadrel.conf), and only that one, with no fallbacks to search. The file is
// read and written only when it is a regular file or absent: anything else there (a FIFO
// would stop the game in its open) is ignored, and said once. A choice that cannot be written
// is said once too, so that a lost setting is no surprise. Lives on the GUI thread.
class TUserSettings {
public:
    using TReport = std::function<void(const QString& line)>;

    // The user's file, reports to standard error.
    TUserSettings();
    // Another file and another listener: tests.
    TUserSettings(QString path, TReport report);

    static QString UserFilePath();
    const QString& FilePath() const { return FPath; }

    std::optional<bool> ReadBool(const QString& key);
    // Writes at once, so that the choice survives however the program ends.
    void WriteBool(const QString& key, bool value);
    std::optional<QString> ReadText(const QString& key);
    void WriteText(const QString& key, const QString& value);

private:
    std::optional<QVariant> Read(const QString& key);
    void Write(const QString& key, const QVariant& value);
    bool Usable();
    void ReportOnce(bool& reported, const QString& line);

    QString FPath;
    TReport FReport;
    bool FUnusableReported = false;
    bool FWriteFailReported = false;
};
