#pragma once

#include "calculators/calculator_fields.h"
#include "calculators/calculator_frame.h"
#include "platform/text_grid.h"

class QLineEdit;
class QRadioButton;
class RadioGroup;
class SpreadView;

// "永續年金": the payment, rate, growth rate or present value of a perpetuity,
// every computation recorded in the analysis table.
class Tfrm105 : public CalculatorFrame {
    Q_OBJECT
public:
    explicit Tfrm105(QWidget* parent = nullptr);
    ~Tfrm105() override;

    QLineEdit* txtPMT;
    QLineEdit* txtInt;
    QLineEdit* txtRt;
    QLineEdit* txtPV;
    QRadioButton* rds1;
    QRadioButton* rds2;
    QRadioButton* rds3;
    QRadioButton* rds4;
    RadioGroup* rdsList1;  // 每期支付是否有等比關係: 是, 否
    TextGrid table;
    SpreadView* vaSpread1;
    int rowCount = 0;

    void rdsList1Click();
    void btnOkClick();
    void SetPerpetuityColumns();
    void AddAnalysisRow();
    void btnRPTClick();

private:
    // The checks, the reading and the solver of one "計算"; the chosen field
    // written when it is solved.
    Outcome compute();
    bool growing() const;
    // The enabled edits when field `code` is the one to solve.
    void chooseField(int code);
    QLineEdit* edit(int code) const;
};

extern Tfrm105* frm105;
