#include "calculators/tfrm002.h"

#include "calculators/interest.h"
#include "platform/controls.h"
#include "platform/grid_view.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

Tfrm002* frm002 = nullptr;

namespace {
// The grid's own size until the first row is recorded.
constexpr int kInitialCells = 500;
}  // namespace

Tfrm002::Tfrm002(QWidget* parent)
    : InterestWindow(QStringLiteral("frm002"), QStringLiteral("複利計算"), QSize(750, 540), parent)
{
    frm002 = this;
    table.setMaxCols(kInitialCells);
    table.setMaxRows(kInitialCells);
    vaSpread1->applyColumnWidths();
    rdsList2 =
        new RadioGroup(QStringLiteral("利率計算方式"), {QStringLiteral("年利率"), QStringLiteral("月利率")}, this);
    rdsList2->setItemIndex(0);
    rdsList2->onClick = [this] { rdsList2Click(); };
    // The captions name the units of the chosen rate from the start.
    rdsList2Click();
    choices()->addWidget(rdsList2, 0, 1);
}

Tfrm002::~Tfrm002()
{
    if (frm002 == this) frm002 = nullptr;
}

void Tfrm002::rdsList2Click()
{
    const bool monthly = rdsList2->itemIndex() == 1;
    rds2->setText(monthly ? QStringLiteral("月利率") : QStringLiteral("年利率"));
    rds3->setText(monthly ? QStringLiteral("期間(月)") : QStringLiteral("期間(年)"));
}

calc::Solved Tfrm002::solve(int code, const std::vector<double>& v) const
{
    // A monthly rate compounds once a month over a duration in months: the same
    // formula in another unit.
    return calc::SolveCompoundInterest(code, {v[0], v[1], v[2], v[3]});
}

void Tfrm002::settled() { btnAddSp->setEnabled(outcome() == Outcome::Solved); }
