/*
 * Drives the simple-interest, compound-interest and perpetuity windows through their buttons and
 * fields, checking the results they show, the messages they raise and the rows they record. A
 * computation follows one order: a radio button chooses the field to solve and disables it, the
 * other fields are typed, and btnOk checks the enabled fields in a fixed order, solves, writes the
 * result and may append a row. A refusal leaves the result field empty, focuses the blamed field
 * and adds no row. Rows build up across computations on the same window.
 */
#include "calculators/tfrm001.h"
#include "calculators/tfrm002.h"
#include "calculators/tfrm105.h"
#include "platform/controls.h"
#include "tests/calculators/calculator_window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

class InterestWindows : public ::testing::Test, public CalculatorWindowTest {
protected:
    // Texts are typed in the order present value, rate, duration, future value, the solved field
    // included, so callers give all four in that order.
    void fill(InterestWindow& w, const char* pv, const char* rate, const char* duration, const char* fv)
    {
        type(w.txtPV, QString::fromUtf8(pv));
        type(w.txtInt, QString::fromUtf8(rate));
        type(w.txtDuration, QString::fromUtf8(duration));
        type(w.txtFV, QString::fromUtf8(fv));
    }

    // One computation: the field chosen to solve, the fields typed, the result shown.
    struct SolveCase {
        QRadioButton* radio;
        QLineEdit* result;
        const char* fields[4];
        const char* shown;
    };
    void solveEach(InterestWindow& w, std::initializer_list<SolveCase> cases)
    {
        for (const SolveCase& c : cases) {
            // The radio must come first: it disables the result field, which is checked before
            // anything is typed.
            c.radio->click();
            EXPECT_FALSE(c.result->isEnabled());
            fill(w, c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
            // The disabled result field may hold anything that reads as a number.
            c.result->setText(QStringLiteral("0"));
            w.btnOk->click();
            // The window is not rebuilt between cases, so each case adds to the rows of the ones
            // before.
            EXPECT_EQ(c.result->text(), c.shown);
        }
    }
};

TEST_F(InterestWindows, SimpleInterestSolvesTheChosenField)
{
    Tfrm001 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "單利計算");
    EXPECT_EQ(w.txtTitle->text(), "單利計算");
    EXPECT_EQ(w.size(), QSize(696, 480));
    // The future value typed as x is overwritten with 0 by solveEach before the click.
    solveEach(w, {
                     {w.rds4, w.txtFV, {"1000", "0.05", "365", "x"}, "1050.00"},
                     {w.rds1, w.txtPV, {"", "0.05", "365", "1050"}, "1000.00"},
                     {w.rds2, w.txtInt, {"1000", "", "365", "1050"}, "0.05"},
                     {w.rds3, w.txtDuration, {"1000", "0.05", "", "1050"}, "365"},
                 });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
    // "自動" recorded each computation, the result included.
    ASSERT_EQ(w.table.maxRows(), 4);
    // Row 0 holds the column headings; computed rows start at 1.
    EXPECT_EQ(rowTexts(w.table, 0, 4), QStringList({"現值", "年利率", "期間", "未來值"}));
    // Row 1 keeps the solved future value as shown, while row 4, from the duration case, keeps the
    // typed 1050 beside the solved 365.
    EXPECT_EQ(rowTexts(w.table, 1, 4), QStringList({"1000", "0.05", "365", "1050.00"}));
    EXPECT_EQ(rowTexts(w.table, 4, 4), QStringList({"1000", "0.05", "365", "1050"}));
}

TEST_F(InterestWindows, NoChoiceComputesNothingAndRecordsTheTexts)
{
    Tfrm001 w;
    // Nothing is clicked before btnOk, and the four texts are recorded as typed without being read
    // as numbers, abc included.
    fill(w, "1000", "0.05", "365", "abc");
    w.btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    ASSERT_EQ(w.table.maxRows(), 1);
    EXPECT_EQ(rowTexts(w.table, 1, 4), QStringList({"1000", "0.05", "365", "abc"}));
}

