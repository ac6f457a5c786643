/*
 * These tests drive each calculator window through a computation that stands, then one spoilt
 * input that "計算" refuses, then the same input set right again. Each RefusalCase holds a window
 * factory and lambdas that fill, spoil and read the window. The first test walks through kCases.
 * It counts the analysis rows after the first good computation, expects that count to hold through
 * the refusal and to grow by one afterwards. The second test checks that, in manual mode, "加入分析"
 * stays disabled after a refusal until a computation stands again.
 */
#include "calculators/tfrm001.h"
#include "calculators/tfrm002.h"
#include "calculators/tfrm101.h"
#include "calculators/tfrm102.h"
#include "calculators/tfrm103.h"
#include "calculators/tfrm104.h"
#include "calculators/tfrm105.h"
#include "calculators/tfrm201.h"
#include "platform/controls.h"
#include "tests/calculators/calculator_window_fixture.h"

#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Joins the gtest fixture with CalculatorWindowTest, whose type helper typeIn calls.
class RefusalWindows : public ::testing::Test, public CalculatorWindowTest {};

// One window and a computation of it that stands, then one input spoilt so that
// "計算" refuses it, then that input set right again.
struct RefusalCase {
    const char* name;  // the picture is calc_refused_<name>
    // Builds a fresh window for each case, so no field, table or box carries over from one case to
    // the next.
    std::function<std::unique_ptr<CalculatorFrame>()> make;
    // Fills the inputs of a computation that stands.
    std::function<void(CalculatorFrame&)> fill;
    // Spoils one input, so that "計算" is refused, or sets it right again.
    std::function<void(CalculatorFrame&, bool spoilt)> spoil;
    // What the computation fills, as one text.
    std::function<QString(CalculatorFrame&)> filled;
    // The rows of the analysis table; none where the window has no such table.
    std::function<int(CalculatorFrame&)> rows;
    const char* result;   // `filled` after the computation that stands
    // An empty text means the refusal emptied the field; in a joined text such as "/0" each part
    // is checked.
    const char* refused;  // `filled` after the refusal
    const char* message;
};

template <typename W>
W& as(CalculatorFrame& w)
{
    // The cast is unchecked, so every lambda of a case must name the same type that its `make`
    // builds.
    return static_cast<W&>(w);
}

template <typename W>
std::unique_ptr<CalculatorFrame> make()
{
    return std::make_unique<W>();
}

void typeIn(QLineEdit* edit, const char* text) { CalculatorWindowTest::type(edit, QString::fromUtf8(text)); }

// Payments 1000, 1000 and 1000 valued at 0.05, the third then spoilt.
RefusalCase paymentStream(const char* name, const char* third, const char* message)
{
    // Three payments of 1000 at 0.05 grow to 1000 × 1.05² + 1000 × 1.05 + 1000 = 1102.50 + 1050 +
    // 1000 = 3152.50, the expected result.
    return {name,
            make<Tfrm102>,
            [](CalculatorFrame& f) {
                auto& w = as<Tfrm102>(f);
                typeIn(w.txtInt, "0.05");
                for (int j = 1; j <= 3; ++j) w.payments.setCell(j, 1, QStringLiteral("1000"));
            },
            [third](CalculatorFrame& f, bool spoilt) {
                // The `third` argument is captured by value; it points at a string literal, which
                // outlives the case.
                as<Tfrm102>(f).payments.setCell(3, 1, QString::fromLatin1(spoilt ? third : "1000"));
            },
            [](CalculatorFrame& f) { return as<Tfrm102>(f).txtPFV->text(); },
            [](CalculatorFrame& f) { return as<Tfrm102>(f).table.maxRows(); },
            "3152.50",
            "",
            message};
}

