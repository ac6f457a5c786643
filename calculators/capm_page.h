#pragma once

#include <QWidget>
#include <optional>
#include <vector>

namespace calc {
struct MarketLine;
}
class QChart;
class QChartView;
class QFrame;
class QGraphicsSimpleTextItem;
class QLineEdit;
class QLineSeries;
class QPlainTextEdit;
class QPushButton;
class QScatterSeries;
class QCategoryAxis;

// "資本定價理論", the last page of the Beta window: the required return of a
// security on the security market line from the risk-free rate, the market
// return and its Beta, drawn beside the risk-free line and the security's
// expected return, and whether by the model it is to be bought or sold.
class CapmPage : public QWidget {
    Q_OBJECT
public:
    explicit CapmPage(QWidget* parent = nullptr);
    ~CapmPage() override;

    QLineEdit* txtRf;       // risk-free rate
    QLineEdit* txtRm;       // market return
    QLineEdit* txtBeta;     // the regression writes its Beta here
    QLineEdit* txtER;       // the security's expected return
    QLineEdit* txtRt;       // the required return, shown
    QPlainTextEdit* Memo2;  // the verdict
    QChart* Chart2;
    QChartView* chartView;
    QLineSeries* FastLineSeries1;  // "CML/SML"
    QLineSeries* Series3;          // "無風險利率"
    QScatterSeries* Series4;       // "預期報酬率"
    QFrame* Panel2;
    QPushButton* Button1;  // 計算
    QPushButton* Button2;  // 離開
    // The values written beside the points: each point of the line with its x and
    // y, the expected return with its value; none covers a marker or another label.
    std::vector<QGraphicsSimpleTextItem*> pointLabels;

    // Writes the required return and the verdict and draws the line. An input that
    // is empty or no number, or a required return past the largest number, empties
    // the return, the verdict and the chart (its axes as at the start) and says why.
    // A required return that stands is shown with its verdict even where the chart
    // cannot hold the line or the expected return: the chart is then left empty
    // with a warning that says so.
    void ShowCAPM();

private:
    // Draws the line, the risk-free line and the expected return when there is
    // one; what cannot be drawn leaves the chart empty and is named in the result.
    QString drawChart(double riskFree, double beta, const calc::MarketLine& line, std::optional<double> expected);
    void clearChart();
    void placePointLabels();
    void refuse(const QString& fault);
    QCategoryAxis* axisX;
    QCategoryAxis* axisY;
};
