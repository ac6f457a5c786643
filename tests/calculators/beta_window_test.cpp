#include "calculators/capm_page.h"
#include "calculators/tfrm301.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "platform/number_text.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/calculators/calculator_window_fixture.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_workdir.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

// Twenty trading days of the index from 2026/03/02. "1101" trades from the
// second day and not on 2026/03/11; "1102" never moves; "1103" is listed
// without a table.
const char* const kDates[] = {"2026/03/02", "2026/03/03", "2026/03/04", "2026/03/05", "2026/03/06",
                              "2026/03/09", "2026/03/10", "2026/03/11", "2026/03/12", "2026/03/13",
                              "2026/03/16", "2026/03/17", "2026/03/18", "2026/03/19", "2026/03/20",
                              "2026/03/23", "2026/03/24", "2026/03/25", "2026/03/26", "2026/03/27"};
const double kIndex[] = {100.00, 102.50, 101.20, 103.80, 104.10, 102.90, 105.60, 107.00, 106.30, 108.90,
                         107.40, 109.20, 110.50, 109.80, 111.30, 112.00, 110.60, 113.40, 114.10, 112.80};
const double kStock[] = {0,     51.60, 50.70, 52.90, 53.00, 52.10, 54.30, 0,     54.90, 57.20,
                         56.10, 57.40, 58.90, 58.00, 59.30, 60.10, 59.20, 61.50, 62.00, 61.10};

class BetaWindow : public ::testing::Test, public CalculatorWindowTest {
protected:
    BetaWindow()
    {
        fmFnDb = new TfmFnDb(QString::fromLatin1(kDatabaseFile));
        Database& db = fmFnDb->ADOConnection1;
        db.exec(QStringLiteral(
            "insert into 證券別 values('1101', '台泥', '3'); insert into 證券別 values('1102', '亞泥', '3');"
            "insert into 證券別 values('1103', '嘉泥', '3');"));
        stocktable::create(db, QStringLiteral("1101"));
        stocktable::create(db, QStringLiteral("1102"));
        for (int i = 0; i < 20; ++i) {
            insert(QStringLiteral("AllStk"), i, kIndex[i]);
            if (kStock[i] != 0) insert(QStringLiteral("1101"), i, kStock[i]);
            if (i >= 1) insert(QStringLiteral("1102"), i, 50);
        }
        w = new Tfrm301;
        w->resize(1280, 1024);
        w->show();
        w->activate();
    }
    ~BetaWindow() override
    {
        delete w;
        delete fmFnDb;
        fmFnDb = nullptr;
    }
    void insert(const QString& table, int day, double close)
    {
        auto st = fmFnDb->ADOConnection1.prepare(
            QStringLiteral("insert into %1 values(?1, 1, ?2, 1, 1, 1, 0, 0)").arg(stocktable::quoted(table)));
        st->bind(1, datetext::isoFromText(QString::fromLatin1(kDates[day])));
        st->bind(2, close);
        st->run();
    }
    // The user's choice of a list item.
    static void choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_NE(index, -1) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    static QStringList lines(const QPlainTextEdit* memo) { return memo->toPlainText().split(QLatin1Char('\n')); }
    static int pixelsNear(const QImage& image, QColor color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - color.red()) < 60 && std::abs(c.green() - color.green()) < 60 &&
                    std::abs(c.blue() - color.blue()) < 60)
                    ++n;
            }
        return n;
    }

    TestWorkdir dir;
    Tfrm301* w = nullptr;
};

// What an axis shows: its range and how it places its ticks.
QString axisState(const QValueAxis* axis)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(axis->min())
        .arg(axis->max())
        .arg(axis->tickType())
        .arg(axis->tickCount())
        .arg(axis->tickInterval());
}
QStringList axesState(QChart* chart)
{
    QStringList out;
    for (QAbstractAxis* axis : chart->axes()) out << axisState(qobject_cast<QValueAxis*>(axis));
    return out;
}