TEST_F(InterestWindows, EmptyFieldsStopInTheirOrder)
{
    Tfrm001 w;
    w.show();
    const char* messages[] = {"現值欄位不得為空白!", "利率欄位不得為空白!", "期間欄位不得為空白!",
                              "未來值欄位不得為空白!"};
    QLineEdit* edits[] = {w.txtPV, w.txtInt, w.txtDuration, w.txtFV};
    // Each click stops at the first empty enabled field; typing 1 into it moves the stop to the
    // next, and no row is added while any is empty.
    for (int i = 0; i < 4; ++i) {
        boxes.clear();
        w.btnOk->click();
        ASSERT_EQ(boxes.texts(), QStringList({QString::fromUtf8(messages[i])}));
        EXPECT_EQ(w.focusWidget(), edits[i]);
        type(edits[i], QStringLiteral("1"));
    }
    EXPECT_EQ(w.table.maxRows(), 0);
    // A disabled field is not checked.
    w.rds2->click();
    w.txtInt->clear();
    boxes.clear();
    w.btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(InterestWindows, PerpetuityEmptyFieldsStopInTheirOrder)
{
    // The enabled fields are checked payment, rate, present value, then the growth
    // rate when the payments grow; each message puts the focus on its field.
    struct Step {
        // Pointers to members let one case list name fields of windows built later inside the
        // loop.
        QLineEdit* Tfrm105::*edit;
        const char* message;
        const char* value;
    };
    struct Case {
        bool growth;
        QRadioButton* Tfrm105::*solved;
        std::vector<Step> steps;
    };
    // The solved field is left out of each list: with rds4 the present value is solved and only
    // payment and rate are checked; rds1 solves the payment and rds3 the growth, and growing cases
    // check the growth rate last.
    const Case cases[] = {
        {false,
         &Tfrm105::rds4,
         {{&Tfrm105::txtPMT, "每期支付金額欄位不得為空白!", "100"}, {&Tfrm105::txtInt, "利率欄位不得為空白!", "0.05"}}},
        {true,
         &Tfrm105::rds1,
         {{&Tfrm105::txtInt, "利率欄位不得為空白!", "0.05"},
          {&Tfrm105::txtPV, "現值欄位不得為空白!", "2000"},
          {&Tfrm105::txtRt, "成長率欄位不得為空白!", "0.02"}}},
        {true,
         &Tfrm105::rds3,
         {{&Tfrm105::txtPMT, "每期支付金額欄位不得為空白!", "100"},
          {&Tfrm105::txtInt, "利率欄位不得為空白!", "0.07"},
          {&Tfrm105::txtPV, "現值欄位不得為空白!", "2000"}}},
    };
    for (const Case& c : cases) {
        Tfrm105 w;
        w.show();
        // Turning growth on resets the choice to rds4, so it must come before the solved radio;
        // rds3 is disabled until growth is on.
        if (c.growth) w.rdsList1->button(0)->click();
        (w.*c.solved)->click();
        for (const Step& step : c.steps) {
            boxes.clear();
            w.btnOk->click();
            ASSERT_EQ(boxes.texts(), QStringList({QString::fromUtf8(step.message)})) << c.growth;
            EXPECT_EQ(w.focusWidget(), w.*step.edit) << step.message;
            EXPECT_EQ(w.table.maxRows(), 0);
            type(w.*step.edit, QString::fromUtf8(step.value));
        }
        boxes.clear();
        w.btnOk->click();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(w.table.maxRows(), 1);
    }
}

TEST_F(InterestWindows, ManualRowsAndClear)
{
    Tfrm001 w;
    // btnAddSp is enabled only in manual mode, rdsList1 button 1.
    EXPECT_FALSE(w.btnAddSp->isEnabled());
    w.rdsList1->button(1)->click();
    EXPECT_TRUE(w.btnAddSp->isEnabled());
    w.rds4->click();
    fill(w, "1000", "0.05", "365", "");
    w.btnOk->click();
    EXPECT_EQ(w.txtFV->text(), "1050.00");
    // In manual mode a computation fills the result but records no row.
    EXPECT_EQ(w.table.maxRows(), 0);
    w.btnAddSp->click();
    w.btnAddSp->click();
    w.btnAddSp->click();
    EXPECT_EQ(w.table.maxRows(), 3);
    // btnRPT empties the table and the fields but keeps the chosen radio.
    w.btnRPT->click();
    EXPECT_EQ(w.table.maxRows(), 0);
    EXPECT_EQ(w.txtPV->text(), "");
    EXPECT_TRUE(w.rds4->isChecked());
    w.rdsList1->button(0)->click();
    EXPECT_FALSE(w.btnAddSp->isEnabled());
    fill(w, "1000", "0.05", "365", "");
    w.btnOk->click();
    ASSERT_EQ(w.table.maxRows(), 1);
    // cell(4, 1) is column 4, the future value, of row 1.
    EXPECT_EQ(w.table.cell(4, 1), "1050.00");
}

TEST_F(InterestWindows, UndefinedOrUnreadableValuesClearTheResultAndRecordNoRow)
{
    Tfrm001 w;
    w.show();
    using Kind = messages::Kind;
    struct Case {
        QRadioButton* radio;
        const char* fields[4];
        Kind kind;
        const char* message;
        QLineEdit* focus;
    };
    // Zero divisors are information naming the zero field; texts that do not read as numbers are
    // errors naming the field they were typed in.
    const Case cases[] = {
        {w.rds2, {"0", "", "365", "1050"}, Kind::Information, "現值欄位不得為0!", w.txtPV},
        {w.rds3, {"1000", "0", "", "1050"}, Kind::Information, "利率欄位不得為0!", w.txtInt},
        {w.rds2, {"1000", "", "0", "1050"}, Kind::Information, "期間欄位不得為0!", w.txtDuration},
        // The simple-interest window reads plain decimals only.
        {w.rds4, {"1000", "1/20", "365", ""}, Kind::Error, "「1/20」不是有效的數值!", w.txtInt},
        {w.rds4, {"abc", "0.05", "365", ""}, Kind::Error, "「abc」不是有效的數值!", w.txtPV},
    };
    for (const Case& c : cases) {
        c.radio->click();
        fill(w, c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
        // The field the chosen radio disables is the one that would take the result; it is preset
        // to 7 so the check below shows that a refusal clears it.
        QLineEdit* result = c.radio == w.rds2 ? w.txtInt : c.radio == w.rds3 ? w.txtDuration : w.txtFV;
        result->setText(QStringLiteral("7"));
        boxes.clear();
        w.btnOk->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.message;
        EXPECT_EQ(boxes.shown()[0].kind, c.kind) << c.message;
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(w.focusWidget(), c.focus) << c.message;
        // No earlier result stands in the field the refused computation would fill.
        EXPECT_EQ(result->text(), "") << c.message;
    }
    EXPECT_EQ(w.table.maxRows(), 0);
}

TEST_F(InterestWindows, CompoundInterestYearlyAndMonthly)
{
    Tfrm002 w;
    w.show();
    // The window title and the heading differ here.
    EXPECT_EQ(w.windowTitle(), "frm002");
    EXPECT_EQ(w.txtTitle->text(), "複利計算");
    // Its table keeps the grid's own size until the first row.
    EXPECT_EQ(w.table.maxRows(), 500);
    EXPECT_EQ(w.table.maxCols(), 500);

    w.rds4->click();
    fill(w, "1000", "0.05", "2", "");
    w.btnOk->click();
    EXPECT_EQ(w.txtFV->text(), "1102.50");
    EXPECT_EQ(w.table.maxRows(), 1);

    // rdsList2 button 1 switches to a monthly rate; the captions change while typed values stay.
    w.rdsList2->button(1)->click();
    EXPECT_EQ(w.rds2->text(), "月利率");
    EXPECT_EQ(w.rds3->text(), "期間(月)");
    EXPECT_EQ(w.txtDuration->text(), "2");
    // A monthly rate compounds every month.
    fill(w, "1000", "0.05", "6", "");
    w.btnOk->click();
    EXPECT_EQ(w.txtFV->text(), "1340.10");
    w.rds3->click();
    fill(w, "1000", "0.05", "", "3225.1");
    w.btnOk->click();
    EXPECT_EQ(w.txtDuration->text(), "24");
    // The rate is computed, and a fraction is accepted in any field.
    w.rds2->click();
    w.txtInt->setText(QStringLiteral("0"));
    // 6450.2 / 2 = 3225.1, the value of 1000 after 24 months at 5 %, so the rate solves back to
    // 0.05.
    fill(w, "1000", "", "24", "6450.2/2");
    w.btnOk->click();
    EXPECT_EQ(w.txtInt->text(), "0.05");
    w.rdsList2->button(0)->click();
    EXPECT_EQ(w.rds3->text(), "期間(年)");
    // Four computations, one row each: the yearly future value, the monthly one, the duration and
    // the rate.
    EXPECT_EQ(w.table.maxRows(), 4);
    // The last rows were computed with a monthly rate.
    EXPECT_EQ(rowTexts(w.table, 0, 4), QStringList({"現值", "月利率", "期間", "未來值"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
}

TEST_F(InterestWindows, CompoundCaptionsNameTheChosenUnitsFromTheStart)
{
    Tfrm002 w;
    w.show();
    // A yearly rate is chosen at creation: its periods are years.
    ASSERT_EQ(w.rdsList2->itemIndex(), 0);
    EXPECT_EQ(w.rds2->text(), "年利率");
    EXPECT_EQ(w.rds3->text(), "期間(年)");
    w.rdsList2->button(1)->click();
    EXPECT_EQ(w.rds2->text(), "月利率");
    EXPECT_EQ(w.rds3->text(), "期間(月)");
    w.rdsList2->button(0)->click();
    EXPECT_EQ(w.rds3->text(), "期間(年)");
    // The caption is on screen whole, not cut by the field grid.
    EXPECT_GE(w.rds3->width(), w.rds3->sizeHint().width());
}

TEST_F(InterestWindows, CompoundMonthlyRateCompoundsOncePerMonth)
{
    Tfrm002 w;
    w.show();
    w.rdsList2->button(1)->click();
    solveEach(w, {
                     // 1000 × 1.05^6, not a year's rate over half a year (1024.70).
                     {w.rds4, w.txtFV, {"1000", "0.05", "6", ""}, "1340.10"},
                     {w.rds4, w.txtFV, {"1000", "0.05", "24", ""}, "3225.10"},
                     // The periods come back in months.
                     {w.rds3, w.txtDuration, {"1000", "0.05", "", "1340.1"}, "6"},
                     {w.rds1, w.txtPV, {"", "0.05", "24", "3225.1"}, "1000.00"},
                     // The monthly rate that doubles 1000 in 12 months: 2^(1/12) - 1.
                     {w.rds2, w.txtInt, {"1000", "", "12", "2000"}, "0.06"},
                 });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
    // Every row computed with the monthly rate is headed "月利率".
    ASSERT_EQ(w.table.maxRows(), 5);
    EXPECT_EQ(rowTexts(w.table, 0, 4), QStringList({"現值", "月利率", "期間", "未來值"}));
    EXPECT_EQ(rowTexts(w.table, 1, 4), QStringList({"1000", "0.05", "6", "1340.10"}));
    // Back to a yearly rate: six years at 5 % a year, headed "年利率" again.
    w.rdsList2->button(0)->click();
    w.rds4->click();
    fill(w, "1000", "0.05", "6", "");
    w.btnOk->click();
    // Six years at 5 % show the same digits as six months at 5 % a month, since both compound six
    // times; only the heading tells them apart.
    EXPECT_EQ(w.txtFV->text(), "1340.10");
    EXPECT_EQ(rowTexts(w.table, 0, 4), QStringList({"現值", "年利率", "期間", "未來值"}));
}

TEST_F(InterestWindows, CompoundManualRowsNeedAResult)
{
    Tfrm002 w;
    w.rdsList1->button(1)->click();
    // btnAddSp stays disabled in manual mode until a computation succeeds, and a refused one
    // leaves it disabled.
    EXPECT_FALSE(w.btnAddSp->isEnabled());
    w.rds3->click();
    fill(w, "1000", "0.05", "", "-5");
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"未來值欄位的值使期間無法計算!"}));
    EXPECT_FALSE(w.btnAddSp->isEnabled());
    type(w.txtFV, QStringLiteral("1102.5"));
    w.btnOk->click();
    EXPECT_EQ(w.txtDuration->text(), "2");
    // "手動": no row until the user adds it.
    EXPECT_EQ(w.table.maxRows(), 500);
    ASSERT_TRUE(w.btnAddSp->isEnabled());
    w.btnAddSp->click();
    ASSERT_EQ(w.table.maxRows(), 1);
    // The added row keeps the typed 1102.5 rather than a formatted value, since the duration was
    // the solved field.
    EXPECT_EQ(rowTexts(w.table, 1, 4), QStringList({"1000", "0.05", "2", "1102.5"}));
}

TEST_F(InterestWindows, CompoundFractionFaultsNameTheField)
{
    struct Case {
        const char* rate;
        const char* message;
    };
    // A zero denominator, and a quotient past the largest double, each named as it is.
    const Case cases[] = {{"1/0", "利率欄位的分母不得為0!"},
                          {"0/0", "利率欄位的分母不得為0!"},
                          {"1e308/1e-308", "利率欄位的分數超出可計算的範圍!"},
                          {"-1e308/1e-308", "利率欄位的分數超出可計算的範圍!"}};
    for (const Case& c : cases) {
        Tfrm002 w;
        w.show();
        w.rds4->click();
        fill(w, "1000", c.rate, "2", "");
        boxes.clear();
        w.btnOk->click();
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)})) << c.rate;
        EXPECT_EQ(w.focusWidget(), w.txtInt) << c.rate;
        EXPECT_EQ(w.txtFV->text(), "") << c.rate;
        // 500 means the grid still holds no recorded row.
        EXPECT_EQ(w.table.maxRows(), 500) << c.rate;
    }
}

