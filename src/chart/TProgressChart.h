// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/DailyProgress.h"

#include <functional>

class QWidget;

// The grown-ups' window of the child's progress, "Успехи": a chart of the last weeks and the
// button "Сбросить". It lives in the chart module (the only part of ours on Qt Charts), which
// the program loads the first time the window is asked for (TChartModule). GUI thread.
class TProgressChart {
public:
    virtual ~TProgressChart() = default;

    // The window itself, owned by the parent it was made with.
    virtual QWidget* Window() = 0;
    // Shows the figures, in place of those shown before.
    virtual void ShowSummary(const TProgressSummary& summary) = 0;

    // "Сбросить" was pressed; whether to empty the record is the owner's to ask.
    std::function<void()> OnReset;
};

// The module's one export: makes the window as a top-level child of parent, or answers null
// when the module was built for another version of this interface.
using TProgressChartFactory = TProgressChart* (*)(int version, QWidget* parent);
inline constexpr const char* ProgressChartFactoryName = "KvMakeProgressChart";
inline constexpr int ProgressChartVersion = 1;
