#pragma once

#include "calculators/annuity.h"
#include "calculators/calculator_fields.h"
#include "calculators/calculator_frame.h"
#include "platform/text_grid.h"

class QLineEdit;
class QRadioButton;
class RadioGroup;
class SpreadView;

// "每期固定支付": a level annuity's payment, rate, periods or future or present
// value, payments at the beginning or the end of each period.
class Tfrm101 : public CalculatorFrame {
    Q_OBJECT
public:
    explicit Tfrm101(QWidget* parent = nullptr);
    ~Tfrm101() override;

    QLineEdit* txtPMT;
    QLineEdit* txtInt;
    QLineEdit* txtDuration;
    QLineEdit* txtPFV;
    QRadioButton* rds1;
    QRadioButton* rds2;
    QRadioButton* rds3;
    QRadioButton* rds4;
    RadioGroup* rdsList3;  // 年金計算方式: 現值, 終值
    RadioGroup* rdsList1;  // 付款方式: 期初, 期末
    TextGrid table;
    SpreadView* vaSpread1;
    int rowCount = 0;

    void rdsList3Click();
    void btnOkClick();
    void AddAnalysisRow();
    void btnRPTClick();
    // The kind the two choices make.
    calc::AnnuityKind kind() const;

private:
    // The reading and the solver of one "計算"; the chosen field written when it
    // is solved.
    Outcome compute();
    QLineEdit* edit(int code) const;
};

extern Tfrm101* frm101;
