/*
 * Declares the simple-interest window: it gives InterestWindow its solver and decimal entry, and
 * refreshes the by-hand recording button whenever a computation settles.
 */
#pragma once

#include "calculators/interest_window.h"

// "單利計算": simple interest over days.
class Tfrm001 : public InterestWindow {
    Q_OBJECT
public:
    explicit Tfrm001(QWidget* parent = nullptr);
    ~Tfrm001() override;

    void rdsList1Click();

protected:
    calc::Solved solve(int code, const std::vector<double>& values) const override;
    calc::EntryStyle entryStyle() const override { return calc::EntryStyle::Decimal; }
    void settled() override { rdsList1Click(); }
};

extern Tfrm001* frm001;
