#include "calculators/axis_fit.h"
#include "calculators/xy_chart.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <map>

namespace {

// A tick label as the chart draws it: its text and where along the axis it stands.
struct DrawnLabel {
    QString text;
    double place;
};

// The tick labels drawn beside the plot area along one axis, from the lowest value up.
std::vector<DrawnLabel> drawnLabels(QChartView& view, QChart* chart, Qt::Orientation orientation)
{
    QApplication::processEvents();
    view.grab();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    std::multimap<double, DrawnLabel> labels;
    for (QGraphicsItem* item : view.scene()->items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        const QRectF r = text->sceneBoundingRect();
        if (orientation == Qt::Vertical && r.right() <= plot.left() + 1 && r.center().y() >= plot.top() - 1 &&
            r.center().y() <= plot.bottom() + 1)
            labels.emplace(-r.center().y(), DrawnLabel{text->toPlainText(), r.center().y()});
        if (orientation == Qt::Horizontal && r.top() >= plot.bottom() - 1 && r.center().x() >= plot.left() - 1 &&
            r.center().x() <= plot.right() + 1)
            labels.emplace(r.center().x(), DrawnLabel{text->toPlainText(), r.center().x()});
    }
    std::vector<DrawnLabel> out;
    for (const auto& [key, label] : labels) out.push_back(label);
    return out;
}

struct Range {
    double low;
    double high;
    bool oneValue;  // laid out as the one value in its middle
};

// Ranges on both sides of the least span a layout may have, near 1, near 0, far
// above 1 and below -1: every layout the guard accepts, spread or one value, is
// drawn by Qt Charts with each of its labels, on both axes, each label standing on
// the tick it names. Qt takes an axis whose ends lie within 1E-12 as empty, which
// a layout of [1, 1 + 1E-13] spread over its own range would be.
TEST(AxisDrawn, EveryAcceptedLayoutIsDrawnWithItsLabels)
{
    const Range ranges[] = {
        {1, 1 + 1e-9, false},
        {1, 1 + 1e-10, false},
        {1, 1 + 3e-11, true},
        {1, 1 + 1e-12, true},
        {1, 1 + 1e-13, true},
        {-1 - 1e-10, -1, false},
        {-1 - 1e-13, -1, true},
        {0, 1e-9, false},
        {-1e-10, 1e-10, false},
        {0, 3e-11, true},
        {1e-20, 3e-20, true},
        {1e5, 1e5 + 1e-4, false},
        {1e5, 1e5 + 1e-6, true},
        {1e100, 1e100 * (1 + 1e-9), false},
        {1e100, 1e100 * (1 + 1e-11), true},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << r.low << " .. " << r.high);
        const AxisFitting fitting = fitRange(r.low, r.high);
        ASSERT_EQ(fitting.fit, AxisFit::Fits);
        const std::vector<AxisTick> ticks = axisTicks(fitting.layout);
        QStringList laidOut;
        for (const AxisTick& t : ticks) laidOut << t.label;
        const double middle = r.low + (r.high - r.low) / 2;
        QStringList ofMiddle;
        for (const AxisTick& t : axisTicks(fitRange(middle, middle).layout)) ofMiddle << t.label;
        EXPECT_EQ(laidOut == ofMiddle, r.oneValue) << laidOut.join(QLatin1Char(' ')).toStdString();

        // The project's chart: category axes on both sides, one line over the range.
        auto* chart = new QChart;
        QCategoryAxis* x = makeAxis(chart, QStringLiteral("Rm"), Qt::AlignBottom);
        QCategoryAxis* y = makeAxis(chart, QStringLiteral("Rt"), Qt::AlignLeft);
        auto* line = new QLineSeries;
        attachSeries(chart, line, x, y);
        line->replace(QList<QPointF>{{r.low, r.low}, {r.high, r.high}});
        ASSERT_EQ(fitAxes(x, y, {line}), AxisFit::Fits);
        QChartView view(chart);
        // The size of the Beta window's chart, maximized on a screen of 1280 × 1024.
        view.resize(1200, 800);
        view.show();
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            const std::vector<DrawnLabel> drawn = drawnLabels(view, chart, orientation);
            QStringList texts;
            for (const DrawnLabel& l : drawn) texts << l.text;
            // The axis' title stands beside the plot area too: only the ticks' labels count.
            texts.removeAll(orientation == Qt::Vertical ? QStringLiteral("Rt") : QStringLiteral("Rm"));
            EXPECT_EQ(texts.join(QLatin1Char(' ')).toStdString(), laidOut.join(QLatin1Char(' ')).toStdString())
                << orientation;
            // Each label stands where the chart puts the value of its tick.
            for (const DrawnLabel& l : drawn) {
                const auto tick =
                    std::find_if(ticks.begin(), ticks.end(), [&](const AxisTick& t) { return t.label == l.text; });
                if (tick == ticks.end()) continue;
                const QPointF at = chart->mapToScene(chart->mapToPosition(QPointF(tick->value, tick->value), line));
                EXPECT_NEAR(orientation == Qt::Vertical ? at.y() : at.x(), l.place, 1.5)
                    << l.text.toStdString() << ' ' << orientation;
            }
        }
    }
}

}  // namespace
