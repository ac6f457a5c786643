#pragma once

#include "calculators/calculator_frame.h"
#include "calculators/loan.h"
#include "platform/text_grid.h"

#include <vector>

class QLabel;
class QLineEdit;
class SpreadView;

// "變動利率貸款分析": a loan whose rate changes in segments of periods: each
// segment's level payment, the balance carried into the next, and the period
// detail of a segment.
class Tfrm104 : public CalculatorFrame {
    Q_OBJECT
public:
    explicit Tfrm104(QWidget* parent = nullptr);
    ~Tfrm104() override;

    QLineEdit* txtPFV;
    QLineEdit* txtTDuration;
    QLineEdit* txtInt;
    QLineEdit* txtDuration;
    QLineEdit* txtDuration1;
    TextGrid segments;
    SpreadView* vaSpread1;
    TextGrid payments;
    SpreadView* vaSpread2;
    TextGrid detail;
    SpreadView* vaSpread3;
    QLabel* lbDetail;
    int segmentCount = 0;

    void InitLoanTables();
    void btnAddSpClick();
    void btnOkClick();
    void vaSpread2DblClick(int column, int row);

protected:
    // The payment table, and the detail taken from it.
    void clearFilled() override;

private:
    // The reading and the payments of one "計算".
    Outcome compute();
    // The segments as the segment table holds them.
    std::vector<calc::RateSegment> segmentList() const;
    void FillLoanDetail(int column);
};

extern Tfrm104* frm104;
