#pragma once

#include "calculators/calculator_fields.h"
#include "calculators/calculator_frame.h"
#include "platform/text_grid.h"

class QLineEdit;
class QRadioButton;
class QGridLayout;
class RadioGroup;
class SpreadView;

// What the simple- and compound-interest windows share: present value, rate,
// duration and future value, the choice of the field to solve, the empty-field
// check and the analysis table with its automatic or manual rows.
class InterestWindow : public CalculatorFrame {
    Q_OBJECT
public:
    QLineEdit* txtPV;
    QLineEdit* txtInt;
    QLineEdit* txtDuration;
    QLineEdit* txtFV;
    QRadioButton* rds1;
    QRadioButton* rds2;
    QRadioButton* rds3;
    QRadioButton* rds4;
    RadioGroup* rdsList1;  // 加入分析表格: 自動, 手動
    TextGrid table;
    SpreadView* vaSpread1;
    int rowCount = 0;

    void btnOkClick();
    void AddAnalysisRow();
    void btnRPTClick();

    ~InterestWindow() override;

protected:
    InterestWindow(const QString& caption, const QString& title, QSize builtSize, QWidget* parent);

    // Computes field `code` (1 to 4) from the four values; writes nothing.
    virtual calc::Solved solve(int code, const std::vector<double>& values) const = 0;
    virtual calc::EntryStyle entryStyle() const = 0;
    // Where a window adds choices of its own, beside the fields.
    QGridLayout* choices() const { return choices_; }

private:
    // The checks, the reading and the solver of one "計算"; the chosen field
    // written when it is solved.
    Outcome compute();
    std::vector<CalcField> fields() const;
    QLineEdit* edit(int code) const;
    QGridLayout* choices_;
};
