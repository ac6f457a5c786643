#pragma once

#include "board_page.h"

class RadioGroup;
class Tfmstk001;

// The control board's page "波段分析" (`Pl17B`): the kind of price-wave analysis.
// Its tab is hidden until a wave code brings the page forward.
class WavePage : public BoardPage {
public:
    WavePage(Tfmstk001& window, QWidget& panel);

    RadioGroup* rdsType;

    bool takeMainCode(const QString& code) override;
    // A new query starts without a wave analysis.
    void queryStarted() override;

private:
    Tfmstk001& window_;
    QWidget& panel_;
    QWidget* page_;
};

// Registers the wave page and the drawing page "繪圖" (`Pl14A`, empty until the
// drawing tools exist) with the analysis and scan windows.
void attachWavePages();
