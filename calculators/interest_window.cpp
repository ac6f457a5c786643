/*
 * Lays out and runs the window shared by the interest calculators. The constructor places four
 * labelled fields with their radio buttons, the automatic/manual table choice and the analysis
 * grid, then wires the frame's buttons. A "計算" click calls compute: it checks for empty fields,
 * takes the ticked field, reads all four values, hands them to the subclass's solve and writes the
 * result into the ticked field. btnOkClick then settles the outcome and, in automatic mode,
 * appends a table row. The reset button empties the table and the four fields.
 */
#include "calculators/interest_window.h"

#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

InterestWindow::InterestWindow(const QString& caption, const QString& title, QSize builtSize, QWidget* parent)
    : CalculatorFrame(caption, title, builtSize, parent), choices_(new QGridLayout)
{
    QWidget* fieldBox = makeFieldGrid({{QStringLiteral("現值"), rds1, txtPV},
                                       {QStringLiteral("年利率"), rds2, txtInt},
                                       {QStringLiteral("期間(天數)"), rds3, txtDuration},
                                       {QStringLiteral("未來值"), rds4, txtFV}});
    connectFieldChoice({{rds1, txtPV}, {rds2, txtInt}, {rds3, txtDuration}, {rds4, txtFV}});

    rdsList1 = new RadioGroup(QStringLiteral("加入分析表格"), {QStringLiteral("自動"), QStringLiteral("手動")}, this);
    // Index 0 is "自動", so after each computation a row goes into the table unless the user
    // switches to manual.
    rdsList1->setItemIndex(0);
    choices_->addWidget(rdsList1, 0, 0);

    // The grid view shows `table`, a member, which is why the destructor deletes the view first.
    vaSpread1 = makeCalculatorGrid(&table, this);

    auto* top = new QHBoxLayout;
    top->addWidget(fieldBox);
    top->addSpacing(20);
    top->addLayout(choices_);
    top->addStretch();
    body()->addLayout(top);
    body()->addWidget(vaSpread1, 1);

    btnAddSp->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAddSp, &QPushButton::clicked, this, [this] { AddAnalysisRow(); });
    connect(btnRPT, &QPushButton::clicked, this, [this] { btnRPTClick(); });
}

InterestWindow::~InterestWindow()
{
    // The table's view goes before the table it shows.
    delete vaSpread1;
}

std::vector<CalcField> InterestWindow::fields() const
{
    return {{txtPV, QStringLiteral("現值"), QStringLiteral("現值欄位不得為空白!")},
            {txtInt, QStringLiteral("利率"), QStringLiteral("利率欄位不得為空白!")},
            {txtDuration, QStringLiteral("期間"), QStringLiteral("期間欄位不得為空白!")},
            {txtFV, QStringLiteral("未來值"), QStringLiteral("未來值欄位不得為空白!")}};
}

// Codes follow the order of fields(), 1 present value to 4 future value. Any other code, including
// the field 0 of an undefined result, gives null.
QLineEdit* InterestWindow::edit(int code) const
{
    QLineEdit* const edits[] = {txtPV, txtInt, txtDuration, txtFV};
    return code >= 1 && code <= 4 ? edits[code - 1] : nullptr;
}

void InterestWindow::btnOkClick()
{
    const Outcome outcome = compute();
    settle(outcome);
    // A row is added on Nothing as well as Solved: with no radio ticked, the texts as typed still
    // go into the table.
    if (outcome != Outcome::Refused && rdsList1->itemIndex() == 0) AddAnalysisRow();
}

CalculatorFrame::Outcome InterestWindow::compute()
{
    const std::vector<CalcField> all = fields();
    // The empty-field check comes before the ticked choice, so a blank field is reported even when
    // no field is chosen to solve.
    const QString empty = CheckEmptyFields(all);
    if (!empty.isEmpty()) {
        messages::show(empty, this);
        return Outcome::Refused;
    }
    const int code = tickedChoice({rds1, rds2, rds3, rds4});
    // Code 0 means no radio is ticked; nothing is read or written.
    if (code == 0) return Outcome::Nothing;
    // A field that cannot be read gives no values, and the computation is refused.
    const std::optional<std::vector<double>> values = readFields(all, entryStyle(), this);
    if (!values) return Outcome::Refused;
    const calc::Solved solved = solve(code, *values);
    if (!solved.ok()) {
        // The message points at the field the solver blamed, which may differ from the one being
        // solved; a field of 0 passes a null edit.
        showUndefined(solved, edit(solved.field), this);
        return Outcome::Refused;
    }
    // Days and periods are whole; the rest shows two decimals.
    edit(code)->setText(numtext::formatFixed(solved.value, code == 3 ? 0 : 2));
    return Outcome::Solved;
}

// Each row holds the fields' trimmed texts rather than parsed numbers, so a fraction goes in as
// typed.
void InterestWindow::AddAnalysisRow()
{
    // The rate's heading is its caption, so a monthly rate is headed "月利率".
    appendAnalysisRow(
        table, rowCount, {QStringLiteral("現值"), rds2->text(), QStringLiteral("期間"), QStringLiteral("未來值")},
        {txtPV->text().trimmed(), txtInt->text().trimmed(), txtDuration->text().trimmed(), txtFV->text().trimmed()});
}

void InterestWindow::btnRPTClick()
{
    // rowCount goes back to 0 along with the emptied table, since appendAnalysisRow takes both.
    // The radio choices and the automatic/manual choice stay as they are.
    table.setMaxRows(0);
    rowCount = 0;
    for (QLineEdit* e : {txtPV, txtInt, txtDuration, txtFV}) e->clear();
}