// The first two cases share one window and spoil the same cell, once so that the computation
// overflows and once so that the cell does not parse.
const RefusalCase kCases[] = {
    paymentStream("tfrm102", "1e308/1e-308", "第3期付款的分數超出可計算的範圍!"),
    paymentStream("tfrm102_text", "abc", "「abc」不是有效的數值!"),
    {"tfrm001", make<Tfrm001>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm001>(f);
         // Here txtInt is the field filled: 1000 growing to 1050 over 365 is read back as 0.05.
         w.rds2->click();
         typeIn(w.txtPV, "1000");
         typeIn(w.txtDuration, "365");
         typeIn(w.txtFV, "1050");
     },
     [](CalculatorFrame& f, bool spoilt) { typeIn(as<Tfrm001>(f).txtPV, spoilt ? "0" : "1000"); },
     [](CalculatorFrame& f) { return as<Tfrm001>(f).txtInt->text(); },
     [](CalculatorFrame& f) { return as<Tfrm001>(f).table.maxRows(); }, "0.05", "", "現值欄位不得為0!"},
    // The empty-field check refuses too.
    {"tfrm001_empty", make<Tfrm001>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm001>(f);
         // Here txtFV is the field filled: 1000 at 0.05 over 365 gives 1050.00; an empty duration
         // then trips the empty-field check.
         w.rds4->click();
         typeIn(w.txtPV, "1000");
         typeIn(w.txtInt, "0.05");
         typeIn(w.txtDuration, "365");
     },
     [](CalculatorFrame& f, bool spoilt) { typeIn(as<Tfrm001>(f).txtDuration, spoilt ? "" : "365"); },
     [](CalculatorFrame& f) { return as<Tfrm001>(f).txtFV->text(); },
     [](CalculatorFrame& f) { return as<Tfrm001>(f).table.maxRows(); }, "1050.00", "", "期間欄位不得為空白!"},
    {"tfrm002", make<Tfrm002>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm002>(f);
         // Here txtDuration is the field filled: doubling 1000 at 0.05 takes ln 2 / ln 1.05 ≈ 14.2
         // periods, shown as 14.
         w.rds3->click();
         typeIn(w.txtPV, "1000");
         typeIn(w.txtInt, "0.05");
         typeIn(w.txtFV, "2000");
     },
     [](CalculatorFrame& f, bool spoilt) { typeIn(as<Tfrm002>(f).txtFV, spoilt ? "-2000" : "2000"); },
     [](CalculatorFrame& f) { return as<Tfrm002>(f).txtDuration->text(); },
     [](CalculatorFrame& f) { return as<Tfrm002>(f).table.maxRows(); }, "14", "", "未來值欄位的值使期間無法計算!"},
    {"tfrm101", make<Tfrm101>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm101>(f);
         // Payments of 100 at 0.1 over ten periods are worth 614.46, hence "10.0". Spoilt to 1200,
         // the interest of 120 a period exceeds the payment of 100, which gives the expected
         // message.
         w.rdsList3->button(0)->click();
         w.rds3->click();
         typeIn(w.txtPMT, "100");
         typeIn(w.txtInt, "0.1");
         typeIn(w.txtPFV, "614.46");
     },
     [](CalculatorFrame& f, bool spoilt) { typeIn(as<Tfrm101>(f).txtPFV, spoilt ? "1200" : "614.46"); },
     [](CalculatorFrame& f) { return as<Tfrm101>(f).txtDuration->text(); },
     [](CalculatorFrame& f) { return as<Tfrm101>(f).table.maxRows(); }, "10.0", "",
     "每期支付金額不足支付利息, 期間無法計算!"},
    {"tfrm103", make<Tfrm103>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm103>(f);
         typeIn(w.txtPFV, "100000");
         typeIn(w.txtInt, "0.01");
         typeIn(w.txtDuration, "12");
     },
     [](CalculatorFrame& f, bool spoilt) { typeIn(as<Tfrm103>(f).txtDuration, spoilt ? "0" : "12"); },
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm103>(f);
         // Payment and row count are joined so that one text shows both. 100000 at 0.01 over 12
         // periods needs 1000 / (1 − 1.01⁻¹²) ≈ 8884.88 with 12 rows; the refusal expects both
         // emptied, "/0".
         return w.txtPMT->text() + QLatin1Char('/') + QString::number(w.table.maxRows());
     },
     nullptr, "8884.88/12", "/0", "期間欄位須大於0!"},
    {"tfrm104", make<Tfrm104>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm104>(f);
         typeIn(w.txtPFV, "100000");
         typeIn(w.txtTDuration, "24");
         // Two rate segments, periods 1–12 at 0.01 and 13–24 at 0.02, each added with btnAddSp.
         // Spoiling the total to 30 leaves it at odds with the 24 periods the segments cover.
         for (const auto& [rate, first, last] : {std::tuple{"0.01", "1", "12"}, std::tuple{"0.02", "13", "24"}}) {
             typeIn(w.txtInt, rate);
             typeIn(w.txtDuration, first);
             typeIn(w.txtDuration1, last);
             w.btnAddSp->click();
         }
     },
     [](CalculatorFrame& f, bool spoilt) { typeIn(as<Tfrm104>(f).txtTDuration, spoilt ? "30" : "24"); },
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm104>(f);
         // The detail of the first segment is asked for after each computation.
         w.vaSpread2DblClick(1, 1);
         // "2/12" reads as two segment columns, with the first segment's detail holding its 12
         // periods; after the refusal both read 0.
         return QString::number(w.payments.maxCols()) + QLatin1Char('/') + QString::number(w.detail.maxRows());
     },
     nullptr, "2/12", "0/0", "期間輸入錯誤!"},
    {"tfrm105", make<Tfrm105>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm105>(f);
         // A payment of 100 forever at 0.05 is worth 100 / 0.05 = 2000.00, and a rate of 0 leaves
         // that division without a value.
         typeIn(w.txtPMT, "100");
         typeIn(w.txtInt, "0.05");
     },
     [](CalculatorFrame& f, bool spoilt) { typeIn(as<Tfrm105>(f).txtInt, spoilt ? "0" : "0.05"); },
     [](CalculatorFrame& f) { return as<Tfrm105>(f).txtPV->text(); },
     [](CalculatorFrame& f) { return as<Tfrm105>(f).table.maxRows(); }, "2000.00", "", "利率欄位不得為0!"},
    {"tfrm201", make<Tfrm201>,
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm201>(f);
         w.cases.setCell(1, 1, QStringLiteral("-1000"));
         w.cases.setCell(2, 1, QStringLiteral("600"));
         w.cases.setCell(3, 1, QStringLiteral("600"));
         w.cases.setCell(1, 2, QStringLiteral("100"));
     },
     [](CalculatorFrame& f, bool spoilt) {
         as<Tfrm201>(f).cases.setCell(1, 2, spoilt ? QStringLiteral("1/0") : QStringLiteral("100"));
     },
     [](CalculatorFrame& f) {
         auto& w = as<Tfrm201>(f);
         QStringList drawn;
         // Runs kCases + 1 series. A series counts as drawn if it has points or a legend entry,
         // and its number is given from 1, so the refused case expects no series at all.
         for (int i = 0; i <= Tfrm201::kCases; ++i)
             if (w.series[i]->count() > 0 || w.inLegend(i)) drawn << QString::number(i + 1);
         return drawn.join(QLatin1Char(' '));
     },
     nullptr, "1 2 6", "", "第2列第1期的分母不得為0!"},
};

