/*
 * Builds the perpetuity window. It has four fields, each with a radio button that chooses the one
 * 計算 solves, a 是/否 choice of growing payments, and an analysis grid of results. chooseField
 * disables the chosen edit, and also the growth edit while payments do not grow. rdsList1Click
 * resets the choice to the present value. compute checks for blanks, maps the ticked radio to a
 * calc::PerpetuityField, reads the enabled inputs and writes calc::SolvePerpetuity's result into
 * the chosen edit. Each solved run appends a row, and the report button empties the grid.
 */
#include "calculators/tfrm105.h"

#include "calculators/perpetuity.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm105* frm105 = nullptr;

Tfrm105::Tfrm105(QWidget* parent)
    : CalculatorFrame(QStringLiteral("frm105"), QStringLiteral("變動年金計算"), QSize(696, 519), parent)
{
    frm105 = this;
    QWidget* fieldBox = makeFieldGrid({{QStringLiteral("每期支付款"), rds1, txtPMT},
                                       {QStringLiteral("利率"), rds2, txtInt},
                                       {QStringLiteral("成長率"), rds3, txtRt},
                                       {QStringLiteral("現值"), rds4, txtPV}});
    // Each radio captures its own code, 1 to 4, by value.
    for (int code = 1; code <= 4; ++code) {
        QRadioButton* const radios[] = {rds1, rds2, rds3, rds4};
        // toggled fires for the radio switched off as well, so only the one switched on acts.
        connect(radios[code - 1], &QRadioButton::toggled, this, [this, code](bool on) {
            if (on) chooseField(code);
        });
    }

    rdsList1 =
        new RadioGroup(QStringLiteral("每期支付是否有等比關係"), {QStringLiteral("是"), QStringLiteral("否")}, this);
    // Index 1 is 否, so the window opens with growth off, matching the disabled growth controls
    // below.
    rdsList1->setItemIndex(1);
    rdsList1->onClick = [this] { rdsList1Click(); };

    table.setMaxCols(4);
    table.setColWidth(0, 4);
    for (int c = 1; c <= 4; ++c) table.setColWidth(c, 10);
    vaSpread1 = makeCalculatorGrid(&table, this);
    vaSpread1->applyColumnWidths();
    SetPerpetuityColumns();

    auto* top = new QHBoxLayout;
    top->addWidget(fieldBox);
    top->addSpacing(20);
    top->addWidget(rdsList1, 0, Qt::AlignTop);
    top->addStretch();
    body()->addLayout(top);
    body()->addWidget(vaSpread1, 1);

    // Through the toggled connection this runs chooseField(4), so the present-value edit starts
    // disabled.
    rds4->setChecked(true);
    rds3->setEnabled(false);
    txtRt->setEnabled(false);
    btnAddSp->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnRPT, &QPushButton::clicked, this, [this] { btnRPTClick(); });
}

Tfrm105::~Tfrm105()
{
    // The grids' views go before the grids they show.
    delete vaSpread1;
    if (frm105 == this) frm105 = nullptr;
}

bool Tfrm105::growing() const { return rdsList1->itemIndex() == 0; }

QLineEdit* Tfrm105::edit(int code) const
{
    QLineEdit* const edits[] = {txtPMT, txtInt, txtRt, txtPV};
    // A code outside 1 to 4 gives nullptr, so a field number of 0 blames no edit.
    return code >= 1 && code <= 4 ? edits[code - 1] : nullptr;
}

void Tfrm105::chooseField(int code)
{
    // The field being solved is the one output, so its edit alone is disabled.
    txtPMT->setEnabled(code != 1);
    txtInt->setEnabled(code != 2);
    // Without growth the growth edit stays disabled whichever field is chosen.
    txtRt->setEnabled(code != 3 && growing());
    txtPV->setEnabled(code != 4);
}

void Tfrm105::rdsList1Click()
{
    // Growth is offered for input or solving only while 是 is picked.
    rds3->setEnabled(growing());
    txtRt->setEnabled(growing());
    SetPerpetuityColumns();
    // After every change of the choice the present value is the field to solve.
    rds4->setChecked(true);
    // setChecked on a radio that is already checked emits no toggled signal, so the edits are set
    // here directly.
    chooseField(4);
}

void Tfrm105::SetPerpetuityColumns()
{
    table.setMaxCols(4);
    const QStringList captions = {QStringLiteral("每期支付款"), QStringLiteral("利率"), QStringLiteral("成長率"),
                                  QStringLiteral("現值")};
    for (int c = 1; c <= 4; ++c) table.setCell(c, 0, captions[c - 1]);
}

void Tfrm105::btnOkClick()
{
    const Outcome outcome = compute();
    settle(outcome);
    // Only a solved run is recorded; a refused or empty run adds no row.
    if (outcome == Outcome::Solved) AddAnalysisRow();
}

CalculatorFrame::Outcome Tfrm105::compute()
{
    std::vector<CalcField> check = {
        {txtPMT, QStringLiteral("每期支付款"), QStringLiteral("每期支付金額欄位不得為空白!")},
        {txtInt, QStringLiteral("利率"), QStringLiteral("利率欄位不得為空白!")},
        {txtPV, QStringLiteral("現值"), QStringLiteral("現值欄位不得為空白!")}};
    const CalcField growth = {txtRt, QStringLiteral("成長率"), QStringLiteral("成長率欄位不得為空白!")};
    // A blank growth rate matters only while payments grow.
    if (growing()) check.push_back(growth);
    const QString empty = CheckEmptyFields(check);
    if (!empty.isEmpty()) {
        messages::show(empty, this);
        return Outcome::Refused;
    }

    const int code = tickedChoice({rds1, rds2, rds3, rds4});
    const std::optional<calc::PerpetuityField> field = calc::perpetuityFieldOf(code);
    // A ticked radio that maps to no field gives Nothing, and no message is shown.
    if (!field) return Outcome::Nothing;
    const calc::PerpetuityMode mode{growing(), *field};
    // Solving for growth needs growing payments; otherwise the run yields Nothing.
    if (mode.solve == calc::PerpetuityField::Growth && !mode.growing) return Outcome::Nothing;

    // The growth rate is read only while its edit is enabled.
    std::vector<CalcField> read = {check[0], check[1], check[2]};
    if (txtRt->isEnabled()) read.push_back(growth);
    const std::optional<std::vector<double>> v = readFields(read, calc::EntryStyle::Fraction, this);
    if (!v) return Outcome::Refused;
    // v holds payment, rate and present value, then growth only if it was read. So 100, 0.05 and
    // 2000 without growth are passed as {100, 0.05, 0, 2000}.
    const calc::Solved solved = calc::SolvePerpetuity(mode, {(*v)[0], (*v)[1], v->size() > 3 ? (*v)[3] : 0, (*v)[2]});
    if (!solved.ok()) {
        showUndefined(solved, edit(solved.field), this);
        return Outcome::Refused;
    }
    // The result replaces the chosen field's text, rounded to two places.
    edit(code)->setText(numtext::formatFixed(solved.value, 2));
    return Outcome::Solved;
}

void Tfrm105::AddAnalysisRow()
{
    // Without growth the grid records 0 as the growth rate, whatever text the disabled edit holds.
    appendAnalysisRow(table, rowCount, {},
                      {txtPMT->text().trimmed(), txtInt->text().trimmed(),
                       growing() ? txtRt->text().trimmed() : QStringLiteral("0"), txtPV->text().trimmed()});
}

void Tfrm105::btnRPTClick()
{
    table.setMaxRows(0);
    // The counter falls back with the rows, so the next result is appended as the first row again.
    rowCount = 0;
}
