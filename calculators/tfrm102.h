#pragma once

#include "calculators/annuity.h"
#include "calculators/calculator_frame.h"
#include "platform/text_grid.h"

class QLineEdit;
class QRadioButton;
class RadioGroup;
class SpreadView;

// "每期變動定支付": the future or present value of payments that differ from
// period to period, or the rate at which they have a given value. The payments
// are typed into a grid of 500 periods or filled with a growing series.
class Tfrm102 : public CalculatorFrame {
    Q_OBJECT
public:
    static constexpr int kPeriods = 500;

    explicit Tfrm102(QWidget* parent = nullptr);
    ~Tfrm102() override;

    QLineEdit* txtInt;
    QLineEdit* txtPFV;
    QRadioButton* rds1;    // 利率
    QRadioButton* rds2;    // 年金終值 or 年金現值
    RadioGroup* rdsList3;  // 年金計算方式: 現值, 終值
    RadioGroup* rdsList1;  // 付款方式: 期初, 期末
    TextGrid payments;
    SpreadView* vaSpread1;
    QLineEdit* txtBgPMT;
    QLineEdit* txtPmtRatio;
    QLineEdit* txtDuration;
    QRadioButton* rdsY;
    QRadioButton* rdsN;
    TextGrid table;
    SpreadView* vaSpread2;
    int rowCount = 0;

    void InitPaymentGrid();
    void rdsList3Click();
    void btnAddSpClick();
    void btnOkClick();
    void AddAnalysisRow();
    void btnRPTClick();
    calc::AnnuityKind kind() const;

private:
    // The checks, the reading and the solver of one "計算"; the chosen field
    // written when it is solved.
    Outcome compute();
    // The field "計算" solves: the rate or the value.
    QLineEdit* result() const;
    void enableFill(bool on);
};

extern Tfrm102* frm102;
