/*
 * Builds the fixed-rate loan window: amount, rate and term edits, a read-only payment edit, and a
 * five-column amortisation grid. A click on 計算 passes compute's Outcome to settle. compute reads
 * the three fields, refuses a term over calc::kMaxLoanPeriods, gets the level payment from
 * calc::LoanPayment and writes it to two places. It then lists one row per whole period from
 * calc::amortisationRows. clearFilled empties the payment edit and the table rows.
 */
#include "calculators/tfrm103.h"

#include "calculators/calculator_fields.h"
#include "calculators/loan.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

Tfrm103* frm103 = nullptr;

Tfrm103::Tfrm103(QWidget* parent)
    : CalculatorFrame(QStringLiteral("frm103"), QStringLiteral("貸款計算"), QSize(725, 449), parent)
{
    // The destructor clears this global only while it still names this window, so it never wipes a
    // newer one.
    frm103 = this;
    txtPFV = new QLineEdit(this);
    txtInt = new QLineEdit(this);
    txtDuration = new QLineEdit(this);
    txtPMT = new QLineEdit(this);
    // Only compute writes the payment, so the user cannot type into it.
    txtPMT->setReadOnly(true);
    txtPMT->setStyleSheet(QStringLiteral("QLineEdit { background-color: aqua; }"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("貸款金額  "), txtPFV);
    form->addRow(QStringLiteral("利率  "), txtInt);
    form->addRow(QStringLiteral("期間  "), txtDuration);
    form->addRow(QStringLiteral("每期應付金額  "), txtPMT);
    for (QLineEdit* e : {txtPFV, txtInt, txtDuration, txtPMT}) e->setMaximumWidth(180);

    // Column 0 is the narrow row-number column, and columns 1 to 5 carry their captions in row 0,
    // so captions[c - 1] belongs to column c.
    table.setMaxCols(5);
    table.setColWidth(0, 4);
    const QStringList captions = {QStringLiteral("期初應付貨款額"), QStringLiteral("利息"),
                                  QStringLiteral("每年償還之本金"), QStringLiteral("每期應付金額款"),
                                  QStringLiteral("期末應付貸款額")};
    for (int c = 1; c <= 5; ++c) {
        table.setColWidth(c, 15);
        table.setCell(c, 0, captions[c - 1]);
    }
    vaSpread1 = makeCalculatorGrid(&table, this);
    vaSpread1->applyColumnWidths();

    body()->addLayout(form);
    body()->addWidget(vaSpread1, 1);
    // Only 計算 is connected in this window, so the frame's add button stays off.
    btnAddSp->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

Tfrm103::~Tfrm103()
{
    // The grids' views go before the grids they show.
    delete vaSpread1;
    if (frm103 == this) frm103 = nullptr;
}

void Tfrm103::btnOkClick() { settle(compute()); }

void Tfrm103::clearFilled()
{
    txtPMT->clear();
    // Drops the period rows of the last computation, and nothing else.
    table.setMaxRows(0);
}

CalculatorFrame::Outcome Tfrm103::compute()
{
    const std::optional<std::vector<double>> v = readFields({{txtPFV, QStringLiteral("貸款金額"), {}},
                                                             {txtInt, QStringLiteral("利率"), {}},
                                                             {txtDuration, QStringLiteral("期間"), {}}},
                                                            calc::EntryStyle::Fraction, this);
    // A field that does not read as a number ends the run before anything is written.
    if (!v) return Outcome::Refused;
    const double amount = (*v)[0];
    const double rate = (*v)[1];
    const double periods = (*v)[2];
    // The term is compared as typed, fraction included, before the solver sees it.
    if (periods > calc::kMaxLoanPeriods) {
        txtDuration->setFocus();
        messages::show(QStringLiteral("期間欄位不得超過%1期!").arg(calc::kMaxLoanPeriods), this);
        return Outcome::Refused;
    }
    const calc::Solved payment = calc::LoanPayment(amount, rate, periods);
    if (!payment.ok()) {
        // payment.field indexes this array: 0 blames no edit, and 1 to 3 blame the amount, rate
        // and term edits, in the order they were read.
        QLineEdit* const blamed[] = {nullptr, txtPFV, txtInt, txtDuration};
        showUndefined(payment, blamed[payment.field], this);
        return Outcome::Refused;
    }
    txtPMT->setText(numtext::formatFixed(payment.value, 2));

    // The table pays the payment as shown, so its last balance keeps the rounding.
    const auto whole = static_cast<int>(std::trunc(periods));
    table.setMaxRows(0);
    // The grid was emptied just above, so a short term leaves no rows from an earlier run.
    if (whole < 1) {
        txtDuration->setFocus();
        // The payment stands; only its table cannot be listed.
        messages::show(QStringLiteral("期間不足1期, 無法列出攤還表!"), this);
        // Solved is still returned because the payment edit holds a valid result.
        return Outcome::Solved;
    }
    // Reading the shown text back gives the two-place figure, so a payment of 1234.5678 is paid as
    // 1234.57 in every row.
    const double shownPayment = numtext::parseOr(txtPMT->text(), 0);
    const std::vector<calc::AmortisationRow> rows = calc::amortisationRows(amount, rate, shownPayment, whole);
    table.setMaxRows(whole);
    // Grid rows count from 1 and the vector from 0. The five fields fill columns 1 to 5 in the
    // order of the captions.
    for (int k = 1; k <= whole; ++k) {
        const calc::AmortisationRow& r = rows[k - 1];
        int c = 1;
        for (double value : {r.opening, r.interest, r.principal, r.payment, r.closing})
            table.setCell(c++, k, numtext::formatFixed(value, 2));
    }
    return Outcome::Solved;
}
