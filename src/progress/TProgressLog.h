// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QString>
#include <functional>
#include <vector>

// The progress record on disk: progress.csv in the user's folder of the game (normally
// $XDG_DATA_HOME/kvadrel). Lines are only ever appended, each whole in one write and synced,
// so a crash or a power cut can at worst tear the last one, which reading drops. Emptying
// replaces the file with a fresh one by rename. A file that is damaged otherwise is set aside
// beside it and a new one started. When the folder cannot be had or written, nothing is
// stored for the rest of the run and the game goes on; that is said once, through the warning
// sink, as one line. GUI thread.
class TProgressLog {
public:
    using TWarning = std::function<void(const QString& line)>;
    // Writes the line to standard error.
    static TWarning StandardError();

    static constexpr const char* FileName = "progress.csv";
    // Larger than years of play: a file beyond this is not ours.
    static constexpr qint64 MostBytes = 16 << 20;

    // An empty folder keeps nothing, silently.
    explicit TProgressLog(QString folder, TWarning warning = StandardError());

    // The records kept so far. Makes the folder when it is missing.
    std::vector<TCheckRecord> Load();
    void Append(const TCheckRecord& record);
    // Empties the record.
    void Clear();

    // Whether what is appended is still being kept.
    bool Kept() const { return FKept; }
    QString FilePath() const;

private:
    bool ReadyFolder();
    std::vector<TCheckRecord> Read(const QByteArray& bytes);
    void SetAside(int line);
    void NotKept(const QString& why);

    QString FFolder;
    TWarning FWarning;
    bool FKept;
};
