#pragma once

#include "chart/tfmstk001.h"
#include "platform/text_grid.h"

class QLabel;
class SpreadView;

// "個股掃瞄": the analysis window as the stock scan uses it. Its charts stay
// hidden and the result grid takes their place; its control board shows the scan
// page alone (the signals folder fills the page and the grid). Its redraw only
// paints the layers over the chart its query drew. It takes no stock hand-off; it
// hands stocks to new analysis windows.
class Tfmstk168 : public Tfmstk001 {
    Q_OBJECT
public:
    explicit Tfmstk168(QWidget* parent = nullptr);
    ~Tfmstk168() override;

    void sBar2Change() override;
    TextGrid* resultGrid() override { return &ScanGrid; }
    // The board keeps its scan page in front: a code for another page acts on that
    // page without turning the board to it, whose tabs this window does not show.
    void showPage(QWidget& panel) override;
    // The status is painted at once: a scan keeps the event loop until its end.
    void showStatus(const QString& text) override;

    // The result grid: columns "股票名稱", "日期" and "買賣訊息".
    TextGrid ScanGrid;
    SpreadView* vaSpread1 = nullptr;
    // The scan's status text in the strip above the grid.
    QLabel* StaticText1 = nullptr;

    // A click on a stock row paints it aqua; a click on a signal row changes nothing.
    void vaSpread1_Click();
    // A double click on a stock row opens that stock in a new analysis window,
    // which draws its buy and sell points at once.
    void vaSpread1DblClick();

protected:
    void FormActivate() override;
    void chartsLaidOut() override;
};

// The scan window created last; cleared when that window goes.
extern Tfmstk168* fmstk168;
