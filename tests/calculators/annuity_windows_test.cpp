/*
 * Drives the level-annuity window Tfrm101 and the payment-stream window Tfrm102 through their
 * widgets, as a user would. Each test fills fields, picks a kind and the field to solve, then
 * presses btnOk. It checks the texts the window writes back, the message boxes gathered in the
 * fixture's boxes, the focus and the rows recorded in the analysis table. The windows are plain
 * locals, so every test starts from a fresh window; only boxes carries across, hence its clear()
 * before each checked press.
 */
#include "calculators/tfrm101.h"
#include "calculators/tfrm102.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "tests/calculators/calculator_window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// CalculatorWindowTest supplies boxes, type, rowTexts, grab and controlsInside as used below.
class AnnuityWindows : public ::testing::Test, public CalculatorWindowTest {};

// 終值/現值 is index 1/0 of rdsList3, 期末/期初 index 1/0 of rdsList1.
void choose(Tfrm101& w, bool future, bool atEnd)
{
    w.rdsList3->button(future ? 1 : 0)->click();
    w.rdsList1->button(atEnd ? 1 : 0)->click();
}

TEST_F(AnnuityWindows, LevelAnnuitySolvesEachFieldOfEachKind)
{
    Tfrm101 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "frm101");
    EXPECT_EQ(w.txtTitle->text(), "固定年金計算");
    EXPECT_FALSE(w.btnAddSp->isVisible());
    struct Kind {
        bool future, atEnd;
        const char* value;
    };
    const Kind kinds[] = {
        {true, true, "1593.74"}, {true, false, "1753.12"}, {false, true, "614.46"}, {false, false, "675.90"}};
    // For each kind the value is solved first (100 × (1.1¹⁰ − 1) / 0.1 = 1593.74 at the end). The
    // periods, rate and payment are then solved back from the value left in txtPFV.
    for (const Kind& k : kinds) {
        choose(w, k.future, k.atEnd);
        w.txtPMT->setText(QStringLiteral("100"));
        w.txtInt->setText(QStringLiteral("0.1"));
        w.txtDuration->setText(QStringLiteral("10"));
        w.rds4->click();
        w.btnOk->click();
        EXPECT_EQ(w.txtPFV->text(), k.value);
        w.rds3->click();
        // The solved field's own text is ignored: a wrong 3 here, and an empty rate below, still
        // give 10.0 and 0.1000.
        w.txtDuration->setText(QStringLiteral("3"));
        w.btnOk->click();
        EXPECT_EQ(w.txtDuration->text(), "10.0");
        w.rds2->click();
        w.txtInt->setText(QString());
        w.btnOk->click();
        EXPECT_EQ(w.txtInt->text(), "0.1000");
        w.rds1->click();
        w.txtPMT->setText(QString());
        w.btnOk->click();
        EXPECT_EQ(w.txtPMT->text(), "100.00");
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
    // Sixteen rows, four presses for each of the four kinds; row 3 is the first kind's rate solve,
    // showing periods to one decimal and rates to four.
    ASSERT_EQ(w.table.maxRows(), 16);
    EXPECT_EQ(rowTexts(w.table, 0, 4), QStringList({"每期支付金額", "利率", "期間", "現值/終值"}));
    EXPECT_EQ(rowTexts(w.table, 3, 4), QStringList({"100", "0.1000", "10.0", "1593.74"}));
    // The caption follows the last kind chosen, present value paid at the beginning.
    EXPECT_EQ(w.rds4->text(), "年金現值");
}

