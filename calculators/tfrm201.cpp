#include "calculators/tfrm201.h"

#include "calculators/number_entry.h"
#include "calculators/payment_stream.h"
#include "calculators/xy_chart.h"
#include "platform/grid_view.h"
#include "platform/messages.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

Tfrm201* frm201 = nullptr;

namespace {

// Cases 1 to 5, then the zero line. The fifth case is purple, which shows on
// the white back wall.
const QColor kSeriesColors[] = {Qt::red, Qt::green, Qt::yellow, Qt::blue, QColor(128, 0, 128), QColor(255, 128, 0)};

}  // namespace

Tfrm201::Tfrm201(QWidget* parent)
    : CalculatorFrame(QStringLiteral("frm201"), QStringLiteral("NPV分析"), QSize(798, 570), parent)
{
    frm201 = this;
    cases.setMaxCols(kPeriods);
    cases.setMaxRows(kCases);
    vaSpread1 = makeCalculatorGrid(&cases, this);
    vaSpread1->gridModel()->setEditable(true);
    vaSpread1->applyColumnWidths();

    Chart1 = new QChart;
    Chart1->setTitle(QStringLiteral("TChart"));
    Chart1->setPlotAreaBackgroundBrush(Qt::white);
    Chart1->setPlotAreaBackgroundVisible(true);
    Chart1->legend()->setAlignment(Qt::AlignRight);
    axisX = new QValueAxis;
    axisX->setTitleText(QStringLiteral("利率"));
    axisX->setRange(0, 1);
    axisX->setTickCount(11);
    // A rate's general decimal text: 0.05, 0.1, 0.15.
    axisX->setLabelFormat(QStringLiteral("%g"));
    Chart1->addAxis(axisX, Qt::AlignBottom);
    axisY = makeAxis(Chart1, QStringLiteral("NPV"), Qt::AlignLeft);
    for (int i = 0; i <= kCases; ++i) {
        series[i] = new QLineSeries;
        series[i]->setPen(QPen(kSeriesColors[i], 2));
        series[i]->setPointLabelsVisible(false);
        Chart1->addSeries(series[i]);
        series[i]->attachAxis(axisX);
        series[i]->attachAxis(axisY);
    }
    chartView = new QChartView(Chart1, this);
    chartView->setRenderHint(QPainter::Antialiasing);

    // The five cases and the scroll bar.
    vaSpread1->setFixedHeight(vaSpread1->horizontalHeader()->sizeHint().height() +
                              5 * vaSpread1->verticalHeader()->defaultSectionSize() +
                              vaSpread1->horizontalScrollBar()->sizeHint().height() + 2 * vaSpread1->frameWidth() + 2);
    body()->addWidget(vaSpread1);
    body()->addWidget(chartView, 1);

    // Nothing is listed before the first computation.
    for (int i = 0; i <= kCases; ++i) showInLegend(i, false);
    btnAddSp->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { PlotNPVProfiles(); });
}

Tfrm201::~Tfrm201()
{
    // The grids' views go before the grids they show.
    delete vaSpread1;
    if (frm201 == this) frm201 = nullptr;
}

void Tfrm201::showInLegend(int index, bool shown)
{
    for (QLegendMarker* marker : Chart1->legend()->markers(series[index])) marker->setVisible(shown);
}

bool Tfrm201::inLegend(int index) const
{
    const auto markers = Chart1->legend()->markers(series[index]);
    return !markers.isEmpty() && markers.first()->isVisible();
}

void Tfrm201::PlotNPVProfiles()
{
    for (QLineSeries* s : series) s->clear();
    const std::vector<double> rates = calc::npvProfileRates();
    // The zero line's value is among the points, and a flow past the largest
    // number gives a value that is none.
    double low = 0;
    double high = 0;
    bool finite = true;
    for (int p = 1; p <= kCases; ++p) {
        QLineSeries* line = series[p - 1];
        if (cases.cell(1, p).trimmed().isEmpty()) {
            showInLegend(p - 1, false);
            continue;
        }
        const calc::StreamRead flows = calc::readStream(cases, p);
        if (!flows.ok()) {
            vaSpread1->setCurrentIndex(vaSpread1->model()->index(p - 1, flows.faultColumn - 1));
            const QString cell = cases.cell(flows.faultColumn, p);
            const QString message = calc::entryFaultMessage(
                flows.fault, QStringLiteral("第%1列第%2期").arg(p).arg(flows.faultColumn), cell);
            if (flows.fault.fault == calc::EntryFault::NotANumber)
                messages::error(message, this);
            else
                messages::show(message, this);
            settle(Outcome::Refused);
            return;
        }
        QList<QPointF> points;
        for (double r : rates) {
            const double npv = calc::StreamNPV(flows.payments, r);
            points << QPointF(r, npv);
            finite = finite && std::isfinite(npv);
            low = std::min(low, npv);
            high = std::max(high, npv);
        }
        line->replace(points);
        line->setName(QStringLiteral("Case%1").arg(p));
        showInLegend(p - 1, true);
    }
    QList<QPointF> zero;
    for (double r : rates) zero << QPointF(r, 0);
    series[kCases]->replace(zero);
    series[kCases]->setName(QStringLiteral("NPV=0"));
    showInLegend(kCases, true);
    switch (finite ? fitAxis(axisY, low, high) : AxisFit::TooWide) {
    case AxisFit::Fits: settle(Outcome::Solved); return;
    case AxisFit::TooWide: messages::warning(calc::npvProfilesUndrawable(), this); break;
    case AxisFit::TooNarrow: messages::warning(calc::npvProfilesTooNarrow(), this); break;
    }
    // No line stands on an axis that cannot hold it, nor the axis of an earlier one.
    resetAxis(axisY);
    settle(Outcome::Refused);
}

void Tfrm201::clearFilled()
{
    // The lines of the cases read before the one that failed are no profile of
    // the grid as it stands.
    for (int i = 0; i <= kCases; ++i) {
        series[i]->clear();
        showInLegend(i, false);
    }
}
