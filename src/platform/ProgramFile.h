// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a file the program brings is found: beside the executable first, as in the build
// folder; otherwise where the installed layout puts it, `fromProgram` leading from the
// executable's folder there (so a prefix moved elsewhere still works). When neither exists the
// answer is the path beside the executable, the place looked at first. Pure: any thread.
QString ProgramFilePath(const QString& fileName, const QString& programFolder,
                        const QString& fromProgram);