TEST_F(AnnuityWindows, LevelAnnuityRateToItsShownPrecision)
{
    Tfrm101 w;
    choose(w, false, true);
    w.rds2->click();
    type(w.txtPMT, QStringLiteral("100"));
    type(w.txtDuration, QStringLiteral("60"));
    type(w.txtPFV, QStringLiteral("4203.46"));
    w.btnOk->click();
    EXPECT_EQ(w.txtInt->text(), "0.0125");
    // A rate above 1 is searched for: 100 × (2.5³ − 1) / 1.5 = 975.
    choose(w, true, true);
    type(w.txtDuration, QStringLiteral("3"));
    type(w.txtPFV, QStringLiteral("975"));
    w.btnOk->click();
    EXPECT_EQ(w.txtInt->text(), "1.5000");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(AnnuityWindows, LevelAnnuityUndefinedValuesRecordNoRow)
{
    Tfrm101 w;
    w.show();
    struct Case {
        QRadioButton* radio;
        bool future;
        const char* pmt;
        const char* rate;
        const char* periods;
        const char* value;
        const char* message;
        QLineEdit* focus;
    };
    // Each refused press shows exactly one message, moves the focus to the field at fault and
    // leaves all four texts as typed; "1/0" shows the rate field takes fractions.
    const Case cases[] = {
        {w.rds3, false, "100", "0.1", "", "1200", "每期支付金額不足支付利息, 期間無法計算!", w.txtPMT},
        {w.rds2, true, "100", "", "10", "900", "在搜尋範圍內找不到符合年金終值的利率!", w.txtPFV},
        {w.rds2, true, "0", "", "10", "900", "每期支付金額欄位不得為0!", w.txtPMT},
        {w.rds1, true, "", "0.1", "0", "900", "期間欄位不得為0!", w.txtDuration},
        {w.rds4, true, "100", "1/0", "10", "", "利率欄位的分母不得為0!", w.txtInt},
    };
    for (const Case& c : cases) {
        choose(w, c.future, true);
        c.radio->click();
        w.txtPMT->setText(QString::fromUtf8(c.pmt));
        w.txtInt->setText(QString::fromUtf8(c.rate));
        w.txtDuration->setText(QString::fromUtf8(c.periods));
        w.txtPFV->setText(QString::fromUtf8(c.value));
        const QString before =
            QStringList({w.txtPMT->text(), w.txtInt->text(), w.txtDuration->text(), w.txtPFV->text()}).join('|');
        boxes.clear();
        w.btnOk->click();
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(w.focusWidget(), c.focus) << c.message;
        EXPECT_EQ(QStringList({w.txtPMT->text(), w.txtInt->text(), w.txtDuration->text(), w.txtPFV->text()}).join('|'),
                  before);
    }
    // No refused press records a row.
    EXPECT_EQ(w.table.maxRows(), 0);
    // With no field chosen nothing is computed, and each press records a row.
    Tfrm101 fresh;
    // A fresh window has no solved field chosen, yet every press still records a row; btnRPT then
    // empties the table.
    for (int i = 0; i < 3; ++i) fresh.btnOk->click();
    EXPECT_EQ(fresh.table.maxRows(), 3);
    fresh.btnRPT->click();
    EXPECT_EQ(fresh.table.maxRows(), 0);
}

TEST_F(AnnuityWindows, PaymentStreamFillAndValues)
{
    Tfrm102 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "frm102");
    // By default the value is solved, so its field is disabled; the fill controls wait for rdsY.
    EXPECT_TRUE(w.rds2->isChecked());
    EXPECT_FALSE(w.txtPFV->isEnabled());
    EXPECT_FALSE(w.btnAddSp->isEnabled());
    EXPECT_FALSE(w.txtBgPMT->isEnabled());
    EXPECT_EQ(w.payments.cell(0, 0), "期數");
    // Row 0 of the payments grid numbers the periods up to 500.
    EXPECT_EQ(w.payments.cell(500, 0), "500");

    w.rdsY->click();
    EXPECT_TRUE(w.btnAddSp->isEnabled());
    type(w.txtBgPMT, QStringLiteral("100"));
    type(w.txtPmtRatio, QStringLiteral("0.1"));
    type(w.txtDuration, QStringLiteral("3"));
    w.btnAddSp->click();
    // A geometric fill from 100 growing 0.1 each period: 100, 110, 121, and period 4 stays empty.
    EXPECT_EQ(rowTexts(w.payments, 1, 4), QStringList({"100", "110", "121", ""}));

    struct Kind {
        int list3, list1;
        const char* value;
    };
    // At 10 %: 100 × 1.21 + 110 × 1.1 + 121 = 363 at the end; × 1.1 gives 399.30 at the beginning;
    // 363 / 1.331 gives 272.73 for the present value; and 300.00 at the beginning.
    const Kind kinds[] = {{1, 1, "363.00"}, {1, 0, "399.30"}, {0, 1, "272.73"}, {0, 0, "300.00"}};
    type(w.txtInt, QStringLiteral("0.1"));
    for (const Kind& k : kinds) {
        w.rdsList3->button(k.list3)->click();
        w.rdsList1->button(k.list1)->click();
        w.btnOk->click();
        EXPECT_EQ(w.txtPFV->text(), k.value);
    }
    // The rate of the future value 363.
    w.rdsList3->button(1)->click();
    w.rdsList1->button(1)->click();
    w.rds1->click();
    type(w.txtPFV, QStringLiteral("363"));
    w.btnOk->click();
    // This window shows rates to two decimals.
    EXPECT_EQ(w.txtInt->text(), "0.10");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();

    // Every row copies the payments of its moment, up to the 500th period.
    ASSERT_EQ(w.table.maxRows(), 5);
    // Two columns for value and rate, then one per period; the last column is headed 500.
    EXPECT_EQ(w.table.maxCols(), 502);
    EXPECT_EQ(rowTexts(w.table, 0, 5), QStringList({"年金終值", "利率", "1", "2", "3"}));
    EXPECT_EQ(rowTexts(w.table, 5, 5), QStringList({"363", "0.10", "100", "110", "121"}));
    EXPECT_EQ(w.table.cell(502, 0), "500");
}

