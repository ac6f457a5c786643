#pragma once

#include "chart/board_page.h"
#include "patterns/kline_pictures.h"

#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class KLinePanel;
class RadioGroup;
class ChartHost;

// The control board's page "K線" (`Pl11A`): candle tracking by hand, the candle
// mark of a day-line click, the automatic pattern scan and the font size of the
// pattern names. Tracking by hand shows the K-line panel `PlK`, whose pages a
// day-line click fills.
class KLinePage : public BoardPage {
public:
    KLinePage(ChartHost& host, QWidget& panel);

    QCheckBox* chkKByHand;
    QCheckBox* chkKMark;
    RadioGroup* rdsList2;
    QComboBox* cmbFontSize;
    // Says so when the chosen scan marks no pattern on the chart.
    QLabel* lbScanResult;
    KLinePanel* PlK;

    // A scan from the menu brings this page forward, where its result stands.
    bool takeMainCode(const QString& code) override;
    void queryStarted() override;
    void dayLineClicked(const StkData::tStkData& bar, DayLineStage stage) override;

    // Unticked hides `PlK`; ticked reloads the user patterns, shows `PlK` (the
    // window sets it where it covers no mark) and turns it to the page of the
    // automatic scan chosen.
    void chkKByHandClick();
    // The automatic scan after every redraw: the names of the chosen scan's
    // patterns over every bar, `SelectedBar` left on the last bar; with tracking
    // by hand the readout then goes back to the bar under the last press.
    void RunAutoScan();
    // A new choice of scan: the chart redrawn with its marks, `SelectedBar` on the
    // last bar whatever the tracking.
    void rdsList2Click();
    // A new font size: handed to the window for every mark, and the chart redrawn,
    // only when it is a whole number.
    void cmbFontSizeChange();
    // The point size the marks are drawn with: the last whole number typed or chosen.
    int markFontSize() const;
    // The bars of the last day-line click while the chart still shows them; before
    // the window's first click, the first bar for all five (the single-candle page
    // then reads that bar too).
    std::optional<KPageBars> kPageBars() const;

private:
    void chkKMarkClick();
    // The chosen scan over every bar, without the closing readout.
    void markBars();
    void analyse(const StkData::tStkData& bar);
    void pageShown();

    ChartHost& host_;
    QWidget& panel_;
    // The stored bars and the view they index: the stock, period and first and
    // last dates shown when they were stored; no view before the first click.
    std::optional<KPageBars> kPageBars_;
    QString barsView_;
};

// Registers the page and its pattern marks with the analysis and scan windows.
void attachKLinePage();
