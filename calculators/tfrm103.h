#pragma once

#include "calculators/calculator_frame.h"
#include "platform/text_grid.h"

class QLineEdit;
class SpreadView;

// "固定利率貸款分析": the level payment of a fixed-rate loan and its amortisation table.
class Tfrm103 : public CalculatorFrame {
    Q_OBJECT
public:
    explicit Tfrm103(QWidget* parent = nullptr);
    ~Tfrm103() override;

    QLineEdit* txtPFV;
    QLineEdit* txtInt;
    QLineEdit* txtDuration;
    QLineEdit* txtPMT;
    TextGrid table;
    SpreadView* vaSpread1;

    void btnOkClick();

protected:
    void clearFilled() override;

private:
    // The reading, the payment and the table of one "計算".
    Outcome compute();
};

extern Tfrm103* frm103;