TEST_F(BetaWindow, DailyRegressionPairsTheClosesByDate)
{
    EXPECT_EQ(w->windowTitle(), "frm301");
    QStringList tabs;
    for (int i = 0; i < w->PageControl1->count(); ++i) tabs << w->PageControl1->tabText(i);
    EXPECT_EQ(tabs,
              (QStringList{"Beta風險值迴歸分析", "分析結果檢視", "Beta值分析試算過程", "R平方檢定", "資本定價理論"}));
    EXPECT_EQ(w->cmbIndexBgDate->currentText(), "2026/03/02");
    EXPECT_EQ(w->cmbIndexEndDate->currentText(), "2026/03/27");
    EXPECT_EQ(items(w->cmbStk), (QStringList{"1101", "1102", "1103"}));
    choose(w->cmbStk, QStringLiteral("1101"));
    EXPECT_EQ(w->cmbStkBgDate->currentText(), "2026/03/03");
    EXPECT_EQ(w->cmbStkEndDate->currentText(), "2026/03/27");
    EXPECT_EQ(w->cmbStkBgDate->count(), 18);

    w->btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);

    // The close grid: the index's days in the security's range, the security's
    // close on the same date, none on the day it did not trade.
    ASSERT_EQ(w->closes.maxRows(), 19);
    EXPECT_EQ(w->closes.cell(1, 0), "市場");
    EXPECT_EQ(w->closes.cell(2, 0), "1101");
    EXPECT_EQ(w->closes.cell(0, 1), "2026/03/03");
    EXPECT_EQ(rowTexts(w->closes, 1, 2), (QStringList{"102.50", "51.60"}));
    EXPECT_EQ(w->closes.cell(0, 7), "2026/03/11");
    EXPECT_EQ(rowTexts(w->closes, 7, 2), (QStringList{"107.00", ""}));
    EXPECT_EQ(rowTexts(w->closes, 19, 2), (QStringList{"112.80", "61.10"}));

    // The worksheet: no returns into or out of the missing day; the others keep
    // their own dates.
    ASSERT_EQ(w->worksheet.maxRows(), 19);
    EXPECT_EQ(w->worksheet.cell(8, 0), "(Rm-E(Rm))*(Rt-E(Rt))");
    EXPECT_EQ(rowTexts(w->worksheet, 1, 4), (QStringList{"102.50", "51.60", "", ""}));
    EXPECT_EQ(rowTexts(w->worksheet, 2, 4), (QStringList{"101.20", "50.70", "-0.01268", "-0.01744"}));
    EXPECT_EQ(rowTexts(w->worksheet, 7, 8), (QStringList{"107.00", "", "", "", "", "", "", ""}));
    EXPECT_EQ(w->worksheet.cell(3, 8), "");
    EXPECT_EQ(rowTexts(w->worksheet, 9, 4), (QStringList{"108.90", "57.20", "0.02446", "0.04189"}));

    // Expected figures computed apart from the program over the same closes.
    EXPECT_NEAR(w->Beta, 1.561339460862568, 1e-9);
    EXPECT_NEAR(w->Alpha, 0.0013012553250378485, 1e-9);
    EXPECT_NEAR(w->MarketMeanReturn, 0.0056982248145469585, 1e-12);
    EXPECT_EQ(w->lbR2->text(), "0.98181");
    EXPECT_EQ(w->lbTv->text(), "0.00887");
    EXPECT_EQ(w->lbV1->text(), "0.00016");
    EXPECT_EQ(w->lbV2->text(), "0.00871");
    EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("Rit=0.00130125532")));
    EXPECT_TRUE(w->Label1->text().contains(QStringLiteral("+1.56133946086")));
    const QStringList memo1 = lines(w->Memo1);
    ASSERT_EQ(memo1.size(), 4);
    EXPECT_EQ(memo1[0], "Beta=Sum[(Rm-E(Rm))*(Rt-E(Rt))]  /Sum[(Rm-E(Rm))^2]");
    EXPECT_TRUE(memo1[1].endsWith(QStringLiteral("=1.56134"))) << memo1[1].toStdString();
    EXPECT_EQ(memo1[2], "Alpha=E(Rt)-Beta*E(Rm)=0.00130");
    EXPECT_TRUE(memo1[3].startsWith(QStringLiteral("特性線(資本定價線): Rti=0.0013")));

    // One R-squared row per return, headed by its date.
    ASSERT_EQ(w->rSquared.maxRows(), 16);
    EXPECT_EQ(w->rSquared.cell(0, 1), "2026/03/04");
    EXPECT_EQ(w->rSquared.cell(0, 6), "2026/03/13");
    EXPECT_EQ(rowTexts(w->rSquared, 1, 2), (QStringList{"-0.01268", "-0.01744"}));
    EXPECT_EQ(w->rSquared.cell(8, 0), "D^2 - e^2");
    EXPECT_EQ(lines(w->Memo3), (QStringList{"市場平均酬率=0.00570", "標的平均酬率=0.01020", "總風險=0.00887",
                                            "非系統風險=0.00016", "系統風險=0.00871", "R平方=0.98181"}));
    EXPECT_EQ(w->TabSheet2->txtBeta->text(), "1.56");
    EXPECT_EQ(w->Series1->count(), 16);
    EXPECT_EQ(w->Series2->count(), 16);
    for (int i = 1; i < w->Series1->count(); ++i) EXPECT_LE(w->Series1->at(i - 1).x(), w->Series1->at(i).x());

    // The characteristic line and the returns are drawn: red and green on the chart.
    const QImage page = grab(w, QStringLiteral("beta_results"));
    EXPECT_TRUE(controlsInside(w));
    const QImage chart = w->chartView1->grab().toImage();
    EXPECT_GT(pixelsNear(chart, Qt::red), 150);
    EXPECT_GT(pixelsNear(chart, Qt::green), 100);
    EXPECT_FALSE(page.isNull());
    const std::pair<int, SpreadView*> grids[] = {{0, w->vaSpread2}, {2, w->vaSpread1}, {3, w->vaSpread3}};
    for (const auto& [page, grid] : grids) {
        w->PageControl1->setCurrentIndex(page);
        expectReadable(grid, QStringLiteral("page %1").arg(page));
        grab(w, QStringLiteral("beta_page%1").arg(page));
    }
}

TEST_F(BetaWindow, WeeklySamplesTakeTheIndexDatesAndReplaceEverything)
{
    choose(w->cmbStk, QStringLiteral("1101"));
    w->btnOk->click();
    ASSERT_EQ(w->rSquared.maxRows(), 16);
    // A range from a Monday: the security did not trade on 03/02, so its first
    // weekly close is missing and the first return is the next week's.
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/03/02"));
    w->rdsDataType->setItemIndex(1);
    w->btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->closes.maxRows(), 4);
    QStringList dates;
    for (int k = 1; k <= 4; ++k) dates << w->closes.cell(0, k);
    EXPECT_EQ(dates, (QStringList{"2026/03/02", "2026/03/09", "2026/03/16", "2026/03/23"}));
    EXPECT_EQ(rowTexts(w->closes, 1, 2), (QStringList{"100.00", ""}));
    EXPECT_EQ(rowTexts(w->closes, 2, 2), (QStringList{"102.90", "52.10"}));
    // Rows of the longer daily calculation are gone.
    EXPECT_EQ(w->worksheet.maxRows(), 4);
    EXPECT_EQ(w->rSquared.maxRows(), 2);
    EXPECT_EQ(w->Series2->count(), 2);
    EXPECT_EQ(w->rSquared.cell(0, 1), "2026/03/16");

    // From the security's own first day, a Tuesday: Tuesdays of the index.
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/03/03"));
    w->btnOk->click();
    ASSERT_EQ(w->closes.maxRows(), 4);
    EXPECT_EQ(w->closes.cell(0, 4), "2026/03/24");
    EXPECT_NEAR(w->Beta, 1.2078764008780343, 1e-9);
    EXPECT_EQ(w->lbR2->text(), "0.99998");
}

// Each refusal follows a fit that stood: none of its results, its Beta on the
// pricing page included, stands beside the refused calculation.
TEST_F(BetaWindow, UndefinedFitsAndBadChoicesGiveAMessage)
{
    struct Case {
        const char* code;
        const char* begin;
        int kind;
        const char* message;
    };
    const Case cases[] = {
        {"1102", "2026/03/03", 0, "個股報酬率在此期間沒有變動,無法計算R平方!"},
        {"1101", "2026/03/03", 2, "可配對的報酬率少於兩期,無法計算Beta值!"},
        {"1103", "2026/03/03", 0, "查無股票代號「1103」的資料!"},
        {"AllStk", "2026/03/03", 0, "查無股票代號「AllStk」的資料!"},
        {"1101", "2026/3/3'", 0, "起始日期「2026/3/3'」不是有效的日期!"},
    };
    for (const Case& c : cases) {
        w->PageControl1->setCurrentIndex(0);
        choose(w->cmbStk, QStringLiteral("1101"));
        w->rdsDataType->setItemIndex(0);
        boxes.clear();
        w->btnOk->click();
        ASSERT_TRUE(boxes.texts().isEmpty()) << c.code;
        ASSERT_FALSE(w->lbR2->text().isEmpty()) << c.code;
        ASSERT_EQ(w->TabSheet2->txtBeta->text(), "1.56") << c.code;
        w->PageControl1->setCurrentIndex(0);
        w->cmbStk->setEditText(QString::fromUtf8(c.code));
        w->cmbStkBgDate->setEditText(QString::fromUtf8(c.begin));
        w->rdsDataType->setItemIndex(c.kind);
        w->btnOk->click();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)}) << c.code;
        EXPECT_EQ(w->PageControl1->currentIndex(), 0) << c.code;
        EXPECT_TRUE(w->lbR2->text().isEmpty()) << c.code;
        EXPECT_TRUE(w->Label1->text().isEmpty()) << c.code;
        EXPECT_EQ(w->Series1->count(), 0) << c.code;
        EXPECT_EQ(w->worksheet.maxRows(), 0) << c.code;
        EXPECT_EQ(w->rSquared.maxRows(), 0) << c.code;
        EXPECT_TRUE(w->TabSheet2->txtBeta->text().isEmpty()) << c.code;
    }
    grabWithBox(w, boxes.shown().back(), QStringLiteral("calc_refused_beta"));
}

