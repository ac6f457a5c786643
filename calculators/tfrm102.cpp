/*
 * Variable-annuity window: payments are typed one per period into a single editable grid row, or
 * filled as a geometric series. A rate field and a value field sit beside it, one of them ticked
 * as the unknown. "計算" requires both fields filled and readable, then reads the payment row up to
 * its first blank cell. It either solves the rate for the value or the value at the rate, and
 * writes the result into the ticked field with two decimals. A solved computation appends both
 * fields and every payment cell to the analysis table, which btnRPT empties.
 */
#include "calculators/tfrm102.h"

#include "calculators/calculator_fields.h"
#include "calculators/payment_stream.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

Tfrm102* frm102 = nullptr;

namespace {
// The analysis table: value, rate, then one column per period.
constexpr int kTableColumns = 2 + Tfrm102::kPeriods;
}  // namespace

Tfrm102::Tfrm102(QWidget* parent)
    : CalculatorFrame(QStringLiteral("frm102"), QStringLiteral("變動年金計算"), QSize(741, 545), parent)
{
    frm102 = this;
    QWidget* fieldBox =
        makeFieldGrid({{QStringLiteral("利率"), rds1, txtInt}, {QStringLiteral("年金終值"), rds2, txtPFV}});
    connectFieldChoice({{rds1, txtInt}, {rds2, txtPFV}});

    rdsList3 = new RadioGroup(QStringLiteral("年金計算方式"), {QStringLiteral("現值"), QStringLiteral("終值")}, this);
    rdsList3->setItemIndex(1);
    rdsList3->onClick = [this] { rdsList3Click(); };
    rdsList1 = new RadioGroup(QStringLiteral("付款方式"), {QStringLiteral("期初"), QStringLiteral("期末")}, this);
    rdsList1->setItemIndex(1);

    auto* fill = new QGroupBox(QStringLiteral("年金是否有等比關係"), this);
    auto* fillGrid = new QGridLayout(fill);
    rdsY = new QRadioButton(QStringLiteral("是"), fill);
    rdsN = new QRadioButton(QStringLiteral("否"), fill);
    txtBgPMT = new QLineEdit(fill);
    txtPmtRatio = new QLineEdit(fill);
    txtDuration = new QLineEdit(fill);
    fillGrid->addWidget(rdsY, 0, 0);
    fillGrid->addWidget(rdsN, 0, 1);
    fillGrid->addWidget(new QLabel(QStringLiteral("起始金額 "), fill), 1, 0);
    fillGrid->addWidget(txtBgPMT, 1, 1);
    fillGrid->addWidget(new QLabel(QStringLiteral("比率"), fill), 2, 0);
    fillGrid->addWidget(txtPmtRatio, 2, 1);
    fillGrid->addWidget(new QLabel(QStringLiteral("期數  "), fill), 3, 0);
    fillGrid->addWidget(txtDuration, 3, 1);
    // rdsY and rdsN share the group box, so ticking rdsN unticks rdsY and the toggled signal
    // disables the fill fields.
    connect(rdsY, &QRadioButton::toggled, this, [this](bool on) { enableFill(on); });

    vaSpread1 = makeCalculatorGrid(&payments, this);
    // Only the payment row is typed into; the analysis grid is display only.
    vaSpread1->gridModel()->setEditable(true);
    vaSpread2 = makeCalculatorGrid(&table, this);

    auto* top = new QHBoxLayout;
    top->addWidget(fieldBox, 0, Qt::AlignTop);
    top->addWidget(rdsList3, 0, Qt::AlignTop);
    top->addWidget(rdsList1, 0, Qt::AlignTop);
    top->addWidget(fill);
    body()->addLayout(top);
    body()->addWidget(vaSpread1);
    body()->addWidget(vaSpread2, 1);

    rds2->setChecked(true);
    rdsN->setChecked(true);
    // rdsY was never on, so ticking rdsN sends it no toggle; the fill fields are disabled directly
    // here.
    enableFill(false);
    InitPaymentGrid();
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAddSp, &QPushButton::clicked, this, [this] { btnAddSpClick(); });
    connect(btnRPT, &QPushButton::clicked, this, [this] { btnRPTClick(); });
}

