/*
 * Simple-interest window: it sets up a four-column analysis table and keeps the global frm001
 * pointing at the live window. It routes solving to SolveSimpleInterest with the four field
 * values.
 */
#include "calculators/tfrm001.h"

#include "calculators/interest.h"
#include "platform/controls.h"
#include "platform/grid_view.h"

#include <QPushButton>

Tfrm001* frm001 = nullptr;

Tfrm001::Tfrm001(QWidget* parent)
    : InterestWindow(QStringLiteral("單利計算"), QStringLiteral("單利計算"), QSize(696, 480), parent)
{
    frm001 = this;
    table.setMaxCols(4);
    table.setColWidth(0, 4);
    for (int c = 1; c <= 4; ++c) table.setColWidth(c, 10);
    vaSpread1->applyColumnWidths();
    rdsList1->onClick = [this] { rdsList1Click(); };
}

Tfrm001::~Tfrm001()
{
    // The global is cleared only while it still points here, so a newer window's pointer survives.
    if (frm001 == this) frm001 = nullptr;
}

void Tfrm001::rdsList1Click()
{
    // "手動" records by hand, but not the fields a refused computation left.
    btnAddSp->setEnabled(rdsList1->itemIndex() == 1 && recordsRows());
}

calc::Solved Tfrm001::solve(int code, const std::vector<double>& v) const
{
    // The four values pass through in the order the base class read them.
    return calc::SolveSimpleInterest(code, {v[0], v[1], v[2], v[3]});
}