// Returns whose line runs past the largest number: the chart shows none of its
// points, nor the axes of the line drawn before, and says that it cannot be drawn.
TEST_F(BetaWindow, ACharacteristicLineNoAxisHoldsIsRefusedInWords)
{
    Database& db = fmFnDb->ADOConnection1;
    db.exec(QStringLiteral("insert into 證券別 values('1105', '巨泥', '3')"));
    stocktable::create(db, QStringLiteral("1105"));
    // From 0.01 to 1.7E306 in a day: a return of 1.7E308, further from the others
    // than the ticks of a finite axis reach.
    for (int i = 0; i < 20; ++i) insert(QStringLiteral("1105"), i, i == 9 ? 0.01 : i == 10 ? 1.7e306 : 50 + i);
    // A line drawn first, whose points and axes the refusal must not leave behind.
    choose(w->cmbStk, QStringLiteral("1101"));
    w->btnOk->click();
    ASSERT_GT(w->Series1->count(), 0);
    boxes.clear();
    w->PageControl1->setCurrentIndex(0);
    w->cmbStk->setEditText(QStringLiteral("1105"));
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/03/02"));
    w->cmbStkEndDate->setEditText(QStringLiteral("2026/03/27"));
    w->btnOk->click();
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.shown().front().text, "特性線的數值超出可計算的範圍, 無法繪出圖形!");
    EXPECT_EQ(boxes.shown().front().kind, messages::Kind::Warning);
    EXPECT_EQ(w->Series1->count(), 0);
    EXPECT_EQ(w->Series2->count(), 0);
    CapmPage fresh;
    EXPECT_EQ(axesState(w->Chart1), axesState(fresh.Chart2));
    grabWithBox(w, boxes.shown().front(), QStringLiteral("calc_refused_beta_line"));
}

// Each tick of the characteristic line's chart reads the round number it stands
// for: the zero of returns across it reads "0", not the residue of the sums that
// reach it.
TEST_F(BetaWindow, TheChartsTicksReadTheRoundNumbersTheyStandFor)
{
    Database& db = fmFnDb->ADOConnection1;
    db.exec(QStringLiteral("insert into 證券別 values('1107', '信泥', '3')"));
    stocktable::create(db, QStringLiteral("1107"));
    // Returns from -0.2 to 0.09 on a market moving by some 2 per cent a day.
    const double closes[] = {50.0,  40.0,  43.6, 45.78, 41.2,  42.02, 33.62, 36.65, 38.48, 34.63,
                             35.32, 28.26, 30.8, 32.34, 29.11, 29.69, 23.75, 25.89, 27.18, 24.46};
    for (int i = 0; i < 20; ++i) insert(QStringLiteral("1107"), i, closes[i]);
    w->cmbStk->setEditText(QStringLiteral("1107"));
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/03/02"));
    w->cmbStkEndDate->setEditText(QStringLiteral("2026/03/27"));
    w->btnOk->click();
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->PageControl1->currentIndex(), 1);
    EXPECT_EQ(axisLabels(w->chartView1, w->Chart1, Qt::Vertical),
              (QStringList{"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2"}));
    EXPECT_EQ(axisLabels(w->chartView1, w->Chart1, Qt::Horizontal),
              (QStringList{"-0.02", "-0.01", "0", "0.01", "0.02", "0.03"}));
    grab(w, QStringLiteral("beta_round_ticks"));
}

