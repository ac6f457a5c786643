/*
 * Opens each calculator window, types large values, runs the computation and checks that every
 * result grid can still be read whole. fill types each listed text into its field in list order,
 * and check then asserts that the window kept its built size, that boxes holds no text, and that
 * every grid passes expectReadable, before grabbing an image named after the window. Each test
 * builds its windows on the stack and calls show before typing.
 */
#include "calculators/tfrm001.h"
#include "calculators/tfrm002.h"
#include "calculators/tfrm101.h"
#include "calculators/tfrm102.h"
#include "calculators/tfrm103.h"
#include "calculators/tfrm104.h"
#include "calculators/tfrm105.h"
#include "calculators/tfrm201.h"
#include "platform/grid_view.h"
#include "tests/calculators/calculator_window_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Every calculator at the size it opens with, after a computation with large values:
// each grid shows its headings and values whole.
class CalculatorGrids : public ::testing::Test, public CalculatorWindowTest {
protected:
    // Texts are converted from Latin-1 and typed in list order, so a later pair for the same field
    // overwrites an earlier one.
    void fill(std::initializer_list<std::pair<QLineEdit*, const char*>> fields)
    {
        for (const auto& [edit, text] : fields) type(edit, QString::fromLatin1(text));
    }
    void check(CalculatorFrame& w, std::initializer_list<SpreadView*> grids, const QString& name)
    {
        // Readability is judged at the size the window opens with, so any resize during the
        // computation fails here first.
        EXPECT_EQ(w.size(), w.builtSize()) << name.toStdString();
        EXPECT_TRUE(boxes.texts().isEmpty()) << name.toStdString() << ": " << boxes.texts().join('|').toStdString();
        int k = 0;
        // k is pre-incremented, so the first grid is reported as grid 1.
        for (SpreadView* grid : grids) expectReadable(grid, name + QStringLiteral(" grid %1").arg(++k));
        grab(&w, QStringLiteral("grids_") + name);
    }
};

TEST_F(CalculatorGrids, InterestAndPerpetuityTablesShowLargeValuesWhole)
{
    Tfrm001 simple;
    simple.show();
    simple.rds4->click();
    // 1.34e9 over 3650 days at 5 % gives 1.34e9 × (1 + 0.05 × 3650 / 365) = 2.01e9, a ten-digit
    // value for the table.
    fill({{simple.txtPV, "1340000000"}, {simple.txtInt, "0.05"}, {simple.txtDuration, "3650"}});
    simple.btnOk->click();
    check(simple, {simple.vaSpread1}, QStringLiteral("tfrm001"));

    Tfrm002 compound;
    compound.show();
    compound.rds4->click();
    fill({{compound.txtPV, "123456789012"}, {compound.txtInt, "0.05"}, {compound.txtDuration, "30"}});
    compound.btnOk->click();
    // 123456789012 × 1.05^30 is about 5.3e11: twelve integer digits, a point and two decimals make
    // 15 characters.
    EXPECT_EQ(compound.txtFV->text().size(), 15);
    check(compound, {compound.vaSpread1}, QStringLiteral("tfrm002"));

    Tfrm105 perpetuity;
    perpetuity.show();
    fill({{perpetuity.txtPMT, "123456789"}, {perpetuity.txtInt, "0.0001"}});
    perpetuity.btnOk->click();
    // 123456789 / 0.0001 = 1234567890000, thirteen digits before the two decimals.
    EXPECT_EQ(perpetuity.txtPV->text(), "1234567890000.00");
    check(perpetuity, {perpetuity.vaSpread1}, QStringLiteral("tfrm105"));
}

TEST_F(CalculatorGrids, AnnuityTablesShowLargeValuesWhole)
{
    Tfrm101 level;
    level.show();
    level.rds4->click();
    fill({{level.txtPMT, "1234567890"}, {level.txtInt, "0.05"}, {level.txtDuration, "40"}});
    level.btnOk->click();
    check(level, {level.vaSpread1}, QStringLiteral("tfrm101"));

    Tfrm102 stream;
    stream.show();
    // Cells 1 to 12 of the payments grid all get the same value with a fraction, so every period
    // carries a ten-character amount.
    for (int k = 1; k <= 12; ++k) stream.payments.setCell(k, 1, QStringLiteral("123456789.5"));
    fill({{stream.txtInt, "0.05"}});
    stream.btnOk->click();
    check(stream, {stream.vaSpread1, stream.vaSpread2}, QStringLiteral("tfrm102"));
}

TEST_F(CalculatorGrids, LoanTablesShowLargeValuesWhole)
{
    Tfrm103 fixed;
    fixed.show();
    fill({{fixed.txtPFV, "1234567890"}, {fixed.txtInt, "0.01"}, {fixed.txtDuration, "12"}});
    fixed.btnOk->click();
    check(fixed, {fixed.vaSpread1}, QStringLiteral("tfrm103"));

    Tfrm104 variable;
    variable.show();
    fill({{variable.txtPFV, "1234567890"}, {variable.txtTDuration, "240"}});
    // Two rate segments, 1 % for periods 1 to 120 and 2 % for 121 to 240, each added with
    // btnAddSp, together cover the 240 periods typed above.
    for (const auto& [rate, first, last] : {std::tuple{"0.01", "1", "120"}, std::tuple{"0.02", "121", "240"}}) {
        fill({{variable.txtInt, rate}, {variable.txtDuration, first}, {variable.txtDuration1, last}});
        variable.btnAddSp->click();
    }
    variable.btnOk->click();
    // The double-click comes after the computation, so check sees all three grids in the state it
    // leaves.
    variable.vaSpread2DblClick(1, 1);
    check(variable, {variable.vaSpread1, variable.vaSpread2, variable.vaSpread3}, QStringLiteral("tfrm104"));
}

TEST_F(CalculatorGrids, CashFlowsShowLargeValuesWhole)
{
    Tfrm201 npv;
    npv.show();
    // Row 1 takes the flows shifted by one and row 2 by two (for k = 0, flows[1] and flows[2]), so
    // both rows mix signs, fractions and exponent notation in different places.
    const char* const flows[] = {"-1234567890", "98765432.1", "123456789.25", "-7654321.125", "1e9"};
    for (int row = 1; row <= 2; ++row)
        for (int k = 0; k < 5; ++k) npv.cases.setCell(k + 1, row, QString::fromLatin1(flows[(k + row) % 5]));
    npv.btnOk->click();
    check(npv, {npv.vaSpread1}, QStringLiteral("tfrm201"));
}

}  // namespace
