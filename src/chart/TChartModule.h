// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;
class TProgressChart;

// The library that holds the progress chart (see TProgressChart.h), loaded the first time the
// chart is opened, so that the game starts without Qt Charts. Like the sound module it is
// looked for beside the program, then where the installed layout puts it, and only absolute
// paths are loaded. GUI thread.
class TChartModule {
public:
    // The module of the program; a test may name another file.
    TChartModule();
    explicit TChartModule(QString path);

    static QString PathFor(const QString& programFolder);

    // A new chart window, or null when the module is missing or broken (then for good).
    TProgressChart* MakeChart(QWidget* parent);
    // Why the last MakeChart answered null.
    QString ErrorString() const { return FError; }

private:
    QString FPath;
    bool FTried = false;
    void* FFactory = nullptr;
    QString FError;
};