// Returns so large that the sums of their squares run past the largest number:
// every result that is a finite number is still given, each one that is not is
// said in words, and no half equation stands, whether the chart is drawn or not.
TEST_F(BetaWindow, ResultsBesideReturnsPastTheLargestSquareAreGivenOrNamed)
{
    Database& db = fmFnDb->ADOConnection1;
    const QString beyond = QStringLiteral("超出可計算的範圍, 無法計算!");
    struct Case {
        const char* code;
        double jump;           // the close after 0.01 on the tenth day
        const char* box;       // the chart's refusal, if any
        const char* equation;  // the start of the characteristic line, or its words
        double beta;
        double alpha;
        const char* alphaDigits;  // the first digits of Alpha as the worksheet's memo writes it
    };
    // Expected figures computed apart from the program, in exact fractions.
    const Case cases[] = {
        {"1105", 1.7e306, "特性線的數值超出可計算的範圍, 無法繪出圖形!", "Beta值超出可計算的範圍, 無法列出迴歸方程式!",
         std::numeric_limits<double>::infinity(), 1.432104667448237e307, "1432104667448"},
        {"1106", 1e305, nullptr, "Rit=8.4241451026366", -4.887311099430494e307, 8.424145102636686e305, "8424145102636"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        db.exec(QStringLiteral("insert into 證券別 values('%1', '巨泥', '3')").arg(code));
        stocktable::create(db, code);
        for (int i = 0; i < 20; ++i) insert(code, i, i == 9 ? 0.01 : i == 10 ? c.jump : 50 + i);
        boxes.clear();
        w->PageControl1->setCurrentIndex(0);
        w->cmbStk->setEditText(code);
        w->cmbStkBgDate->setEditText(QStringLiteral("2026/03/02"));
        w->cmbStkEndDate->setEditText(QStringLiteral("2026/03/27"));
        w->btnOk->click();
        EXPECT_EQ(boxes.texts(), c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList{});
        EXPECT_EQ(w->PageControl1->currentIndex(), 1);
        EXPECT_TRUE(w->Label1->text().startsWith(QString::fromUtf8(c.equation))) << w->Label1->text().toStdString();
        EXPECT_FALSE(w->Label1->text().contains(QStringLiteral("=+"))) << w->Label1->text().toStdString();
        if (std::isfinite(c.beta)) {
            EXPECT_NEAR(w->Beta / c.beta, 1, 1e-12);
            EXPECT_TRUE(w->Label1->text().contains(QStringLiteral("+-4.8873110994304")))
                << w->Label1->text().toStdString();
        } else {
            EXPECT_FALSE(std::isfinite(w->Beta));
        }
        EXPECT_NEAR(w->Alpha / c.alpha, 1, 1e-12);
        EXPECT_EQ(w->lbR2->text(), "0.10441");
        for (const QLabel* label : {w->lbTv, w->lbV1, w->lbV2}) EXPECT_EQ(label->text(), beyond);
        EXPECT_EQ(lines(w->Memo3).mid(2),
                  (QStringList{QStringLiteral("總風險=") + beyond, QStringLiteral("非系統風險=") + beyond,
                               QStringLiteral("系統風險=") + beyond, "R平方=0.10441"}));
        const QStringList memo1 = lines(w->Memo1);
        ASSERT_EQ(memo1.size(), 4);
        EXPECT_TRUE(memo1[2].startsWith(QStringLiteral("Alpha=E(Rt)-Beta*E(Rm)=") + QString::fromLatin1(c.alphaDigits)))
            << memo1[2].toStdString();
        EXPECT_EQ(memo1[3], QStringLiteral("特性線(資本定價線): ") +
                                (c.box ? QString::fromUtf8(c.equation)
                                       : w->Label1->text()
                                             .replace(QStringLiteral("Rit="), QStringLiteral("Rti="))
                                             .replace(QStringLiteral("Rmt"), QStringLiteral("Rmi"))));
        EXPECT_TRUE(controlsInside(w));
        // The chart lays its axes out anew once the events of the drawing are handled.
        QApplication::processEvents();
        grab(w, QStringLiteral("beta_results_beyond_%1").arg(code));
    }
}

// Returns of very different sizes side by side: each result the page gives is
// the one exact arithmetic over the returns the worksheet holds gives, to its
// shown digits, and only a result past the largest number is said in words. A
// return near 1E168 beside returns of a hundredth leaves the ordinary days'
// residuals standing; returns of 1E301 and more on both sides on an exact line
// leave no residual at all.
TEST_F(BetaWindow, ResultsOfReturnsFarApartInSizeAreRightToTheirDigits)
{
    Database& db = fmFnDb->ADOConnection1;
    const QString beyond = QStringLiteral("超出可計算的範圍, 無法計算!");
    struct Row {
        int k;  // the R-squared table's row
        const char* fitted;
        const char* residual;
        const char* squared;
    };
    struct Case {
        const char* code;
        std::vector<double> index;
        std::vector<double> stock;
        const char* sse;
        const char* equation;
        const char* beta;
        const char* pricingBeta;
        double marketMean, stockMean, alpha;
        std::vector<Row> rows;
    };
    // The expected figures were worked out apart from the program, in exact
    // fractions (Python's fractions module) over the returns as IEEE doubles,
    // each shown to five decimals with halves away from zero and read back:
    // means, sums of squares and products, Beta, Alpha, the residuals and their
    // squares, each exact, then rounded once. Over the closes' exact returns the
    // same figures read the same to the digits checked here, Alpha aside, whose
    // fifteenth digit then moves with the rounding of the returns.
    const Case cases[] = {
        {"1201",
         {100, 101, 99, 100, 9.9e170},
         {50, 51, 50.5, 50, 5.05e170},
         "0.00061",
         "Rit=-3.00069519726776E-6+1.02020202020202Rmt",
         "1.02020",
         "1.02",
         2.475e168,
         2.5250000000000004e168,
         -3.0006951972677625e-06,
         {{1, "0.01020", "0.00980", "0.00010"},
          {2, "-0.02020", "0.01040", "0.00011"},
          {3, "0.01030", "-0.02020", "0.00041"}}},
        {"1202",
         {0.01, 1e300, 0.01, 1e300, 0.01, 1e300},
         {5e299, 0.01, 5e299, 0.01, 5e299, 0.01},
         "0.00000",
         "Rit=5E301+-0.5Rmt",
         "-0.50000",
         "-0.50",
         6e301,
         2e301,
         5e301,
         {{1, nullptr, "0.00000", "0.00000"},
          {2, nullptr, "0.00000", "0.00000"},
          {3, nullptr, "0.00000", "0.00000"},
          {4, nullptr, "0.00000", "0.00000"},
          {5, nullptr, "0.00000", "0.00000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        db.exec(QStringLiteral("delete from AllStk; insert into 證券別 values('%1', '巨泥', '3')").arg(code));
        stocktable::create(db, code);
        for (int i = 0; i < static_cast<int>(c.index.size()); ++i) {
            insert(QStringLiteral("AllStk"), i, c.index[static_cast<std::size_t>(i)]);
            insert(code, i, c.stock[static_cast<std::size_t>(i)]);
        }
        boxes.clear();
        w->activate();
        w->PageControl1->setCurrentIndex(0);
        w->cmbStk->setEditText(code);
        w->cmbStkBgDate->setEditText(QString::fromLatin1(kDates[0]));
        w->cmbStkEndDate->setEditText(QString::fromLatin1(kDates[c.index.size() - 1]));
        w->btnOk->click();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(w->rSquared.maxRows(), static_cast<int>(c.index.size()) - 1);
        EXPECT_EQ(w->lbR2->text().toStdString(), "1.00000");
        EXPECT_EQ(w->lbTv->text(), beyond);
        EXPECT_EQ(w->lbV1->text().toStdString(), c.sse);
        EXPECT_EQ(w->lbV2->text(), beyond);
        EXPECT_EQ(w->Label1->text().toStdString(), c.equation);
        EXPECT_EQ(w->TabSheet2->txtBeta->text().toStdString(), c.pricingBeta);
        const QStringList memo3{QStringLiteral("市場平均酬率=") + numtext::formatFixed(c.marketMean, 5),
                                QStringLiteral("標的平均酬率=") + numtext::formatFixed(c.stockMean, 5),
                                QStringLiteral("總風險=") + beyond,
                                QStringLiteral("非系統風險=") + QString::fromLatin1(c.sse),
                                QStringLiteral("系統風險=") + beyond,
                                QStringLiteral("R平方=1.00000")};
        EXPECT_EQ(w->Memo3->toPlainText().toStdString(), memo3.join(QLatin1Char('\n')).toStdString());
        const QStringList memo1 = lines(w->Memo1);
        ASSERT_EQ(memo1.size(), 4);
        EXPECT_EQ(memo1[1].toStdString(), (QLatin1Char('=') + beyond + QLatin1Char('/') + beyond + QLatin1Char('=') +
                                           QString::fromLatin1(c.beta))
                                              .toStdString());
        EXPECT_EQ(memo1[2].toStdString(),
                  (QStringLiteral("Alpha=E(Rt)-Beta*E(Rm)=") + numtext::formatFixed(c.alpha, 5)).toStdString());
        // The fitted return, the residual and its square of each day, from the
        // R-squared table; the page's e^2 column sums to its unsystematic risk.
        for (const Row& r : c.rows) {
            if (r.fitted) {
                EXPECT_EQ(w->rSquared.cell(3, r.k).toStdString(), r.fitted) << r.k;
            }
            EXPECT_EQ(w->rSquared.cell(5, r.k).toStdString(), r.residual) << r.k;
            EXPECT_EQ(w->rSquared.cell(7, r.k).toStdString(), r.squared) << r.k;
        }
        EXPECT_TRUE(controlsInside(w));
        QApplication::processEvents();
        grab(w, QStringLiteral("beta_results_far_apart_%1").arg(code));
        for (const int page : {2, 3}) {
            w->PageControl1->setCurrentIndex(page);
            grab(w, QStringLiteral("beta_page%1_far_apart_%2").arg(page).arg(code));
        }
    }
}

TEST_F(BetaWindow, MissingIndexDaysNameTheTableAndHowItIsFilled)
{
    const QString source = QStringLiteral(
        "加權指數的日資料由「轉檔」→「轉加權指數」存入資料表AllStk:在其表格填入代號WEIGT的列後按「收盤價轉檔」。");
    // The index's table holds days, but none in the chosen range.
    EXPECT_TRUE(w->lbIndexNote->isHidden());
    choose(w->cmbStk, QStringLiteral("1101"));
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/04/01"));
    w->cmbStkEndDate->setEditText(QStringLiteral("2026/04/30"));
    w->btnOk->click();
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("加權指數資料表AllStk在2026/04/01至2026/04/30之間沒有資料,無法計算Beta值!\n") +
                          source});
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);

    // No day at all: the page says so as soon as the window is activated, and so does "計算".
    fmFnDb->ADOConnection1.exec(QStringLiteral("delete from AllStk"));
    w->activate();
    EXPECT_EQ(w->cmbIndexBgDate->count(), 0);
    ASSERT_TRUE(w->lbIndexNote->isVisible());
    const QString none = QStringLiteral("加權指數資料表AllStk沒有任何資料,無法計算Beta值!\n") + source;
    EXPECT_EQ(w->lbIndexNote->text(), none);
    EXPECT_TRUE(controlsInside(w));
    grab(w, QStringLiteral("beta_no_index_days"));
    boxes.clear();
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/03/03"));
    w->cmbStkEndDate->setEditText(QStringLiteral("2026/03/27"));
    w->btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList{none});
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);

    // Once the index has its days the note goes.
    insert(QStringLiteral("AllStk"), 0, kIndex[0]);
    w->activate();
    EXPECT_TRUE(w->lbIndexNote->isHidden());
}