TEST_F(AnnuityWindows, PaymentStreamInternalRateAndFillLimits)
{
    Tfrm102 w;
    w.show();
    const char* flows[] = {"-1000", "300", "400", "500"};
    for (int j = 0; j < 4; ++j) w.payments.setCell(j + 1, 1, QString::fromLatin1(flows[j]));
    w.rdsList3->button(0)->click();
    EXPECT_EQ(w.rds2->text(), "年金現值");
    w.rds1->click();
    type(w.txtPFV, QStringLiteral("0"));
    // A present value of 0 asks for the stream's internal rate, shown as 0.09.
    w.btnOk->click();
    EXPECT_EQ(w.txtInt->text(), "0.09");
    EXPECT_EQ(w.table.cell(1, 0), "年金現值");

    // A fill of 8, then of 5: periods 6 to 8 stay and count.
    w.rdsY->click();
    type(w.txtBgPMT, QStringLiteral("100"));
    type(w.txtPmtRatio, QStringLiteral("0"));
    type(w.txtDuration, QStringLiteral("8"));
    w.btnAddSp->click();
    type(w.txtBgPMT, QStringLiteral("50"));
    type(w.txtDuration, QStringLiteral("5"));
    w.btnAddSp->click();
    EXPECT_EQ(rowTexts(w.payments, 1, 9), QStringList({"50", "50", "50", "50", "50", "100", "100", "100", ""}));
    w.rds2->click();
    type(w.txtInt, QStringLiteral("0"));
    w.btnOk->click();
    // At zero rate the value is the plain sum: 5 × 50 + 3 × 100 = 550.
    EXPECT_EQ(w.txtPFV->text(), "550.00");

    // A huge count stops at the grid's last period, with a message.
    type(w.txtDuration, QStringLiteral("1e15"));
    boxes.clear();
    w.btnAddSp->click();
    EXPECT_EQ(boxes.texts(), QStringList({"期數超過500期, 只填入前500期!"}));
    // The fill still writes all 500 periods before warning.
    EXPECT_EQ(w.payments.cell(500, 1), "50");
    type(w.txtDuration, QString());
    boxes.clear();
    w.btnAddSp->click();
    EXPECT_EQ(boxes.texts(), QStringList({"期數欄位不得為空白!"}));
}

