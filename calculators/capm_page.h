#pragma once

#include <QWidget>

class QChart;
class QChartView;
class QFrame;
class QLineEdit;
class QLineSeries;
class QPlainTextEdit;
class QPushButton;
class QScatterSeries;
class QValueAxis;

// "資本定價理論", the last page of the Beta window: the required return of a
// security on the security market line from the risk-free rate, the market
// return and its Beta, drawn beside the risk-free line and the security's
// expected return, and whether by the model it is to be bought or sold.
class CapmPage : public QWidget {
    Q_OBJECT
public:
    explicit CapmPage(QWidget* parent = nullptr);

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

    // Draws the line and writes the required return, then the verdict; an input
    // that is empty or no number stops it with a message and the focus on it. A
    // line whose points overflow, or an expected return too far from the line for
    // one finite axis to hold both, empties the chart (its axes as at the start),
    // the return and the verdict, with a warning that names the one to blame.
    void ShowCAPM();

private:
    void refuse(const QString& fault);
    QValueAxis* axisX;
    QValueAxis* axisY;
};