// Days that reach the index's table while the window stands open (from another
// program, say) show on the first page as soon as it shows again, without the
// window being activated.
TEST_F(BetaWindow, TheFirstPageReadsTheIndexAgainAsItShows)
{
    fmFnDb->ADOConnection1.exec(QStringLiteral("delete from AllStk"));
    w->activate();
    ASSERT_TRUE(w->lbIndexNote->isVisible());
    insert(QStringLiteral("AllStk"), 0, kIndex[0]);
    insert(QStringLiteral("AllStk"), 1, kIndex[1]);
    w->PageControl1->setCurrentIndex(1);
    w->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(w->lbIndexNote->isHidden());
    EXPECT_EQ(w->cmbIndexBgDate->currentText(), "2026/03/02");
    EXPECT_EQ(w->cmbIndexEndDate->currentText(), "2026/03/03");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The page reads the index often; a failure to read it is said once, until a
// reading succeeds again.
TEST_F(BetaWindow, AFailureToReadTheIndexIsSaidOnceUntilAReadingSucceeds)
{
    Database& db = fmFnDb->ADOConnection1;
    db.exec(QStringLiteral("alter table AllStk rename to AllStkAway"));
    w->activate();
    w->PageControl1->setCurrentIndex(1);
    w->PageControl1->setCurrentIndex(0);
    w->activate();
    EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_EQ(w->cmbIndexBgDate->count(), 0);
    db.exec(QStringLiteral("alter table AllStkAway rename to AllStk"));
    w->activate();
    EXPECT_EQ(w->cmbIndexBgDate->currentText(), "2026/03/02");
    db.exec(QStringLiteral("alter table AllStk rename to AllStkAway"));
    w->activate();
    EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 2);
}

TEST_F(BetaWindow, ACalculationWithoutIndexClosesKeepsTheGridsCaptions)
{
    const auto captions = [this] {
        return QStringList{w->closes.cell(0, 1), w->closes.cell(0, 2), w->closes.cell(1, 0), w->closes.cell(2, 0)};
    };
    const QStringList built{"是否加入分析", "證券代號", "市場", "證券2"};
    ASSERT_EQ(captions(), built);
    choose(w->cmbStk, QStringLiteral("1101"));
    // A range without index days, then an index without any day.
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/04/01"));
    w->cmbStkEndDate->setEditText(QStringLiteral("2026/04/30"));
    w->btnOk->click();
    EXPECT_EQ(w->closes.maxRows(), 2);
    EXPECT_EQ(captions(), built);
    fmFnDb->ADOConnection1.exec(QStringLiteral("delete from AllStk"));
    w->activate();
    w->cmbStkBgDate->setEditText(QStringLiteral("2026/03/03"));
    w->btnOk->click();
    EXPECT_EQ(w->closes.maxRows(), 2);
    EXPECT_EQ(captions(), built);
    EXPECT_EQ(boxes.texts().size(), 2);
    // The view shows the captions as row headings.
    EXPECT_EQ(w->vaSpread2->model()->headerData(0, Qt::Vertical).toString(), "是否加入分析");
}

