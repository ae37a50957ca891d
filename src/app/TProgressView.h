// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/TChartModule.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class TAssistant;
class TProgress;
class TProgressChart;

// "Успехи…": the grown-ups' window with the chart of the child's progress over two weeks
// and "Сбросить", which empties the record and the menu's stickers once the frog has asked and
// been answered "Да". The chart's module is loaded when the window is first opened; without it
// the frog says that the chart cannot be shown. The window follows every new check while it is
// open. GUI thread.
class TProgressView : public QObject {
    Q_OBJECT
public:
    // How many days the chart goes back, today included.
    static constexpr int Days = 14;

    // The frog is asked for when needed, since the menu makes it late.
    TProgressView(TProgress& progress, std::function<TAssistant*()> assistant, QWidget* owner,
                  TChartModule module = TChartModule());

    void Open();
    // Null until opened, and when the module could not be had.
    QWidget* Window() const;
    // The record changed: an open window shows it.
    void Refresh();
    // Asks the frog's question; empties the record when answered yes. Answers whether it did.
    bool AskReset();

private:
    TProgress& FProgress;
    std::function<TAssistant*()> FAssistant;
    QWidget* FOwner;
    TChartModule FModule;
    TProgressChart* FChart = nullptr;
    QPointer<QWidget> FWindow;
};
