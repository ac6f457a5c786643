#pragma once

#include "platform/form.h"
#include "platform/text_grid.h"

class QLabel;
class QPushButton;
class SpreadView;

// "近12日超短線CDP": the CDP levels of the last twelve bars.
class Tfmstk008 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk008(QWidget* parent = nullptr);

    // Fills the grid from the quote table ("計算").
    void CalcCDPTable();

    TextGrid grid;
    QLabel* txtTitle;
    SpreadView* vaSpread1;
    QPushButton* Button1;  // "計算"
    QPushButton* Button2;  // "關閉"

protected:
    void FormClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sizes the columns to the headings and dates and keeps the window wide
    // enough to show all of them.
    void fitToTable();
};

extern Tfmstk008* fmstk008;