TEST_F(BetaWindow, ActivationRefillsTheListsAndKeepsTheCode)
{
    choose(w->cmbStk, QStringLiteral("1101"));
    w->cmbIndexBgDate->setCurrentIndex(3);
    w->cmbStk->setEditText(QStringLiteral("1102"));
    fmFnDb->ADOConnection1.exec(QStringLiteral("insert into 證券別 values('1104', '環泥', '3')"));
    w->activate();
    w->activate();
    EXPECT_EQ(items(w->cmbStk), (QStringList{"1101", "1102", "1103", "1104"}));
    EXPECT_EQ(w->cmbStk->currentText(), "1102");
    EXPECT_EQ(w->cmbIndexBgDate->currentText(), "2026/03/02");
    // The security's dates change only when a security is picked.
    EXPECT_EQ(w->cmbStkBgDate->currentText(), "2026/03/03");
    // "加入分析" and "清除" do nothing.
    w->btnAddSp->click();
    w->btnRPT->click();
    EXPECT_EQ(w->cmbStk->currentText(), "1102");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(BetaWindow, PricingPageDrawsTheMarketLineAndGivesTheVerdict)
{
    CapmPage* p = w->TabSheet2;
    w->PageControl1->setCurrentIndex(4);
    type(p->txtRf, QStringLiteral("0.05"));
    type(p->txtRm, QStringLiteral("0.10"));
    type(p->txtBeta, QStringLiteral("1.20"));
    type(p->txtER, QStringLiteral("0.12"));
    p->Button1->click();
    EXPECT_EQ(p->txtRt->text(), "0.110");
    EXPECT_EQ(p->Memo2->toPlainText(), "預期報酬率0.120大於必要報酬率0.110,依資本定價理論,應買進!");
    const QList<QPointF> line = p->FastLineSeries1->points();
    ASSERT_EQ(line.size(), 4);
    const QPointF expected[] = {{0, 0}, {0, 0.05}, {1.2, 0.11}, {2.4, 0.17}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line[i].x(), expected[i].x(), 1e-12) << i;
        EXPECT_NEAR(line[i].y(), expected[i].y(), 1e-12) << i;
    }
    EXPECT_EQ(p->Series3->points(), (QList<QPointF>{{0, 0.05}, {2.4, 0.05}}));
    EXPECT_EQ(p->Series4->points(), (QList<QPointF>{{1.2, 0.12}}));
    const QImage chart = p->chartView->grab().toImage();
    EXPECT_GT(pixelsNear(chart, Qt::red), 150);
    EXPECT_GT(pixelsNear(chart, Qt::green), 100);
    grab(w, QStringLiteral("beta_capm"));

    // Equal to the required return is not below it.
    type(p->txtER, QStringLiteral("0.11"));
    p->Button1->click();
    EXPECT_EQ(p->Memo2->toPlainText(), "預期報酬率0.110等於必要報酬率0.110,依資本定價理論,價格合理!");
    type(p->txtER, QStringLiteral("0.1"));
    p->Button1->click();
    EXPECT_EQ(p->Memo2->toPlainText(), "預期報酬率0.100小於必要報酬率0.110,依資本定價理論,應賣出!");

    // A bad expected return stops after the line: no verdict of an earlier one stands.
    type(p->txtER, QStringLiteral("abc"));
    p->Button1->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("「abc」不是有效的數值!")});
    EXPECT_EQ(p->Series4->count(), 0);
    EXPECT_EQ(p->FastLineSeries1->count(), 4);
    EXPECT_EQ(p->txtRt->text(), "0.110");
    EXPECT_TRUE(p->Memo2->toPlainText().isEmpty());

    // The regression's Beta reaches the page; a negative one draws left of the axis.
    type(p->txtRf, QStringLiteral("0.05"));
    type(p->txtBeta, QStringLiteral("-0.5"));
    type(p->txtER, QStringLiteral("0.01"));
    p->Button1->click();
    EXPECT_EQ(p->FastLineSeries1->points().front(), QPointF(-1, 0.0));
    EXPECT_EQ(p->txtRt->text(), "0.025");
}

