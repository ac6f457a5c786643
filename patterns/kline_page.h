#pragma once

#include "board_page.h"

class QCheckBox;
class QComboBox;
class RadioGroup;
class Tfmstk001;

// The control board's page "K線" (`Pl11A`): candle tracking by hand, the candle
// mark of a day-line click, the automatic pattern scan and the font size of the
// pattern names.
class KLinePage : public BoardPage {
public:
    KLinePage(Tfmstk001& window, QWidget& panel);

    QCheckBox* chkKByHand;
    QCheckBox* chkKMark;
    RadioGroup* rdsList2;
    QComboBox* cmbFontSize;

    bool takeMainCode(const QString& code) override;
    void dayLineClicked(const StkData::tStkData& bar, DayLineStage stage) override;

private:
    void chkKMarkClick();
    void rdsList2Click();

    Tfmstk001& window_;
};

// Registers the page with the analysis and scan windows.
void attachKLinePage();
