// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/TChartModule.h"

#include "chart/TProgressChart.h"
#include "platform/ProgramFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <utility>

// KV_CHART_MODULE_NAME is the module's file name; KV_CHART_MODULE_FROM_PROGRAM leads from the
// installed executable's folder to the module's, as for the sound module.

TChartModule::TChartModule() = default;

TChartModule::TChartModule(QString path) : FPath(std::move(path)) {}

QString TChartModule::PathFor(const QString& programFolder) {
    return ProgramFilePath(QStringLiteral(KV_CHART_MODULE_NAME), programFolder,
                           QStringLiteral(KV_CHART_MODULE_FROM_PROGRAM));
}

TProgressChart* TChartModule::MakeChart(QWidget* parent) {
    if (!std::exchange(FTried, true)) {
        const QString path =
            FPath.isEmpty() ? PathFor(QCoreApplication::applicationDirPath()) : FPath;
        if (!QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile()) {
            FError = QStringLiteral("no chart module at %1").arg(path);
            return nullptr;
        }
        // Never unloaded: the windows it made may outlive any one owner.
        QLibrary library(path);
        if (!library.load()) {
            FError = library.errorString();
            return nullptr;
        }
        FFactory = reinterpret_cast<void*>(library.resolve(ProgressChartFactoryName));
        if (FFactory == nullptr)
            FError = library.errorString();
    }
    if (FFactory == nullptr)
        return nullptr;
    TProgressChart* chart =
        reinterpret_cast<TProgressChartFactory>(FFactory)(ProgressChartVersion, parent);
    if (chart == nullptr)
        FError = QStringLiteral("the chart module is of another version");
    return chart;
}