// A refused computation, for whatever reason, clears what it would have filled,
// so that no earlier result reads as its own, and records no analysis row; the
// next computation that stands is shown and recorded again.
TEST_F(RefusalWindows, ARefusalLeavesNothingThatReadsAsAResult)
{
    for (const RefusalCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CalculatorFrame> w = c.make();
        w->resize(1280, 1024);
        w->show();
        c.fill(*w);
        // Cleared so that only boxes from the next click are counted.
        boxes.clear();
        w->btnOk->click();
        // An ASSERT inside the loop ends the whole test, so the cases after a failing one are not
        // run.
        ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(c.filled(*w), QString::fromUtf8(c.result));
        // Taken after the first good computation; cases without a table use 0 and skip the row
        // checks.
        const int rows = c.rows ? c.rows(*w) : 0;

        c.spoil(*w, true);
        w->btnOk->click();
        // Exactly one box is expected, and the grab below shows it alongside the window.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(c.filled(*w), QString::fromUtf8(c.refused));
        if (c.rows) {
            EXPECT_EQ(c.rows(*w), rows);
        }
        grabWithBox(w.get(), boxes.shown().front(), QStringLiteral("calc_refused_") + QString::fromLatin1(c.name));

        // Cleared again so that the restored computation is checked for a box of its own.
        boxes.clear();
        c.spoil(*w, false);
        w->btnOk->click();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(c.filled(*w), QString::fromUtf8(c.result));
        if (c.rows) {
            // Only the computation that stands after the refusal adds a row.
            EXPECT_EQ(c.rows(*w), rows + 1);
        }
    }
}

// "手動": after a refused computation "加入分析" records nothing, whatever the
// choice does meanwhile, until a computation stands again.
TEST_F(RefusalWindows, ManualRowsWaitForAComputationThatStands)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<InterestWindow>()> make;
    };
    // Both windows derive from InterestWindow, so the fields below are reached without a cast.
    const Case cases[] = {
        {"tfrm001", [] { return std::make_unique<Tfrm001>(); }},
        {"tfrm002", [] { return std::make_unique<Tfrm002>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const std::unique_ptr<InterestWindow> w = c.make();
        w->show();
        // Button 1 is "手動", button 0 is "自動", as the comments below use them.
        w->rdsList1->button(1)->click();
        // The same choice as in the tfrm001_empty case, so txtFV is the field filled.
        w->rds4->click();
        typeIn(w->txtPV, "1000");
        typeIn(w->txtInt, "0.05");
        typeIn(w->txtDuration, "14");
        w->btnOk->click();
        ASSERT_TRUE(boxes.texts().isEmpty());
        ASSERT_TRUE(w->btnAddSp->isEnabled());
        // One manual row comes from the computation that stands.
        w->btnAddSp->click();
        ASSERT_EQ(w->table.maxRows(), 1);

        typeIn(w->txtPV, "abc");
        w->btnOk->click();
        // Only error boxes are compared here.
        EXPECT_EQ(boxes.texts(messages::Kind::Error), QStringList{QStringLiteral("「abc」不是有效的數值!")});
        EXPECT_EQ(w->txtFV->text(), "");
        EXPECT_FALSE(w->btnAddSp->isEnabled());
        // Choosing "自動" and "手動" again does not let the refused fields in.
        w->rdsList1->button(0)->click();
        w->rdsList1->button(1)->click();
        EXPECT_FALSE(w->btnAddSp->isEnabled());
        // click() does nothing on a disabled QAbstractButton, so the row count must stay at 1.
        w->btnAddSp->click();
        EXPECT_EQ(w->table.maxRows(), 1);

        typeIn(w->txtPV, "1000");
        w->btnOk->click();
        EXPECT_TRUE(w->btnAddSp->isEnabled());
        w->btnAddSp->click();
        ASSERT_EQ(w->table.maxRows(), 2);
        // The last text of the new second row must match the future value just computed.
        EXPECT_EQ(rowTexts(w->table, 2, 4).last(), w->txtFV->text());
        EXPECT_FALSE(w->txtFV->text().isEmpty());
    }
}

}  // namespace
