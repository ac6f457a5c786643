#pragma once

#include "board_page.h"

class Tfmstk001;

// The control board's page "買賣點" (`PlBS`), a little taller than the other pages'
// panels. Its tab is hidden until the buy/sell code or a stock handed over by the
// stock scan brings the page forward.
class BuySellPage : public BoardPage {
public:
    BuySellPage(Tfmstk001& window, QWidget& panel);

    bool takeMainCode(const QString& code) override;

private:
    Tfmstk001& window_;
    QWidget& panel_;
    QWidget* page_;
};

inline constexpr int kBuySellPanelHeight = 260;

// Registers the page with the analysis and scan windows.
void attachBuySellPage();
