// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: the progress window on Qt Charts, made through its one export.

#include "chart/TProgressChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWidget>
#include <algorithm>

namespace {

// One colour for each exercise: its bars use it as it is and its error line uses a darker shade.
const QColor CoordinatesColour(0x2E9E44);
const QColor PicturesColour(0x1E88E5);

// Takes the same index as the Faultless and Errors arrays of a day: 0 is the first exercise, and
// any other value names the second.
QString ExerciseName(size_t exercise) {
    return exercise == 0 ? QCoreApplication::translate("ProgressChartWindow", "Поставь координаты")
                         : QCoreApplication::translate("ProgressChartWindow", "Расставь картинки");
}

class TChartWindow : public QWidget, public TProgressChart {
public:
    explicit TChartWindow(QWidget* parent);

    QWidget* Window() override { return this; }
    void ShowSummary(const TProgressSummary& summary) override;

private:
    QChart* FChart;
    QLabel* FStickers;
};

// Qt::Window gives it a frame of its own although it has a parent; the parent still deletes it.
TChartWindow::TChartWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fProgress"));
    setWindowTitle(QCoreApplication::translate("ProgressChartWindow", "Успехи"));
    // Wide enough for the four series' names in one row of the legend.
    resize(900, 460);

    FChart = new QChart();
    FChart->setTitle(
        QCoreApplication::translate("ProgressChartWindow", "Доски без ошибок и ошибки по дням"));
    FChart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, so FChart stays valid as long as this child view
    // does.
    auto* view = new QChartView(FChart, this);
    view->setObjectName(QStringLiteral("ChartView"));
    view->setRenderHint(QPainter::Antialiasing);

    FStickers = new QLabel(this);
    FStickers->setObjectName(QStringLiteral("lblStickers"));
    auto* reset =
        new QPushButton(QCoreApplication::translate("ProgressChartWindow", "Сбросить"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    connect(reset, &QPushButton::clicked, this, [this] {
        // Looked up at each click, so the handler may be set or replaced after the window is made.
        // The figures on show change only with the next ShowSummary.
        if (OnReset)
            OnReset();
    });

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(FStickers, 1);
    bottom->addWidget(reset);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addLayout(bottom);
}

void TChartWindow::ShowSummary(const TProgressSummary& summary) {
    // Each call rebuilds the chart from nothing. This also deletes the old series together with
    // their bar sets, so no pointer to them may be kept between calls.
    FChart->removeAllSeries();
    // A removed axis is handed back to us, no longer owned by the chart.
    for (QAbstractAxis* axis : FChart->axes()) {
        FChart->removeAxis(axis);
        delete axis;
    }

    QStringList days;
    auto* faultless = new QBarSeries();
    std::array<QBarSet*, 2> sets{};
    std::array<QLineSeries*, 2> errors{};
    // Starting at 1 keeps the count axis from collapsing when there are no days or all counts are
    // zero: the step is then 1 and the range 0 to 1.
    int most = 1;
    for (size_t e = 0; e < 2; ++e) {
        const QColor colour = e == 0 ? CoordinatesColour : PicturesColour;
        sets[e] = new QBarSet(ExerciseName(e) +
                              QCoreApplication::translate("ProgressChartWindow", ": без ошибок"));
        sets[e]->setColor(colour);
        errors[e] = new QLineSeries();
        errors[e]->setName(ExerciseName(e) +
                           QCoreApplication::translate("ProgressChartWindow", ": ошибки"));
        errors[e]->setPen(QPen(colour.darker(130), 2, Qt::DashLine));
    }
    for (size_t d = 0; d < summary.Days.size(); ++d) {
        const TDayProgress& day = summary.Days[d];
        days << day.Day.toString(QStringLiteral("d.MM"));
        for (size_t e = 0; e < 2; ++e) {
            *sets[e] << day.Faultless[e];
            // The x value is the day's position, not its date: the category axis centres category
            // d on d, so each point lies over the middle of that day's bars.
            errors[e]->append(qreal(d), day.Errors[e]);
            most = std::max({most, day.Faultless[e], day.Errors[e]});
        }
    }
    faultless->append(sets[0]);
    faultless->append(sets[1]);
    // The chart takes ownership of the series here, as the bar series did of its two sets.
    FChart->addSeries(faultless);
    FChart->addSeries(errors[0]);
    FChart->addSeries(errors[1]);

    auto* dayAxis = new QBarCategoryAxis();
    dayAxis->append(days);
    auto* countAxis = new QValueAxis();
    // Ticks at whole numbers only, about five of them: counts of two would otherwise get ticks
    // at halves, which "%d" labels 0, 0, 1, 1, 2.
    const int step = std::max(1, (most + 4) / 5);
    // The top is rounded up to a whole number of steps, so that the highest tick is the end of the
    // axis. With most = 7 the step is 11 / 5 = 2 and the top 8 / 2 * 2 = 8; with most = 12 they
    // are 3 and 12.
    countAxis->setRange(0, std::max(step, (most + step - 1) / step * step));
    countAxis->setTickType(QValueAxis::TicksDynamic);
    countAxis->setTickAnchor(0);
    countAxis->setTickInterval(step);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    FChart->addAxis(dayAxis, Qt::AlignBottom);
    FChart->addAxis(countAxis, Qt::AlignLeft);
    // A series can be attached only to axes the chart already has. Sharing both axes puts bars and
    // lines on one scale.
    for (QAbstractSeries* series : FChart->series()) {
        series->attachAxis(dayAxis);
        series->attachAxis(countAxis);
    }
    FStickers->setText(QCoreApplication::translate("ProgressChartWindow", "Наклеек собрано: %1")
                           .arg(summary.Stickers));
}

} // namespace

// C linkage keeps the exported name unmangled, so that TChartModule can resolve it by
// ProgressChartFactoryName; the two names must change together. The version is compared before
// anything is made, so a mismatch leaves no window behind.
extern "C" Q_DECL_EXPORT TProgressChart* KvMakeProgressChart(int version, QWidget* parent) {
    if (version != ProgressChartVersion)
        return nullptr;
    return new TChartWindow(parent);
}