Tfrm102::~Tfrm102()
{
    // The grids' views go before the grids they show.
    delete vaSpread1;
    delete vaSpread2;
    if (frm102 == this) frm102 = nullptr;
}

void Tfrm102::InitPaymentGrid()
{
    // Row 0 heads each column 1…kPeriods with its period number, and row 1 takes the payments.
    payments.setMaxCols(kPeriods);
    payments.setMaxRows(1);
    payments.setColWidth(0, 6);
    payments.setCell(0, 0, QStringLiteral("期數"));
    for (int j = 1; j <= kPeriods; ++j) payments.setCell(j, 0, QString::number(j));
    payments.setCell(0, 1, QStringLiteral(" "));
    vaSpread1->applyColumnWidths();
    vaSpread1->verticalHeader()->resizeSection(0, 15 + 8);
    // Room for the headings, the one row of payments and the scroll bar.
    vaSpread1->setFixedHeight(vaSpread1->horizontalHeader()->sizeHint().height() + 15 + 8 +
                              vaSpread1->horizontalScrollBar()->sizeHint().height() + 2 * vaSpread1->frameWidth() + 2);
    table.setMaxCols(kTableColumns);
    // The analysis table starts with no rows, with one column each for value, rate and every
    // period.
    table.setMaxRows(0);
}

calc::AnnuityKind Tfrm102::kind() const
{
    const bool future = rdsList3->itemIndex() == 1;
    const bool atEnd = rdsList1->itemIndex() == 1;
    if (future) return atEnd ? calc::AnnuityKind::FutureEnd : calc::AnnuityKind::FutureBegin;
    return atEnd ? calc::AnnuityKind::PresentEnd : calc::AnnuityKind::PresentBegin;
}

void Tfrm102::rdsList3Click()
{
    rds2->setText(rdsList3->itemIndex() == 1 ? QStringLiteral("年金終值") : QStringLiteral("年金現值"));
}

void Tfrm102::enableFill(bool on)
{
    // btnAddSp follows the same state, so a fill can only run while "是" is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPmtRatio, txtBgPMT, txtDuration, btnAddSp}) w->setEnabled(on);
}

void Tfrm102::btnAddSpClick()
{
    std::vector<double> values;
    // The reading order is start amount, periods, ratio. Each must be non-empty and a decimal
    // number, and the first failure focuses its field and stops with nothing written.
    for (const auto& [edit, name] :
         {std::pair{txtBgPMT, QStringLiteral("起始金額")}, std::pair{txtDuration, QStringLiteral("期數")},
          std::pair{txtPmtRatio, QStringLiteral("比率")}}) {
        if (edit->text().trimmed().isEmpty()) {
            edit->setFocus();
            messages::show(name + QStringLiteral("欄位不得為空白!"), this);
            return;
        }
        const std::optional<std::vector<double>> v = readFields({{edit, name, {}}}, calc::EntryStyle::Decimal, this);
        if (!v) return;
        values.push_back(v->front());
    }
    // Arguments: start values[0], ratio values[2], count values[1], at most kPeriods. Start 100,
    // ratio 0.1 and count 3 give 100, 110, 121; a count of 3.5 gives a fourth, 133.1.
    const calc::GeometricFill filled = calc::geometricPayments(values[0], values[2], values[1], kPeriods);
    if (!filled.ok()) {
        // A part of the series would leave the payments typed before it in the
        // stream, so nothing is written.
        (filled.overflowPeriod == 1 ? txtBgPMT : txtPmtRatio)->setFocus();
        messages::show(QStringLiteral("第%1期付款超出可計算的範圍, 未填入任何付款!").arg(filled.overflowPeriod), this);
        return;
    }
    // Only cells 1…size are written, and cells after them keep what they held before.
    for (std::size_t k = 0; k < filled.payments.size(); ++k)
        payments.setCell(static_cast<int>(k) + 1, 1, numtext::shortest(filled.payments[k]));
    // The first kPeriods payments are already written; the message tells that the rest were
    // dropped.
    if (values[1] > kPeriods) {
        txtDuration->setFocus();
        messages::show(QStringLiteral("期數超過%1期, 只填入前%1期!").arg(kPeriods), this);
    }
}

