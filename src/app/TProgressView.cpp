// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TProgressView.h"

#include "assistant/TAssistant.h"
#include "chart/TProgressChart.h"
#include "platform/TScopeExit.h"
#include "progress/TProgress.h"

#include <QDate>
#include <QWidget>
#include <cstdio>
#include <utility>

// Shows the progress chart in a window made on demand and handles its reset. Open makes the chart
// when there is no window, fills it through Refresh and brings it forward; the chart's OnReset
// leads to AskReset, which clears the record only on a yes. FWindow empties itself when the window
// is deleted, so it, not FChart, tells whether there is a chart to use.
TProgressView::TProgressView(TProgress& progress, std::function<TAssistant*()> assistant,
                             QWidget* owner, TChartModule module)
    : QObject(owner), FProgress(progress), FAssistant(std::move(assistant)), FOwner(owner),
      FModule(std::move(module)) {}

QWidget* TProgressView::Window() const {
    return FWindow;
}

void TProgressView::Open() {
    if (FWindow == nullptr) {
        FChart = FModule.MakeChart(FOwner);
        if (FChart == nullptr) {
            std::fprintf(stderr, "kvadrel: the progress chart cannot be shown: %s\n",
                         qPrintable(FModule.ErrorString()));
            // Without a frog only stderr tells of the failure. FWindow stays null, so the next
            // Open tries again.
            if (TAssistant* frog = FAssistant())
                frog->MessageDlg(tr("График успехов не открывается."), mtError, {mbOK}, 0);
            return;
        }
        FWindow = FChart->Window();
        // Closing deletes the window, and the next Open then makes a new chart.
        FWindow->setAttribute(Qt::WA_DeleteOnClose);
        FChart->OnReset = [this] { AskReset(); };
    }
    Refresh();
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

void TProgressView::Refresh() {
    // The date is read at each refresh, so a window left open past midnight moves on to the new
    // day with the next one.
    if (FWindow != nullptr)
        FChart->ShowSummary(SummariseProgress(FProgress.Records(), QDate::currentDate(), Days));
}

bool TProgressView::AskReset() {
    TAssistant* frog = FAssistant();
    if (frog == nullptr)
        return false;
    // The grown-ups are asked in the game's language, and the answer must not be a guess; the
    // frog's other messages keep the stock captions.
    frog->SetMessageButtonCaption(mbYes, tr("&Да"));
    frog->SetMessageButtonCaption(mbNo, tr("&Нет"));
    const TScopeExit stock([frog] {
        frog->SetMessageButtonCaption(mbYes, QString());
        frog->SetMessageButtonCaption(mbNo, QString());
    });
    const uint16_t answer =
        frog->MessageDlg(tr("Стереть все успехи и наклейки?"), mtConfirmation, {mbYes, mbNo}, 0);
    // Any answer other than yes keeps the record.
    if (answer != mrYes)
        return false;
    FProgress.Clear();
    return true;
}