TEST_F(AnnuityWindows, PaymentStreamMessages)
{
    Tfrm102 w;
    w.show();
    w.btnOk->click();
    // The rate is asked for first, since the default solves the value; then the value, worded
    // after the chosen kind.
    EXPECT_EQ(boxes.texts(), QStringList({"利率欄位不得為空白!"}));
    w.rds1->click();
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"年金終值欄位不得為空白!"}));
    w.rdsList3->button(0)->click();
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"年金現值欄位不得為空白!"}));

    // An empty stream has no rate; the value is still asked for.
    type(w.txtPFV, QStringLiteral("100"));
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"第1期付款不得為空白!"}));
    w.payments.setCell(1, 1, QStringLiteral("100"));
    w.payments.setCell(2, 1, QStringLiteral("abc"));
    boxes.clear();
    w.btnOk->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    // A text that is no number is reported as an error box naming the text.
    EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Error);
    EXPECT_EQ(boxes.shown()[0].text, "「abc」不是有效的數值!");
    w.payments.setCell(2, 1, QStringLiteral("1/0"));
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"第2期付款的分母不得為0!"}));
    w.payments.setCell(2, 1, QStringLiteral("1e308/1e-308"));
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"第2期付款的分數超出可計算的範圍!"}));
    w.payments.setCell(2, 1, QStringLiteral("100"));
    type(w.txtPFV, QStringLiteral("500"));
    boxes.clear();
    w.btnOk->click();
    // Two payments of 100 sum to 200, and no positive rate raises a present value to 500.
    EXPECT_EQ(boxes.texts(), QStringList({"在搜尋範圍內找不到符合年金現值的利率!"}));
    EXPECT_EQ(w.table.maxRows(), 0);
    // "清除" empties only the analysis table.
    type(w.txtPFV, QStringLiteral("190"));
    w.btnOk->click();
    // 190 has a rate and records one row; btnRPT clears that table but keeps the payments.
    EXPECT_EQ(w.table.maxRows(), 1);
    w.btnRPT->click();
    EXPECT_EQ(w.table.maxRows(), 0);
    EXPECT_EQ(w.payments.cell(1, 1), "100");
}

TEST_F(AnnuityWindows, PaymentStreamPaidOutFindsItsRate)
{
    // −100 three times with a future value of −331: the stream of 100 three times
    // seen from the other side, at 10 %.
    Tfrm102 w;
    w.show();
    for (int j = 1; j <= 3; ++j) w.payments.setCell(j, 1, QStringLiteral("-100"));
    w.rds1->click();
    type(w.txtPFV, QStringLiteral("-331"));
    w.btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
    EXPECT_EQ(w.txtInt->text(), "0.10");
    ASSERT_EQ(w.table.maxRows(), 1);
    // A row holds the value, the rate, then each period's payment.
    EXPECT_EQ(rowTexts(w.table, 1, 5), QStringList({"-331", "0.10", "-100", "-100", "-100"}));
    // The present value, paid at the beginning: −100 − 100/1.1 − 100/1.21.
    w.rdsList3->button(0)->click();
    w.rdsList1->button(0)->click();
    type(w.txtPFV, QStringLiteral("-273.5537190082645"));
    w.btnOk->click();
    EXPECT_EQ(w.txtInt->text(), "0.10");
    // Valued at its rate it gives its value back.
    w.rds2->click();
    w.btnOk->click();
    // −100 − 90.91 − 82.64 = −273.55, the value typed above.
    EXPECT_EQ(w.txtPFV->text(), "-273.55");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
    EXPECT_EQ(w.table.maxRows(), 3);
}