TEST_F(InterestWindows, PerpetuitySolvesAndRecordsEveryComputation)
{
    Tfrm105 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "frm105");
    EXPECT_EQ(w.txtTitle->text(), "變動年金計算");
    EXPECT_TRUE(w.rds4->isChecked());
    EXPECT_FALSE(w.txtPV->isEnabled());
    EXPECT_FALSE(w.txtRt->isEnabled());
    EXPECT_FALSE(w.rds3->isEnabled());
    EXPECT_FALSE(w.btnAddSp->isEnabled());
    EXPECT_EQ(rowTexts(w.table, 0, 4), QStringList({"每期支付款", "利率", "成長率", "現值"}));

    type(w.txtPMT, QStringLiteral("100"));
    type(w.txtInt, QStringLiteral("0.05"));
    // A growth rate of 9 is typed while growth is off; it is not used and the row records growth
    // as 0.
    type(w.txtRt, QStringLiteral("9"));
    w.btnOk->click();
    EXPECT_EQ(w.txtPV->text(), "2000.00");
    // A second click with nothing changed records a second, identical row.
    w.btnOk->click();
    ASSERT_EQ(w.table.maxRows(), 2);
    EXPECT_EQ(rowTexts(w.table, 1, 4), QStringList({"100", "0.05", "0", "2000.00"}));
    EXPECT_EQ(rowTexts(w.table, 2, 4), rowTexts(w.table, 1, 4));

    // Growth: the choice makes the present value the field to solve again.
    w.rds1->click();
    w.rdsList1->button(0)->click();
    EXPECT_TRUE(w.rds4->isChecked());
    EXPECT_TRUE(w.txtRt->isEnabled());
    EXPECT_TRUE(w.txtPMT->isEnabled());
    type(w.txtRt, QString());
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"成長率欄位不得為空白!"}));
    EXPECT_EQ(w.focusWidget(), w.txtRt);
    type(w.txtRt, QStringLiteral("0.02"));
    w.btnOk->click();
    EXPECT_EQ(w.txtPV->text(), "3333.33");
    w.rds3->click();
    type(w.txtPV, QStringLiteral("2000"));
    type(w.txtInt, QStringLiteral("0.07"));
    w.btnOk->click();
    EXPECT_EQ(w.txtRt->text(), "0.02");
    // The last row keeps the typed present value 2000 beside the solved growth 0.02.
    EXPECT_EQ(rowTexts(w.table, w.table.maxRows(), 4), QStringList({"100", "0.07", "0.02", "2000"}));

    // Back to no growth while the growth rate is chosen.
    w.rdsList1->button(1)->click();
    EXPECT_TRUE(w.rds4->isChecked());
    EXPECT_FALSE(w.rds3->isEnabled());
    EXPECT_FALSE(w.txtRt->isEnabled());
    EXPECT_FALSE(w.txtPV->isEnabled());
    EXPECT_TRUE(w.txtPMT->isEnabled());
    EXPECT_TRUE(w.txtInt->isEnabled());

    w.btnRPT->click();
    EXPECT_EQ(w.table.maxRows(), 0);
    // Here btnRPT empties the table but keeps the typed payment, so the next click computes at
    // once.
    EXPECT_EQ(w.txtPMT->text(), "100");
    w.btnOk->click();
    EXPECT_EQ(w.table.maxRows(), 1);
}

