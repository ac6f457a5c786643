#pragma once

#include "calculators/interest_window.h"

class RadioGroup;

// "複利計算": compound interest, a yearly rate over years or a monthly rate over
// months, compounded once per period.
class Tfrm002 : public InterestWindow {
    Q_OBJECT
public:
    explicit Tfrm002(QWidget* parent = nullptr);
    ~Tfrm002() override;

    RadioGroup* rdsList2;  // 利率計算方式: 年利率, 月利率

    void rdsList2Click();

protected:
    calc::Solved solve(int code, const std::vector<double>& values) const override;
    calc::EntryStyle entryStyle() const override { return calc::EntryStyle::Fraction; }
    // "加入分析" records by hand while the last computation's result stands.
    void settled() override;
};

extern Tfrm002* frm002;
