#pragma once

#include "chart/board_page.h"
#include "chart/price_margin.h"
#include "waves/drawing_page.h"
#include "waves/price_levels.h"
#include "waves/wave_choice.h"

#include <functional>

class QPushButton;
class RadioGroup;
class ChartHost;

// The control board's page "波段分析" (`tb18A` with the panel `Pl17B`): the kind
// and direction of the price-wave analysis, "大" and "小" for the price-scale
// margin and "關閉". While a kind is chosen the window is in the wave mode
// (ChartMode::Wave): the day line stops following the mouse, the chart's cursor
// tells which price the next click takes, and every click on the chart draws the
// price levels of the clicked bars. The levels are pixels of the chart: the next
// full redraw removes them.
//
// The kind and direction are kept per page, so that a window draws only the
// choice its own page shows.
class WavePage : public BoardPage {
public:
    WavePage(ChartHost& host, QWidget& panel);

    RadioGroup* rdsType;   // "分析類別"
    RadioGroup* rdsUD;     // the direction
    QPushButton* Button8;  // "大"
    QPushButton* Button9;  // "小"
    QPushButton* Button2;  // "關閉"
    WaveState Wave;

    bool takeMainCode(const QString& code) override;
    // A new query starts without a wave analysis.
    void queryStarted() override;
    bool chartMouseEvent(ChartImage& image, QMouseEvent& event) override;

    void rdsTypeClick();
    void rdsUDClick();
    // The kind and direction chosen last; no kind before the first.
    const WaveSelection& choice() const { return choice_; }
    void SetWaveCursor();
    // "大" and "小": one step of the margin, the chart drawn again with the levels
    // of the current wave.
    void EnlargeChart();
    void ShrinkChart();
    void Button2Click();
    // The levels of the clicked or selected bar, after a full redraw; x is where
    // the marks of clicked points go.
    void DrawPriceLevels(double x);

private:
    void waveClick(int x, int y);
    void redrawWithWave(MarginStep step);
    // One step of the margin taken through the window, then the redraw it calls for.
    void stepMargin(MarginStep (*step)(double& margin, ChartMode mode));

    ChartHost& host_;
    QWidget& panel_;
    WaveSelection choice_;  // this page's last choice
};

// Registers the wave page and the drawing page with the analysis and scan windows;
// the drawing pages keep their shapes in the store `shapeStore` gives as each is built.
void attachWavePages(std::function<ShapeStore&()> shapeStore);
