/*
 * Builds the variable-rate loan window. The add button turns the rate and its start and end
 * periods into one new column of the segment grid. 計算 passes the amount, the total-term text and
 * the segments read back from that grid to calc::SolveVariableLoan. It then fills the payment grid
 * with one column per segment: period text, rate, carried balance and level payment. A
 * double-click on a payment column lists that segment's periods in the detail grid, starting from
 * the previous column's balance, or from the loan amount for the first column. The report button
 * resets all three grids.
 */
#include "calculators/tfrm104.h"

#include "calculators/calculator_fields.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm104* frm104 = nullptr;

Tfrm104::Tfrm104(QWidget* parent)
    : CalculatorFrame(QStringLiteral("frm104"), QStringLiteral("貸款利率變動計算"), QSize(798, 554), parent)
{
    // The destructor clears this global only while it still names this window.
    frm104 = this;
    txtPFV = new QLineEdit(this);
    txtTDuration = new QLineEdit(this);
    txtInt = new QLineEdit(this);
    txtDuration = new QLineEdit(this);
    txtDuration1 = new QLineEdit(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("貸款金額  "), this), 0, 0);
    fields->addWidget(txtPFV, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("總期間  "), this), 0, 2);
    fields->addWidget(txtTDuration, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("利率  "), this), 1, 0);
    fields->addWidget(txtInt, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("期間  "), this), 1, 2);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("起 "), this));
    range->addWidget(txtDuration);
    range->addWidget(new QLabel(QStringLiteral("迄"), this));
    range->addWidget(txtDuration1);
    fields->addLayout(range, 1, 3);
    fields->setColumnStretch(4, 1);
    for (QLineEdit* e : {txtPFV, txtTDuration, txtInt}) e->setMaximumWidth(160);
    for (QLineEdit* e : {txtDuration, txtDuration1}) e->setMaximumWidth(70);

    vaSpread1 = makeCalculatorGrid(&segments, this);
    vaSpread2 = makeCalculatorGrid(&payments, this);
    vaSpread3 = makeCalculatorGrid(&detail, this);
    lbDetail = new QLabel(QStringLiteral("貸款支付明細表 "), this);
    // Row 0 of each grid is its column header and holds the period text, so the segment grid shows
    // one data row (the rate) and the payment grid three (rate, carried balance, payment), plus 20
    // pixels of room.
    const int lineHeight = vaSpread1->verticalHeader()->defaultSectionSize();
    const int headHeight = vaSpread1->horizontalHeader()->sizeHint().height();
    vaSpread1->setFixedHeight(headHeight + lineHeight + 20);
    vaSpread2->setFixedHeight(headHeight + 3 * lineHeight + 20);

    body()->addLayout(fields);
    body()->addWidget(new QLabel(QStringLiteral("貸款條件  "), this));
    body()->addWidget(vaSpread1);
    body()->addWidget(new QLabel(QStringLiteral("貸款支付主表 "), this));
    body()->addWidget(vaSpread2);
    body()->addWidget(lbDetail);
    body()->addWidget(vaSpread3, 1);

    // Runs after all three views exist, because each part of InitLoanTables applies its widths to
    // a view.
    InitLoanTables();
    connect(btnAddSp, &QPushButton::clicked, this, [this] { btnAddSpClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Resets the grids only; the edits keep their text.
    connect(btnRPT, &QPushButton::clicked, this, [this] { InitLoanTables(); });
    // Model indexes count from 0, while grid cells count the header column and row as 0, so both
    // are shifted by one. A double-click on a row header arrives as column 0.
    connect(vaSpread2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { vaSpread2DblClick(i.column() + 1, i.row() + 1); });
    connect(vaSpread2->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { vaSpread2DblClick(0, row + 1); });
}

Tfrm104::~Tfrm104()
{
    // The grids' views go before the grids they show.
    delete vaSpread1;
    delete vaSpread2;
    delete vaSpread3;
    if (frm104 == this) frm104 = nullptr;
}

void Tfrm104::InitLoanTables()
{
    // segmentCount doubles as the index of the next column btnAddSpClick fills, so it must drop to
    // 0 along with the columns.
    segmentCount = 0;
    segments.setMaxCols(0);
    segments.setMaxRows(1);
    segments.setColWidth(0, 10);
    segments.setCell(0, 0, QStringLiteral("期間"));
    segments.setCell(0, 1, QStringLiteral("利率"));
    vaSpread1->applyColumnWidths();

    // Captions sit in column 0 and rows 0 to 3: the period heads the header row, and the rate,
    // balance and payment take rows 1 to 3.
    payments.setMaxCols(0);
    payments.setMaxRows(3);
    payments.setColWidth(0, 15);
    payments.setCell(0, 0, QStringLiteral("期間"));
    payments.setCell(0, 1, QStringLiteral("利率"));
    payments.setCell(0, 2, QStringLiteral("下期應付貨款額"));
    payments.setCell(0, 3, QStringLiteral("每期應付金額"));
    vaSpread2->applyColumnWidths();

    // The detail grid keeps its five captions but loses every period row.
    detail.setMaxRows(0);
    detail.setMaxCols(5);
    detail.setColWidth(0, 4);
    const QStringList captions = {QStringLiteral("期初應付貸款額"), QStringLiteral("利息"),
                                  QStringLiteral("本期償還之本金"), QStringLiteral("每期應付金額"),
                                  QStringLiteral("期末應付貸款額")};
    for (int c = 1; c <= 5; ++c) {
        detail.setColWidth(c, 15);
        detail.setCell(c, 0, captions[c - 1]);
    }
    vaSpread3->applyColumnWidths();
}

// The start and end are truncated to int, and the rate is parsed from the cell as written.
std::vector<calc::RateSegment> Tfrm104::segmentList() const
{
    std::vector<calc::RateSegment> list;
    for (int c = 1; c <= segments.maxCols(); ++c) {
        const auto periods = calc::splitSegmentPeriods(segments.cell(c, 0));
        // A column whose period text does not split is left out, and the walk goes on to the next
        // column.
        if (!periods) continue;
        list.push_back({static_cast<int>(numtext::parseOr(periods->first, 0)),
                        static_cast<int>(numtext::parseOr(periods->second, 0)),
                        numtext::parseOr(segments.cell(c, 1).trimmed(), 0)});
    }
    return list;
}

// The checks run in order: no blank field, then no segmentFault against the segments already
// entered, then a rate that reads as a number. A column is appended only when all three pass.
void Tfrm104::btnAddSpClick()
{
    const QString empty = CheckEmptyFields({{txtPFV, {}, QStringLiteral("貸款金額不得為空白!")},
                                            {txtInt, {}, QStringLiteral("利率欄位不得為空白!")},
                                            {txtTDuration, {}, QStringLiteral("總期間欄位不得為空白!")},
                                            {txtDuration, {}, QStringLiteral("起始期間欄位不得為空白!")},
                                            {txtDuration1, {}, QStringLiteral("終止期間欄位不得為空白!")}});
    if (!empty.isEmpty()) {
        messages::show(empty, this);
        return;
    }
    // segmentFault takes the raw start, end and total-term texts, so a blank-free but unreadable
    // term is judged there.
    const QString fault =
        calc::segmentFault(txtDuration->text(), txtDuration1->text(), txtTDuration->text(), segmentList());
    if (!fault.isEmpty()) {
        messages::show(fault, this);
        return;
    }
    const std::optional<std::vector<double>> rate =
        readFields({{txtInt, QStringLiteral("利率"), {}}}, calc::EntryStyle::Fraction, this);
    if (!rate) return;
    // Raises the count before it is used, so the first segment lands in column 1, beside the
    // caption column.
    ++segmentCount;
    segments.setMaxCols(segmentCount);
    segments.setColWidth(segmentCount, 10);
    segments.setCell(segmentCount, 0,
                     calc::segmentPeriodText(txtDuration->text().trimmed(), txtDuration1->text().trimmed()));
    // The cell stores the rate as readFields returned it, in its shortest text, not the text the
    // user typed.
    segments.setCell(segmentCount, 1, numtext::shortest(rate->front()));
    vaSpread1->applyColumnWidths();
}

void Tfrm104::btnOkClick() { settle(compute()); }

void Tfrm104::clearFilled()
{
    // The segment grid is input and is left as entered.
    payments.setMaxCols(0);
    vaSpread2->applyColumnWidths();
    detail.setMaxRows(0);
}

// Only the amount is read here. The total term goes to the solver as raw text, and the solver also
// judges the segments.
CalculatorFrame::Outcome Tfrm104::compute()
{
    const std::optional<std::vector<double>> amount =
        readFields({{txtPFV, QStringLiteral("貸款金額"), {}}}, calc::EntryStyle::Fraction, this);
    if (!amount) return Outcome::Refused;
    // Any fault from the solver is shown with the focus on the total-term edit, whichever part
    // caused it.
    const calc::VariableLoan loan = calc::SolveVariableLoan(amount->front(), txtTDuration->text(), segmentList());
    if (!loan.fault.isEmpty()) {
        txtTDuration->setFocus();
        messages::show(loan.fault, this);
        return Outcome::Refused;
    }
    // Column k puts the period and rate text of segment column k beside the k-th solved segment's
    // carried balance and payment, each written to two places.
    const int count = static_cast<int>(loan.segments.size());
    payments.setMaxCols(count);
    for (int k = 1; k <= count; ++k) {
        payments.setColWidth(k, 15);
        payments.setCell(k, 0, segments.cell(k, 0).trimmed());
        payments.setCell(k, 1, segments.cell(k, 1).trimmed());
        payments.setCell(k, 2, numtext::formatFixed(loan.segments[k - 1].carried, 2));
        payments.setCell(k, 3, numtext::formatFixed(loan.segments[k - 1].payment, 2));
    }
    vaSpread2->applyColumnWidths();
    return Outcome::Solved;
}

// The row argument is not used, so a click anywhere in a column picks that whole segment.
void Tfrm104::vaSpread2DblClick(int column, int /*row*/)
{
    // The head column holds no segment.
    if (column < 1 || column > payments.maxCols()) return;
    // The caption is renamed only after the detail is filled, and with the period text as shown.
    FillLoanDetail(column);
    lbDetail->setText(payments.cell(column, 0).trimmed() + QStringLiteral(" 期貸款支付明細表"));
}

void Tfrm104::FillLoanDetail(int column)
{
    // Each segment starts from the balance as the payment table shows it.
    double opening = numtext::parseOr(payments.cell(column - 1, 2), 0);
    // For column 1 the read above hit the caption column, so the loan amount replaces it as the
    // opening balance.
    if (column == 1) {
        const std::optional<std::vector<double>> amount =
            readFields({{txtPFV, QStringLiteral("貸款金額"), {}}}, calc::EntryStyle::Fraction, this);
        if (!amount) {
            // No detail of another segment stands under this one's caption.
            detail.setMaxRows(0);
            return;
        }
        opening = amount->front();
    }
    const double rate = numtext::parseOr(payments.cell(column, 1), 0);
    const double payment = numtext::parseOr(payments.cell(column, 3), 0);
    const auto periods = calc::splitSegmentPeriods(payments.cell(column, 0));
    // Period text that does not split leaves the detail grid and its caption as they were.
    if (!periods) return;
    // The count is inclusive: periods 13 to 24 give 24 - 13 + 1 = 12 rows.
    const int count = static_cast<int>(numtext::parseOr(periods->second, 0) - numtext::parseOr(periods->first, 0)) + 1;
    // Rate and payment come from the two-place text in the payment grid, so the detail pays
    // exactly what the payment grid shows.
    const std::vector<calc::AmortisationRow> rows = calc::amortisationRows(opening, rate, payment, count);
    detail.setMaxRows(count);
    for (int j = 1; j <= count; ++j) {
        const calc::AmortisationRow& r = rows[j - 1];
        int c = 1;
        for (double value : {r.opening, r.interest, r.principal, r.payment, r.closing})
            detail.setCell(c++, j, numtext::formatFixed(value, 2));
    }
}