TEST_F(InterestWindows, PerpetuityUndefinedValues)
{
    Tfrm105 w;
    w.show();
    type(w.txtPMT, QStringLiteral("100"));
    type(w.txtInt, QStringLiteral("0"));
    w.txtPV->setText(QStringLiteral("5"));
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"利率欄位不得為0!"}));
    EXPECT_EQ(w.focusWidget(), w.txtInt);
    w.rdsList1->button(0)->click();
    type(w.txtInt, QStringLiteral("0.05"));
    // 5/100 reads as 0.05, equal to the rate, so r − g is zero.
    type(w.txtRt, QStringLiteral("5/100"));
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"利率欄位不得等於成長率!"}));
    EXPECT_EQ(w.txtPV->text(), "");
    EXPECT_EQ(w.table.maxRows(), 0);
}

TEST_F(InterestWindows, PerpetuityGrowingFasterThanTheRateIsRefused)
{
    Tfrm105 w;
    w.show();
    w.rdsList1->button(0)->click();
    type(w.txtPMT, QStringLiteral("100"));
    type(w.txtInt, QStringLiteral("0.05"));
    type(w.txtRt, QStringLiteral("0.07"));
    w.txtPV->setText(QStringLiteral("5"));
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"成長率欄位不得大於利率!"}));
    EXPECT_EQ(w.focusWidget(), w.txtRt);
    EXPECT_EQ(w.txtPV->text(), "");
    EXPECT_EQ(w.table.maxRows(), 0);
    // The payment of such a perpetuity is refused too.
    w.rds1->click();
    // The disabled payment field holds 7 beforehand, and the refusal must leave it empty.
    w.txtPMT->setText(QStringLiteral("7"));
    type(w.txtPV, QStringLiteral("2000"));
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"成長率欄位不得大於利率!"}));
    EXPECT_EQ(w.txtPMT->text(), "");
    EXPECT_EQ(w.table.maxRows(), 0);
    // Growth below the rate is valued.
    w.rds4->click();
    type(w.txtPMT, QStringLiteral("7"));
    type(w.txtRt, QStringLiteral("0.02"));
    boxes.clear();
    w.btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    // 7 / (0.05 − 0.02) = 233.33.
    EXPECT_EQ(w.txtPV->text(), "233.33");
    EXPECT_EQ(w.table.maxRows(), 1);
}

