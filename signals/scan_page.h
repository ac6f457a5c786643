#pragma once

#include "chart/board_page.h"
#include "signals/category_scan.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class ChartHost;

// The scan window's page `PlBS`: the category, the span, the period and the
// indicators of the stock scan, and "確定" that runs it. Every stock of the
// category gets a row in the window's result grid, followed by a row for each of
// its buy and sell texts.
class ScanPage : public BoardPage {
public:
    // Built while the window is: it lends the page its query lists here.
    ScanPage(ChartHost& host, QWidget& panel);

    QScrollBar* ScrollBar1;  // the daily span in steps of 30 days, 1 to 20
    QLineEdit* txtDataDay1;  // the span in days
    QGroupBox* GroupBox1;    // "是否加入分析"
    QCheckBox* chkKType;
    QCheckBox* chkRSI;
    QCheckBox* chkKD;
    QCheckBox* chkBias;
    QCheckBox* chkMTM;
    QCheckBox* chkMACD;
    QCheckBox* chkWR;
    QPushButton* Button1;  // "確定"

    // Result-grid rows written by the current scan.
    int ScanGridRow = 0;

    void Button1Click();
    void ScrollBar1Change();

    // The period, span and boxes as they stand.
    ScanChoice choice() const;

private:
    void addRow(const QString& stock, const QString& date, const QString& text);

    ChartHost& host_;
};

inline constexpr int kScanPanelHeight = 330;

// Registers the page with the scan window.
void attachScanPage();
