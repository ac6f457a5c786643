/*
 * Drives the fixed loan window and the variable loan window through their fields and buttons. The
 * fixture types text into the edits, reads grid rows back, and records every message box shown.
 * Each test checks the payment fields, the grids and the messages left by a sequence of
 * computations. The later steps of a test often rely on the state left by the earlier ones.
 */
#include "calculators/tfrm103.h"
#include "calculators/tfrm104.h"
#include "platform/grid_view.h"
#include "tests/calculators/calculator_window_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LoanWindows : public ::testing::Test, public CalculatorWindowTest {
protected:
    // Fills the amount, rate and periods edits of the fixed loan window, then presses the compute
    // button.
    void compute(Tfrm103& w, const char* amount, const char* rate, const char* periods)
    {
        type(w.txtPFV, QString::fromLatin1(amount));
        type(w.txtInt, QString::fromLatin1(rate));
        type(w.txtDuration, QString::fromLatin1(periods));
        w.btnOk->click();
    }
    // Fills the rate and the first and last period edits of the variable loan window, then presses
    // the add-segment button. The amount and total periods must already be typed.
    void addSegment(Tfrm104& w, const char* rate, const char* first, const char* last)
    {
        type(w.txtInt, QString::fromLatin1(rate));
        type(w.txtDuration, QString::fromLatin1(first));
        type(w.txtDuration1, QString::fromLatin1(last));
        w.btnAddSp->click();
    }
};

TEST_F(LoanWindows, FixedLoanPaymentAndTable)
{
    Tfrm103 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "frm103");
    EXPECT_EQ(w.txtTitle->text(), "貸款計算");
    EXPECT_TRUE(w.txtPMT->isReadOnly());
    EXPECT_FALSE(w.btnAddSp->isEnabled());
    // Row 0 of the table holds the headings, so the data rows begin at row 1.
    EXPECT_EQ(rowTexts(w.table, 0, 5),
              QStringList({"期初應付貨款額", "利息", "每年償還之本金", "每期應付金額款", "期末應付貸款額"}));
    compute(w, "100000", "0.01", "12");
    EXPECT_EQ(w.txtPMT->text(), "8884.88");
    // One table row per period: 12 periods give rows 1 to 12, with none beyond.
    ASSERT_EQ(w.table.maxRows(), 12);
    EXPECT_EQ(rowTexts(w.table, 1, 5), QStringList({"100000.00", "1000.00", "7884.88", "8884.88", "92115.12"}));
    EXPECT_EQ(rowTexts(w.table, 12, 5), QStringList({"8796.90", "87.97", "8796.91", "8884.88", "-0.01"}));
    // Fewer periods leave exactly the new rows; a fraction uses the whole part for rows.
    compute(w, "100000", "1/12", "12.5");
    // The rate is also read as a fraction. A count of 12.5 gives a payment, but only its whole
    // part, 12, gives rows.
    EXPECT_EQ(w.table.maxRows(), 12);
    compute(w, "100000", "0.01", "3");
    // A shorter computation leaves only its own 3 rows, none of the 12 before.
    EXPECT_EQ(w.table.maxRows(), 3);
    // A zero rate pays the principal in equal parts.
    compute(w, "1200", "0", "12");
    EXPECT_EQ(w.txtPMT->text(), "100.00");
    EXPECT_EQ(rowTexts(w.table, 12, 5), QStringList({"100.00", "0.00", "100.00", "100.00", "0.00"}));
    // The whole sequence above raises no message box.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
}