TEST_F(InterestWindows, OverflowingResultsNameTheResultAndRecordNoRow)
{
    Tfrm001 simple;
    simple.show();
    simple.rds4->click();
    // 1.79e308 × (1 + 0.05) exceeds the largest double, about 1.797e308.
    fill(simple, "1.79e308", "0.05", "365", "");
    simple.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"未來值的計算結果超出可計算的範圍!"}));
    EXPECT_EQ(simple.txtFV->text(), "");
    EXPECT_EQ(simple.table.maxRows(), 0);
    // The same window goes on with a value that fits.
    fill(simple, "1000", "0.05", "365", "");
    boxes.clear();
    simple.btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(simple.txtFV->text(), "1050.00");
    EXPECT_EQ(simple.table.maxRows(), 1);

    Tfrm002 compound;
    compound.show();
    compound.rds1->click();
    // A rate of -1/2 makes 1 + r = 0.5, so PV = 1.79e308 / 0.5 overflows.
    fill(compound, "", "-1/2", "1", "1.79e308");
    compound.txtPV->setText(QStringLiteral("9"));
    boxes.clear();
    compound.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"現值的計算結果超出可計算的範圍!"}));
    EXPECT_EQ(compound.txtPV->text(), "");
    EXPECT_EQ(compound.table.maxRows(), 500);

    Tfrm105 perpetuity;
    perpetuity.show();
    type(perpetuity.txtPMT, QStringLiteral("1e308"));
    // 1e308 / 1e-10 = 1e318, past the largest double.
    type(perpetuity.txtInt, QStringLiteral("1e-10"));
    boxes.clear();
    perpetuity.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"現值的計算結果超出可計算的範圍!"}));
    EXPECT_EQ(perpetuity.txtPV->text(), "");
    EXPECT_EQ(perpetuity.table.maxRows(), 0);
}

TEST_F(InterestWindows, WindowsShowEveryControlInside)
{
    Tfrm001 simple;
    Tfrm002 compound;
    Tfrm105 perpetuity;
    // Each window is shown before controlsInside checks that every control lies within it.
    for (CalculatorFrame* w : std::initializer_list<CalculatorFrame*>{&simple, &compound, &perpetuity}) {
        w->show();
        EXPECT_TRUE(controlsInside(w)) << w->windowTitle().toStdString();
    }
    grab(&simple, QStringLiteral("tfrm001"));
    grab(&compound, QStringLiteral("tfrm002"));
    const QImage image = grab(&perpetuity, QStringLiteral("tfrm105"));
    // The title strip is blue.
    EXPECT_EQ(image.pixelColor(perpetuity.txtTitle->geometry().topLeft() + QPoint(4, 4)), QColor(Qt::blue));
}

}  // namespace
