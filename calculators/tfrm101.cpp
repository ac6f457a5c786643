/*
 * Level-annuity window: four fields, one ticked as the unknown, plus choices of present or future
 * value and of payments at the beginning or end of periods. "計算" reads all four fields as
 * fractions and reorders them for solveLevelAnnuity. It writes the solved field back rounded and,
 * unless refused, appends every field as a row of the analysis table. btnRPT empties that table,
 * and the global frm101 points at the live window.
 */
#include "calculators/tfrm101.h"

#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/number_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm101* frm101 = nullptr;

Tfrm101::Tfrm101(QWidget* parent)
    : CalculatorFrame(QStringLiteral("frm101"), QStringLiteral("固定年金計算"), QSize(798, 570), parent)
{
    frm101 = this;
    QWidget* fieldBox = makeFieldGrid({{QStringLiteral("每期支付金額"), rds1, txtPMT},
                                       {QStringLiteral("利率"), rds2, txtInt},
                                       {QStringLiteral("期間"), rds3, txtDuration},
                                       {QStringLiteral("年金終值"), rds4, txtPFV}});
    connectFieldChoice({{rds1, txtPMT}, {rds2, txtInt}, {rds3, txtDuration}, {rds4, txtPFV}});

    rdsList3 = new RadioGroup(QStringLiteral("年金計算方式"), {QStringLiteral("現值"), QStringLiteral("終值")}, this);
    // Future value and end-of-period payments start ticked, matching the first caption "年金終值".
    rdsList3->setItemIndex(1);
    rdsList3->onClick = [this] { rdsList3Click(); };
    rdsList1 = new RadioGroup(QStringLiteral("付款方式"), {QStringLiteral("期初"), QStringLiteral("期末")}, this);
    rdsList1->setItemIndex(1);

    table.setMaxCols(4);
    table.setColWidth(0, 4);
    for (int c = 1; c <= 4; ++c) table.setColWidth(c, 10);
    vaSpread1 = makeCalculatorGrid(&table, this);
    vaSpread1->applyColumnWidths();

    auto* top = new QHBoxLayout;
    top->addWidget(fieldBox);
    top->addSpacing(20);
    top->addWidget(rdsList3, 0, Qt::AlignTop);
    top->addWidget(rdsList1, 0, Qt::AlignTop);
    top->addStretch();
    body()->addLayout(top);
    body()->addWidget(vaSpread1, 1);

    // Rows are added by "計算" itself, so the by-hand button is hidden.
    btnAddSp->hide();
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnRPT, &QPushButton::clicked, this, [this] { btnRPTClick(); });
}

Tfrm101::~Tfrm101()
{
    // The grids' views go before the grids they show.
    delete vaSpread1;
    if (frm101 == this) frm101 = nullptr;
}

calc::AnnuityKind Tfrm101::kind() const
{
    const bool future = rdsList3->itemIndex() == 1;
    const bool atEnd = rdsList1->itemIndex() == 1;
    if (future) return atEnd ? calc::AnnuityKind::FutureEnd : calc::AnnuityKind::FutureBegin;
    return atEnd ? calc::AnnuityKind::PresentEnd : calc::AnnuityKind::PresentBegin;
}

QLineEdit* Tfrm101::edit(int code) const
{
    QLineEdit* const edits[] = {txtPMT, txtInt, txtDuration, txtPFV};
    // Codes outside 1…4, such as field 0 for a fault of the whole table, give no edit, and
    // showUndefined then receives nullptr.
    return code >= 1 && code <= 4 ? edits[code - 1] : nullptr;
}

void Tfrm101::rdsList3Click()
{
    rds4->setText(rdsList3->itemIndex() == 1 ? QStringLiteral("年金終值") : QStringLiteral("年金現值"));
}

void Tfrm101::btnOkClick()
{
    const Outcome outcome = compute();
    settle(outcome);
    // Outcome::Nothing (no field ticked) still appends the fields as they stand; only a refusal
    // appends nothing.
    if (outcome != Outcome::Refused) AddAnalysisRow();
}

CalculatorFrame::Outcome Tfrm101::compute()
{
    const int code = tickedChoice({rds1, rds2, rds3, rds4});
    if (code == 0) return Outcome::Nothing;
    // The reading order is payment, value, rate, periods. The solver wants payment, rate, periods,
    // value, so the call below picks [0], [2], [3], [1].
    const std::optional<std::vector<double>> v = readFields({{txtPMT, QStringLiteral("每期支付金額"), {}},
                                                             {txtPFV, rds4->text(), {}},
                                                             {txtInt, QStringLiteral("利率"), {}},
                                                             {txtDuration, QStringLiteral("期間"), {}}},
                                                            calc::EntryStyle::Fraction, this);
    if (!v) return Outcome::Refused;
    const calc::Solved solved = calc::solveLevelAnnuity(kind(), code, {(*v)[0], (*v)[2], (*v)[3], (*v)[1]});
    if (!solved.ok()) {
        showUndefined(solved, edit(solved.field), this);
        return Outcome::Refused;
    }
    // Decimals by field code: payment 2, rate 4, periods 1, value 2. Solving the rate (code 2)
    // shows, for example, 0.0525.
    const int decimals[] = {2, 4, 1, 2};
    edit(code)->setText(numtext::formatFixed(solved.value, decimals[code - 1]));
    return Outcome::Solved;
}

void Tfrm101::AddAnalysisRow()
{
    appendAnalysisRow(
        table, rowCount,
        {rds1->text().trimmed(), rds2->text().trimmed(), rds3->text().trimmed(), QStringLiteral("現值/終值")},
        {txtPMT->text().trimmed(), txtInt->text().trimmed(), txtDuration->text().trimmed(), txtPFV->text().trimmed()});
}

void Tfrm101::btnRPTClick()
{
    // Rows and the counter are reset together, so the next appended row starts at the top again.
    table.setMaxRows(0);
    rowCount = 0;
}