TEST_F(LoanWindows, FixedLoanPeriodsOutOfRange)
{
    Tfrm103 w;
    w.show();
    compute(w, "100000", "0.01", "12");
    ASSERT_EQ(w.table.maxRows(), 12);
    // Less than a period: a payment, but no table under it.
    compute(w, "100000", "0.01", "0.5");
    // Half a period gives a payment but no table. The earlier table is emptied and the payment
    // shown changes.
    EXPECT_EQ(boxes.texts(), QStringList({"期間不足1期, 無法列出攤還表!"}));
    EXPECT_EQ(w.table.maxRows(), 0);
    EXPECT_NE(w.txtPMT->text(), "8884.88");
    // No periods: no payment and no table, and none of an earlier computation.
    compute(w, "100000", "0.01", "12");
    boxes.clear();
    compute(w, "100000", "0.01", "0");
    EXPECT_EQ(boxes.texts(), QStringList({"期間欄位須大於0!"}));
    // A zero count puts the focus back on the periods edit and clears both the payment and the
    // table from the computation before.
    EXPECT_EQ(w.focusWidget(), w.txtDuration);
    EXPECT_EQ(w.txtPMT->text(), "");
    EXPECT_EQ(w.table.maxRows(), 0);
    // A typed count is capped.
    compute(w, "100000", "0.01", "12");
    boxes.clear();
    compute(w, "100000", "0.01", "1e15");
    EXPECT_EQ(boxes.texts(), QStringList({"期間欄位不得超過1200期!"}));
    EXPECT_EQ(w.txtPMT->text(), "");
    EXPECT_EQ(w.table.maxRows(), 0);
    boxes.clear();
    compute(w, "100000", "x", "12");
    // An entry that is no number is shown as an error, quoting the text typed.
    EXPECT_EQ(boxes.texts(messages::Kind::Error), QStringList({"「x」不是有效的數值!"}));
}

TEST_F(LoanWindows, VariableLoanSegmentsPaymentsAndDetail)
{
    Tfrm104 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "frm104");
    EXPECT_EQ(w.txtTitle->text(), "貸款利率變動計算");
    EXPECT_EQ(w.segments.cell(0, 0), "期間");
    EXPECT_EQ(w.payments.cell(0, 2), "下期應付貨款額");
    type(w.txtPFV, QStringLiteral("100000"));
    type(w.txtTDuration, QStringLiteral("24"));
    // A double click before "計算" does nothing.
    w.vaSpread2DblClick(1, 1);
    // Before any computation there are no payments, so a double click fills no detail.
    EXPECT_EQ(w.detail.maxRows(), 0);

    addSegment(w, "0.01", "1", "12");
    addSegment(w, "2/100", "13", "24");
    EXPECT_EQ(w.segmentCount, 2);
    // The segments grid has one column per segment: row 0 holds the period text, row 1 holds the
    // rate, and "2/100" is kept as 0.02.
    EXPECT_EQ(rowTexts(w.segments, 0, 2), QStringList({"1 - 12", "13 - 24"}));
    EXPECT_EQ(rowTexts(w.segments, 1, 2), QStringList({"0.01", "0.02"}));
    w.btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
    ASSERT_EQ(w.payments.maxCols(), 2);
    EXPECT_EQ(rowTexts(w.payments, 0, 2), QStringList({"1 - 12", "13 - 24"}));
    // In the payments grid, row 2 holds what each segment carries over and row 3 holds its payment
    // per period.
    EXPECT_EQ(rowTexts(w.payments, 2, 2), QStringList({"52981.56", "0.00"}));
    EXPECT_EQ(rowTexts(w.payments, 3, 2), QStringList({"4707.35", "5009.91"}));

    // The user's double click on a segment's cell shows its detail.
    emit w.vaSpread2->doubleClicked(w.vaSpread2->model()->index(0, 0));
    // A double click on the view's first cell shows the first segment's 12 rows, the same rows
    // that the rounded payment gives without the window.
    ASSERT_EQ(w.detail.maxRows(), 12);
    EXPECT_EQ(rowTexts(w.detail, 1, 5), QStringList({"100000.00", "1000.00", "3707.35", "4707.35", "96292.65"}));
    EXPECT_EQ(rowTexts(w.detail, 12, 5), QStringList({"57117.70", "571.18", "4136.17", "4707.35", "52981.52"}));
    EXPECT_EQ(w.lbDetail->text(), "1 - 12 期貸款支付明細表");
    // The arguments are column then row. Column 2 is the second segment, whose detail ends at
    // column 5, row 12, with 0.07.
    w.vaSpread2DblClick(2, 3);
    EXPECT_EQ(w.detail.cell(5, 12), "0.07");
    EXPECT_EQ(w.lbDetail->text(), "13 - 24 期貸款支付明細表");
    // The head column holds no segment: the detail stays.
    w.vaSpread2DblClick(0, 1);
    EXPECT_EQ(w.lbDetail->text(), "13 - 24 期貸款支付明細表");
    EXPECT_EQ(w.detail.cell(5, 12), "0.07");

    // Resetting drops every segment and empties all three grids, but keeps the amount typed.
    w.btnRPT->click();
    EXPECT_EQ(w.segmentCount, 0);
    EXPECT_EQ(w.segments.maxCols(), 0);
    EXPECT_EQ(w.payments.maxCols(), 0);
    EXPECT_EQ(w.detail.maxRows(), 0);
    EXPECT_EQ(w.txtPFV->text(), "100000");
}

