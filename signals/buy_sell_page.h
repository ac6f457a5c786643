#pragma once

#include "chart/board_page.h"
#include "signals/buy_sell_points.h"
#include "store/period_kind.h"

#include <QString>
#include <optional>
#include <utility>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class ChartHost;

// The control board's page "買賣點" (`PlBS`): the indicators whose signals count,
// "確定" that marks the buy and sell points of the visible bars on the chart, and
// "分析說明" that shows the panel `PlMsg`, in whose memo every day-line click then
// explains the clicked day. Its tab is hidden until the buy/sell code or a stock
// handed over by the stock scan brings the page forward.
class BuySellPage : public BoardPage {
public:
    BuySellPage(ChartHost& host, QWidget& panel);

    QGroupBox* GroupBox1;
    QCheckBox* chkKType;
    QCheckBox* chkRSI;
    QCheckBox* chkKD;
    QCheckBox* chkMACD;
    QCheckBox* chkMTM;
    QCheckBox* chkBias;
    QCheckBox* chkWR;
    QCheckBox* chkBSShow;
    QPushButton* Button1;  // "確定"
    QPushButton* Button3;  // "關閉"
    // What "確定" found: it says so when the visible bars hold no point.
    QLabel* lbBSResult;
    // The floating panel over the chart with the one-day explanation.
    QFrame* PlMsg;
    QTextEdit* PlMemo;

    bool takeMainCode(const QString& code) override;
    void dayLineClicked(const StkData::tStkData& bar, DayLineStage stage) override;
    void stockHandedOver() override;

    void Button1Click();
    void Button3Click();
    void chkBSShowClick();
    // After every full redraw: the memo emptied once the chart shows another stock
    // or period than the one it explained.
    void chartRedrawn();
    // The points of the visible bars marked on the chart as it stands.
    void ScanBSPoints();
    // Reasons count only where a reversal candle pattern ending on the bar agrees.
    void ScanBSPointsWithK();
    // The day's reasons into the memo; a bar that is not visible changes nothing.
    void ExplainBSPoint(int bar);
    void ExplainBSPointWithK(int bar);

    // The ticked indicators.
    IndicatorChoice choice() const;

private:
    void prepare();
    SignalSource source() const;
    PatternReader patterns();
    void drawPoints(const BSScan& scan);
    void explain(const std::optional<QString>& text);

    ChartHost& host_;
    QWidget& panel_;
    // The stock and period the memo's text belongs to; none before the first drawing.
    std::optional<std::pair<QString, PeriodKind>> memoChart_;
};

inline constexpr int kBuySellPanelHeight = 260;

// Registers the page with the analysis windows.
void attachBuySellPage();