TEST_F(AnnuityWindows, OverflowsAreRefusedAndRecordNothing)
{
    // The value of payments past the largest double.
    Tfrm102 stream;
    stream.show();
    stream.payments.setCell(1, 1, QStringLiteral("1e308"));
    stream.payments.setCell(2, 1, QStringLiteral("1e308"));
    type(stream.txtInt, QStringLiteral("0.1"));
    stream.txtPFV->setText(QStringLiteral("7"));
    stream.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"年金終值的計算結果超出可計算的範圍!"}));
    // A refused result empties its field instead of keeping a stale value.
    EXPECT_EQ(stream.txtPFV->text(), "");
    EXPECT_EQ(stream.table.maxRows(), 0);

    // A geometric fill whose fourth payment overflows writes none of its payments.
    stream.payments.setCell(3, 1, QStringLiteral("5"));
    stream.rdsY->click();
    type(stream.txtBgPMT, QStringLiteral("1e200"));
    type(stream.txtPmtRatio, QStringLiteral("1e50"));
    type(stream.txtDuration, QStringLiteral("5"));
    boxes.clear();
    stream.btnAddSp->click();
    EXPECT_EQ(boxes.texts(), QStringList({"第4期付款超出可計算的範圍, 未填入任何付款!"}));
    EXPECT_EQ(stream.focusWidget(), stream.txtPmtRatio);
    // Periods 1e200, 1e250, 1e300 would fit, but 1e350 does not, so the grid keeps its old
    // payments and the focus goes to the ratio.
    EXPECT_EQ(rowTexts(stream.payments, 1, 4), QStringList({"1e308", "1e308", "5", ""}));
    // Three payments fit.
    type(stream.txtDuration, QStringLiteral("3"));
    boxes.clear();
    stream.btnAddSp->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(stream.payments.cell(1, 1), "1e+200");
    // Filled payments are written in the number's shortest form.
    EXPECT_EQ(stream.payments.cell(3, 1), "1e+300");

    // A level annuity's value and payment.
    Tfrm101 level;
    level.show();
    level.rds4->click();
    level.txtPMT->setText(QStringLiteral("1e308"));
    level.txtInt->setText(QStringLiteral("0.1"));
    level.txtDuration->setText(QStringLiteral("10"));
    boxes.clear();
    level.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"年金終值的計算結果超出可計算的範圍!"}));
    EXPECT_EQ(level.txtPFV->text(), "");
    EXPECT_EQ(level.table.maxRows(), 0);
}

// A computation the window refuses leaves no result of an earlier one in the field
// it solves, and records no row.
TEST_F(AnnuityWindows, PaymentStreamRefusalClearsThePreviousResult)
{
    struct Case {
        bool solvesRate;
        const char* refusedPayments;  // each of the three periods
        const char* message;
        const char* picture;
    };
    const Case cases[] = {
        {false, "1e308", "年金終值的計算結果超出可計算的範圍!", "tfrm102_refused_value"},
        {true, "0", "付款不得全為0!", "tfrm102_refused_rate"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        Tfrm102 w;
        w.resize(1280, 1024);
        w.show();
        QLineEdit* result = c.solvesRate ? w.txtInt : w.txtPFV;
        if (c.solvesRate) {
            w.rds1->click();
            type(w.txtPFV, QStringLiteral("363"));
        } else {
            type(w.txtInt, QStringLiteral("0.1"));
        }
        // 100, 110 and 121 give 363 at the end, as in the fill test, or back the rate 0.10.
        for (int j = 1; j <= 3; ++j) w.payments.setCell(j, 1, QString::number(100 * std::pow(1.1, j - 1)));
        w.btnOk->click();
        ASSERT_EQ(result->text(), c.solvesRate ? "0.10" : "363.00");
        for (int j = 1; j <= 3; ++j) w.payments.setCell(j, 1, QString::fromLatin1(c.refusedPayments));
        w.btnOk->click();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(result->text(), "") << c.message;
        // Only the first, accepted press left a row.
        EXPECT_EQ(w.table.maxRows(), 1) << c.message;
        grab(&w, QString::fromLatin1(c.picture));
    }
}

TEST_F(AnnuityWindows, WindowsShowEveryControlInside)
{
    Tfrm101 level;
    Tfrm102 stream;
    for (CalculatorFrame* w : std::initializer_list<CalculatorFrame*>{&level, &stream}) {
        w->show();
        EXPECT_TRUE(controlsInside(w)) << w->windowTitle().toStdString();
    }
    stream.payments.setCell(1, 1, QStringLiteral("100"));
    grab(&level, QStringLiteral("tfrm101"));
    grab(&stream, QStringLiteral("tfrm102"));
}

}  // namespace