TEST_F(LoanWindows, VariableLoanZeroRateSegment)
{
    Tfrm104 w;
    type(w.txtPFV, QStringLiteral("1200"));
    type(w.txtTDuration, QStringLiteral("12"));
    addSegment(w, "0", "1", "4");
    addSegment(w, "6/1200", "5", "12");
    // A rate typed as "6/1200" is stored as its decimal value, 0.005.
    EXPECT_EQ(w.segments.cell(2, 1), "0.005");
    w.btnOk->click();
    EXPECT_EQ(rowTexts(w.payments, 3, 2)[0], "100.00");
    EXPECT_EQ(rowTexts(w.payments, 2, 2), QStringList({"800.00", "0.00"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
}

TEST_F(LoanWindows, VariableLoanRefusesBadSegments)
{
    Tfrm104 w;
    w.show();
    // The empty-field check, in its order.
    const char* empties[] = {"貸款金額不得為空白!", "利率欄位不得為空白!", "總期間欄位不得為空白!",
                             "起始期間欄位不得為空白!", "終止期間欄位不得為空白!"};
    QLineEdit* edits[] = {w.txtPFV, w.txtInt, w.txtTDuration, w.txtDuration, w.txtDuration1};
    // Each press reports the first empty field in this order and focuses it. The field is then
    // filled, so the next press reaches the field after it. With all five filled, a segment of
    // periods 1 to 1 is added against a total of 1.
    for (int i = 0; i < 5; ++i) {
        boxes.clear();
        w.btnAddSp->click();
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(empties[i])}));
        EXPECT_EQ(w.focusWidget(), edits[i]);
        edits[i]->setText(QStringLiteral("1"));
    }
    w.btnAddSp->click();
    EXPECT_EQ(w.segmentCount, 1);
    type(w.txtTDuration, QStringLiteral("24"));
    struct Case {
        const char* first;
        const char* last;
        const char* message;
    };
    const Case cases[] = {
        {"1", "6", "期間與前一段重疊或順序錯誤!"},
        {"13", "1e15", "終止期間欄位須為1至1200的整數!"},
        {"13", "25", "終止期間不得超過總期間!"},
        {"20", "13", "終止期間不得小於起始期間!"},
    };
    // Against the one segment of period 1 and a total of 24, each case is refused with its own
    // message and adds no segment.
    for (const Case& c : cases) {
        boxes.clear();
        addSegment(w, "0.01", c.first, c.last);
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)}));
    }
    EXPECT_EQ(w.segmentCount, 1);
    // Lengths that do not add up to the total.
    boxes.clear();
    w.btnOk->click();
    // A single segment of one period does not make up 24, so computing is refused and no payment
    // column is drawn.
    EXPECT_EQ(boxes.texts(), QStringList({"期間輸入錯誤!"}));
    EXPECT_EQ(w.payments.maxCols(), 0);
}

TEST_F(LoanWindows, WindowsShowEveryControlInside)
{
    Tfrm103 fixed;
    Tfrm104 variable;
    // Both windows are checked through their shared frame type, before any data is entered. They
    // are checked again through the images taken after a full computation.
    for (CalculatorFrame* w : std::initializer_list<CalculatorFrame*>{&fixed, &variable}) {
        w->show();
        EXPECT_TRUE(controlsInside(w)) << w->windowTitle().toStdString();
    }
    compute(fixed, "100000", "0.01", "12");
    type(variable.txtPFV, QStringLiteral("100000"));
    type(variable.txtTDuration, QStringLiteral("24"));
    addSegment(variable, "0.01", "1", "12");
    addSegment(variable, "0.02", "13", "24");
    variable.btnOk->click();
    variable.vaSpread2DblClick(1, 1);
    grab(&fixed, QStringLiteral("tfrm103"));
    grab(&variable, QStringLiteral("tfrm104"));
}

}  // namespace