// The values written beside the pricing chart's points read beside its markers:
// no label meets the expected return's triangle or another label, and none of the
// triangle's green shows inside a label, also where the expected return lies just
// above the required return or on it.
TEST_F(BetaWindow, PricingLabelsStandClearOfTheMarkers)
{
    CapmPage* p = w->TabSheet2;
    w->PageControl1->setCurrentIndex(4);
    struct Case {
        const char* rf;
        const char* rm;
        const char* beta;
        const char* er;
        QStringList labels;  // the line's points, then the expected return
    };
    const Case cases[] = {
        {"0.02", "0.08", "1.2", "0.1", {"0, 0", "0, 0.02", "1.2, 0.092", "2.4, 0.164", "0.1"}},
        {"0.05", "0.10", "1.20", "0.12", {"0, 0", "0, 0.05", "1.2, 0.11", "2.4, 0.17", "0.12"}},
        {"0.05", "0.10", "1.20", "0.11", {"0, 0", "0, 0.05", "1.2, 0.11", "2.4, 0.17", "0.11"}},
        {"0.05", "0.10", "-0.5", "0.03", {"-1, 0", "-0.5, 0.025", "0, 0", "0, 0.05", "0.03"}},
    };
    // The size the window opens at, and the whole screen.
    for (const QSize size : {Tfrm301::kBuiltSize, QSize(1280, 1024)})
        for (const Case& c : cases) {
            const std::string where = std::to_string(size.width()) + " " + c.er + " " + c.labels.value(2).toStdString();
            SCOPED_TRACE(where);
            w->resize(size);
            type(p->txtRf, QString::fromLatin1(c.rf));
            type(p->txtRm, QString::fromLatin1(c.rm));
            type(p->txtBeta, QString::fromLatin1(c.beta));
            type(p->txtER, QString::fromLatin1(c.er));
            p->Button1->click();
            QApplication::processEvents();
            const QImage chart = p->chartView->grab().toImage();
            if (&c == &cases[0]) grab(w, QStringLiteral("beta_capm_labels_%1").arg(size.width()));
            // The labels as the chart shows them, by their texts.
            std::map<QString, QRectF> labels;
            for (QGraphicsItem* item : p->chartView->scene()->items())
                if (const auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
                    if (c.labels.contains(text->text())) labels[text->text()] = text->sceneBoundingRect();
            ASSERT_EQ(labels.size(), static_cast<std::size_t>(c.labels.size()));
            ASSERT_EQ(p->Series4->count(), 1);
            const double half = p->Series4->markerSize() / 2;
            const QPointF at = p->Chart2->mapToScene(p->Chart2->mapToPosition(p->Series4->at(0), p->Series4));
            const QRectF triangle(at.x() - half, at.y() - half, 2 * half, 2 * half);
            for (auto i = labels.begin(); i != labels.end(); ++i) {
                EXPECT_FALSE(i->second.intersects(triangle)) << i->first.toStdString();
                for (auto k = std::next(i); k != labels.end(); ++k)
                    EXPECT_FALSE(i->second.intersects(k->second))
                        << i->first.toStdString() << " " << k->first.toStdString();
                // No pixel of the triangle's fill inside the label.
                const QRect cell = p->chartView->mapFromScene(i->second).boundingRect() & chart.rect();
                int green = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        green += chart.pixelColor(x, y) == QColor(Qt::green);
                EXPECT_EQ(green, 0) << i->first.toStdString();
            }
        }
}

// The texts a chart view shows (titles and the axes' tick labels), laid out as drawn.
QStringList shownTexts(QChartView* view)
{
    QApplication::processEvents();
    view->grab();
    QStringList texts;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (const auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
        else if (const auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            texts << simple->text();
    }
    return texts;
}

// Every message Qt logs while it lives, kept instead of printed.
class QtMessages {
public:
    QtMessages() : previous_(qInstallMessageHandler(&QtMessages::keep)) { sink_ = &texts; }
    ~QtMessages()
    {
        qInstallMessageHandler(previous_);
        sink_ = nullptr;
    }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;
    QStringList texts;

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (sink_) sink_->append(text);
    }
    static inline QStringList* sink_ = nullptr;
    QtMessageHandler previous_;
};

// No point and no axis of an earlier drawing remain on the pricing page.
void expectNothingDrawn(CapmPage* p, const QStringList& unusedAxes, const char* trace)
{
    EXPECT_EQ(p->FastLineSeries1->count(), 0) << trace;
    EXPECT_EQ(p->Series3->count(), 0) << trace;
    EXPECT_EQ(p->Series4->count(), 0) << trace;
    EXPECT_EQ(axesState(p->Chart2), unusedAxes) << trace;
}

// Inputs that give no required return: nothing of the computation before stands,
// neither the return, the verdict, a point nor an axis.
TEST_F(BetaWindow, PricingPageRefusesARequiredReturnThatOverflows)
{
    CapmPage* p = w->TabSheet2;
    w->PageControl1->setCurrentIndex(4);
    // The axes of a page that has drawn nothing.
    CapmPage fresh;
    fresh.resize(1000, 700);
    fresh.show();
    QApplication::processEvents();
    const QStringList unused = axesState(fresh.Chart2);
    struct Case {
        const char* rf;
        const char* rm;
        const char* beta;
        const char* message;
    };
    const char* const required = "必要報酬率的計算結果超出可計算的範圍!";
    const Case cases[] = {
        // 1e308 − 3 × 1e308, and a market premium past the largest number.
        {"1e308", "0.10", "3", required},
        {"1e308", "-1e308", "1", required},
        // An input that gives no number.
        {"", "0.10", "1", "無風險利率欄位不得為空白!"},
        {"0.05", "0.10", "abc", "「abc」不是有效的數值!"},
    };
    for (const Case& c : cases) {
        // A drawing first, whose axes the refusal must not leave behind.
        type(p->txtRf, QStringLiteral("0.05"));
        type(p->txtRm, QStringLiteral("0.10"));
        type(p->txtBeta, QStringLiteral("1.20"));
        type(p->txtER, QStringLiteral("0.12"));
        p->Button1->click();
        ASSERT_EQ(p->txtRt->text(), "0.110");
        ASSERT_NE(axesState(p->Chart2), unused);
        boxes.clear();
        type(p->txtRf, QString::fromLatin1(c.rf));
        type(p->txtRm, QString::fromLatin1(c.rm));
        type(p->txtBeta, QString::fromLatin1(c.beta));
        p->Button1->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.message;
        EXPECT_EQ(boxes.shown().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown().front().kind, messages::Kind::Warning) << c.message;
        EXPECT_TRUE(p->txtRt->text().isEmpty()) << c.message;
        EXPECT_TRUE(p->Memo2->toPlainText().isEmpty()) << c.message;
        expectNothingDrawn(p, unused, c.message);
    }
    type(p->txtRf, QStringLiteral("1e308"));
    type(p->txtRm, QStringLiteral("0.10"));
    type(p->txtBeta, QStringLiteral("3"));
    boxes.clear();
    p->Button1->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    grabWithBox(w, boxes.shown().front(), QStringLiteral("beta_capm_refusal"));
}

// A required return that is a finite number is shown with its verdict, even where
// the chart cannot hold the line out to twice the Beta, or the expected return
// beside it, or cannot part points that lie apart by less than its scale divides:
// the chart is then left empty and a warning says that it cannot be drawn. The
// computation answers, and the chart logs nothing.
TEST_F(BetaWindow, PricingPageKeepsAFiniteRequiredReturnWhenOnlyTheChartFails)
{
    CapmPage* p = w->TabSheet2;
    w->PageControl1->setCurrentIndex(4);
    CapmPage fresh;
    fresh.resize(1000, 700);
    fresh.show();
    QApplication::processEvents();
    const QStringList unused = axesState(fresh.Chart2);
    struct Case {
        const char* rf;
        const char* rm;
        const char* beta;
        const char* er;
        const char* rt;
        const char* verdict;
        const char* message;
    };
    const char* const line = "證券市場線的數值超出可計算的範圍, 無法繪出圖形!";
    const char* const apart = "預期報酬率與證券市場線的差距超出可計算的範圍, 無法繪出圖形!";
    const char* const narrow = "證券市場線各點的差距小於圖形可分辨的範圍, 無法繪出圖形!";
    const char* const near = "預期報酬率與證券市場線的差距小於圖形可分辨的範圍, 無法繪出圖形!";
    const char* const buy = "預期報酬率10.000大於必要報酬率2.000,依資本定價理論,應買進!";
    const Case cases[] = {
        // A Beta so near 0 that the line's points lie apart by less than any tick.
        {"2", "8", "4.9e-324", "10", "2.000", buy, narrow},
        {"2", "8", "1e-323", "10", "2.000", buy, narrow},
        {"2", "8", "-1e-323", "10", "2.000", buy, narrow},
        // The line on one value, the expected return just apart from it.
        {"0", "0", "1", "1e-320", "0.000", "預期報酬率0.000大於必要報酬率0.000,依資本定價理論,應買進!", near},
        // Only the line's far end at twice the Beta overflows.
        {"0", "-1.7e308", "1", "0.12", "-1.7E308", "預期報酬率0.120大於必要報酬率-1.7E308,依資本定價理論,應買進!",
         line},
        {"1e308", "0.10", "1.5", "0.12", "-5E307", "預期報酬率0.120大於必要報酬率-5E307,依資本定價理論,應買進!", line},
        // Twice the Beta is past the largest number.
        {"0.05", "0.10", "1e308", "0.12", "5E306", "預期報酬率0.120小於必要報酬率5E306,依資本定價理論,應賣出!", line},
        // The line fits, the expected return lies too far below it to share an axis.
        {"1e308", "0.10", "0.5", "-1e308", "5E307", "預期報酬率-1E308小於必要報酬率5E307,依資本定價理論,應賣出!",
         apart},
        {"1e308", "10", "0", "-1e308", "1E308", "預期報酬率-1E308小於必要報酬率1E308,依資本定價理論,應賣出!", apart},
        // Within a finite span of the line, yet steps of 5E307 from zero reach an
        // infinity before they pass the expected return: the chart would walk them
        // for ever.
        {"2", "8", "1.2", "-1.5e308", "9.200", "預期報酬率-1.5E308小於必要報酬率9.200,依資本定價理論,應賣出!", apart},
        {"2", "8", "1.2", "-1.7976931348623157e308", "9.200",
         "預期報酬率-1.79769313486231E308小於必要報酬率9.200,依資本定價理論,應賣出!", apart},
        {"2", "8", "1.2", "1.5e308", "9.200", "預期報酬率1.5E308大於必要報酬率9.200,依資本定價理論,應買進!", apart},
    };
    for (const Case& c : cases) {
        type(p->txtRf, QStringLiteral("0.05"));
        type(p->txtRm, QStringLiteral("0.10"));
        type(p->txtBeta, QStringLiteral("1.20"));
        type(p->txtER, QStringLiteral("0.12"));
        p->Button1->click();
        ASSERT_NE(axesState(p->Chart2), unused);
        boxes.clear();
        type(p->txtRf, QString::fromLatin1(c.rf));
        type(p->txtRm, QString::fromLatin1(c.rm));
        type(p->txtBeta, QString::fromLatin1(c.beta));
        type(p->txtER, QString::fromLatin1(c.er));
        QApplication::processEvents();
        QtMessages logged;
        p->Button1->click();
        QApplication::processEvents();
        EXPECT_TRUE(logged.texts.isEmpty())
            << c.beta << ' ' << c.er << ' ' << logged.texts.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.beta << ' ' << c.er;
        EXPECT_EQ(boxes.shown().front().text, QString::fromUtf8(c.message)) << c.beta << ' ' << c.er;
        EXPECT_EQ(boxes.shown().front().kind, messages::Kind::Warning) << c.beta << ' ' << c.er;
        EXPECT_EQ(p->txtRt->text(), QString::fromLatin1(c.rt)) << c.beta << ' ' << c.er;
        EXPECT_EQ(p->Memo2->toPlainText(), QString::fromUtf8(c.verdict)) << c.beta << ' ' << c.er;
        expectNothingDrawn(p, unused, c.er);
    }
    // The examples of a line that cannot be drawn, as the user sees them.
    for (const char* beta : {"1", "1e-323"}) {
        type(p->txtRf, QStringLiteral("2"));
        type(p->txtRm, QString::fromLatin1(beta[1] ? "8" : "-1.7e308"));
        type(p->txtBeta, QString::fromLatin1(beta));
        type(p->txtER, QStringLiteral("10"));
        boxes.clear();
        p->Button1->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        grabWithBox(w, boxes.shown().front(), QStringLiteral("calc_refused_capm%1").arg(beta[1] ? "_narrow" : ""));
    }
}

// Large but finite: computed and drawn, on axes the chart takes without a word,
// the returns longer than fifteen digits in their exponent form.
TEST_F(BetaWindow, PricingPageDrawsHugeReturns)
{
    CapmPage* p = w->TabSheet2;
    w->PageControl1->setCurrentIndex(4);
    struct Case {
        const char* rf;
        const char* rm;
        const char* beta;
        const char* er;
        const char* rt;
        const char* verdict;
    };
    const Case cases[] = {
        {"1e308", "0.10", "0.5", "0.12", "5E307", "預期報酬率0.120小於必要報酬率5E307,依資本定價理論,應賣出!"},
        {"1e308", "10", "0.5", "0.12", "5E307", "預期報酬率0.120小於必要報酬率5E307,依資本定價理論,應賣出!"},
        {"1e308", "10", "0", "1e307", "1E308", "預期報酬率1E307小於必要報酬率1E308,依資本定價理論,應賣出!"},
        {"0.05", "1e300", "2", "3e300", "2E300", "預期報酬率3E300大於必要報酬率2E300,依資本定價理論,應買進!"},
        // Tiny, yet apart by more than the smallest number of full precision.
        {"2", "8", "1e-300", "10", "2.000", "預期報酬率10.000大於必要報酬率2.000,依資本定價理論,應買進!"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        type(p->txtRf, QString::fromLatin1(c.rf));
        type(p->txtRm, QString::fromLatin1(c.rm));
        type(p->txtBeta, QString::fromLatin1(c.beta));
        type(p->txtER, QString::fromLatin1(c.er));
        // What the window still has to lay out from before settles first: the
        // capture holds what the computation and its drawing log.
        QApplication::processEvents();
        QtMessages logged;
        p->Button1->click();
        const QStringList ticks = shownTexts(p->chartView);
        EXPECT_TRUE(logged.texts.isEmpty()) << c.rm << ' ' << logged.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(p->txtRt->text(), QString::fromLatin1(c.rt));
        EXPECT_EQ(p->Memo2->toPlainText(), QString::fromUtf8(c.verdict));
        EXPECT_EQ(p->FastLineSeries1->count(), 4);
        for (const QPointF& point : p->FastLineSeries1->points()) EXPECT_TRUE(std::isfinite(point.y()));
        // The axes hold every point within ranges the chart can draw.
        for (QAbstractAxis* axis : p->Chart2->axes()) {
            const auto* values = qobject_cast<QValueAxis*>(axis);
            ASSERT_NE(values, nullptr);
            EXPECT_TRUE(std::isfinite(values->min()) && std::isfinite(values->max()))
                << values->min() << ' ' << values->max();
            EXPECT_LT(values->min(), values->max());
        }
        const auto* vertical = qobject_cast<QValueAxis*>(p->Chart2->axes(Qt::Vertical).front());
        for (const QXYSeries* s : std::initializer_list<const QXYSeries*>{p->FastLineSeries1, p->Series3, p->Series4})
            for (const QPointF& point : s->points()) {
                EXPECT_LE(vertical->min(), point.y()) << c.rm;
                EXPECT_GE(vertical->max(), point.y()) << c.rm;
            }
        // Every tick the axes show reads as a number.
        int numbers = 0;
        for (const QString& t : ticks) {
            EXPECT_FALSE(t.contains(QStringLiteral("inf"), Qt::CaseInsensitive) ||
                         t.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                << t.toStdString();
            bool number = false;
            t.toDouble(&number);
            numbers += number;
        }
        EXPECT_GE(numbers, 6) << ticks.join(QLatin1Char('|')).toStdString();
    }
    type(p->txtRf, QStringLiteral("1e308"));
    type(p->txtRm, QStringLiteral("10"));
    type(p->txtBeta, QStringLiteral("0.5"));
    type(p->txtER, QStringLiteral("0.12"));
    p->Button1->click();
    QApplication::processEvents();
    grab(w, QStringLiteral("beta_capm_huge"));
}

TEST_F(BetaWindow, LeavingClosesTheWindow)
{
    bool closed = false;
    QObject::connect(w, &Form::closed, [&closed] { closed = true; });
    w->TabSheet2->Button2->click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