void Tfrm102::btnOkClick()
{
    const Outcome outcome = compute();
    settle(outcome);
    if (outcome == Outcome::Solved) AddAnalysisRow();
}

// The ticked field: the rate when rds1 is ticked, otherwise the value.
QLineEdit* Tfrm102::result() const { return rds1->isChecked() ? txtInt : txtPFV; }

CalculatorFrame::Outcome Tfrm102::compute()
{
    // The caption reads 年金終值 or 年金現值 as rdsList3 last set it, so messages name the chosen kind.
    const QString valueName = rds2->text();
    // Blanks are checked before reading, so an empty field gets its own message rather than a
    // parse fault.
    const QString empty = CheckEmptyFields({{txtInt, {}, QStringLiteral("利率欄位不得為空白!")},
                                            {txtPFV, {}, valueName + QStringLiteral("欄位不得為空白!")}});
    if (!empty.isEmpty()) {
        messages::show(empty, this);
        return Outcome::Refused;
    }
    const std::optional<std::vector<double>> v =
        readFields({{txtPFV, valueName, {}}, {txtInt, QStringLiteral("利率"), {}}}, calc::EntryStyle::Fraction, this);
    if (!v) return Outcome::Refused;
    // Reads row 1 of the payment grid, stopping at its first blank cell.
    const calc::StreamRead stream = calc::readStream(payments);
    if (!stream.ok()) {
        // The view's columns start at the grid's column 1, so grid column faultColumn is view
        // column faultColumn − 1.
        vaSpread1->setCurrentIndex(vaSpread1->model()->index(0, stream.faultColumn - 1));
        const QString cell = payments.cell(stream.faultColumn, 1);
        const QString message =
            calc::entryFaultMessage(stream.fault, QStringLiteral("第%1期付款").arg(stream.faultColumn), cell);
        // Text that is no number is shown as an error; other entry faults are shown as a plain
        // message.
        if (stream.fault.fault == calc::EntryFault::NotANumber)
            messages::error(message, this);
        else
            messages::show(message, this);
        return Outcome::Refused;
    }
    const double value = (*v)[0];
    const double rate = (*v)[1];
    // Both fields were read, yet each solver uses only one of them: the rate solver the value, the
    // value solver the rate.
    const calc::Solved solved = rds1->isChecked() ? calc::SolveStreamRate(stream.payments, kind(), value)
                                                  : calc::solveStreamValue(stream.payments, kind(), rate);
    if (!solved.ok()) {
        // Field numbers from the solvers: 1 rate, 2 value, and 0 (the payments) has no edit to
        // focus.
        QLineEdit* const blamed[] = {nullptr, txtInt, txtPFV};
        showUndefined(solved, blamed[solved.field], this);
        return Outcome::Refused;
    }
    // The rate is also written with two decimals.
    result()->setText(numtext::formatFixed(solved.value, 2));
    return Outcome::Solved;
}

void Tfrm102::AddAnalysisRow()
{
    // The captions are value and rate, then each period's heading, filling the table's 2 +
    // kPeriods columns in order.
    QStringList captions = {rds2->text().trimmed(), rds1->text().trimmed()};
    QStringList texts = {txtPFV->text().trimmed(), txtInt->text().trimmed()};
    // All kPeriods cells are copied, including blanks and any cells past the stream's first blank.
    for (int j = 1; j <= kPeriods; ++j) {
        captions << payments.cell(j, 0).trimmed();
        texts << payments.cell(j, 1).trimmed();
    }
    appendAnalysisRow(table, rowCount, captions, texts);
}

void Tfrm102::btnRPTClick()
{
    // Only the analysis table is emptied; the typed payments stay.
    rowCount = 0;
    table.setMaxRows(0);
}
