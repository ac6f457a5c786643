#pragma once

#include "calculators/calculator_frame.h"
#include "platform/text_grid.h"

#include <array>

class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
class SpreadView;

// "NPV與IRR分析": the net-present-value profiles of up to five cash-flow cases
// over the rates 0 to 0.95, with the zero line: a case's internal rate of return
// is where its line crosses zero.
class Tfrm201 : public CalculatorFrame {
    Q_OBJECT
public:
    static constexpr int kCases = 5;
    static constexpr int kPeriods = 500;

    explicit Tfrm201(QWidget* parent = nullptr);
    ~Tfrm201() override;

    TextGrid cases;
    SpreadView* vaSpread1;
    QChart* Chart1;
    QChartView* chartView;
    // Series 1 to 5 are the cases, series 6 the zero line.
    std::array<QLineSeries*, kCases + 1> series;

    void PlotNPVProfiles();
    // Whether a series is listed in the legend.
    bool inLegend(int index) const;

protected:
    void clearFilled() override;

private:
    void showInLegend(int index, bool shown);
    QValueAxis* axisX;
    QCategoryAxis* axisY;
};

extern Tfrm201* frm201;
