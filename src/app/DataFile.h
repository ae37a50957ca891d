// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

// Where the program's data files are read from: "bg.dat" (the menu's background) and
// "rana.aal" (the frog's actor library). A file beside the executable wins, as in the build
// folder; otherwise the one in the data folder of the installed prefix (share/kvadrel, found
// relative to the executable, so a prefix that was moved elsewhere still works). When neither
// exists the answer is the path beside the executable, so the error that follows names the
// place the program looked first. Load every data file through this, the actor library too.
// Pure: any thread.
QString DataFilePath(const QString& fileName);

// The same lookup from a given folder of the executable (tests, or a caller that knows it).
QString DataFilePath(const QString& fileName, const QString& programFolder);

// Opens file (named by its fileName()) for reading when it is a regular file, or a link to
// one. Anything else (a FIFO, a device, a folder) is refused without waiting on it: the open
// never blocks, and the type is checked on what was opened, not on the name beforehand. On
// failure error holds why, as a sentence. GUI thread or any, per file.
bool OpenDataFile(QFile& file, QString& error);
