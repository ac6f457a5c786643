// Loading and computing many securities through the cores alone, as a scan does:
// no window, no canvas, and a security that cannot be read reported, not thrown.
#include "indicators/indicator_compute.h"
#include "indicators/period_bars.h"
#include "indicators/quote_columns.h"
#include "indicators/stock_worksheet.h"
#include "platform/date_text.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/support/test_workdir.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr int kStocks = 50;
const QString kMissing = QStringLiteral("3025");

QString codeOf(int i) { return QString::number(3001 + i); }

// Fifty securities of 120 trading days each, every one its own price level;
// "3025" is listed in no table at all.
class FiftyStocks : public ::testing::Test {
protected:
    FiftyStocks() : db(dir.file(QString::fromLatin1(kDatabaseFile)))
    {
        Database& d = db.ADOConnection1;
        Transaction t(d);
        for (int i = 0; i < kStocks; ++i) {
            const QString code = codeOf(i);
            if (code == kMissing) continue;
            stocktable::ensure(d, code);
            auto insert = d.prepare(
                QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)));
            QDate day(2024, 1, 2);
            for (int k = 0; k < 120; ++k, day = day.addDays(1)) {
                while (day.dayOfWeek() > 5) day = day.addDays(1);
                const double close = 10 + i + (k % 7) * 0.5;
                const QVariantList row{datetext::toIso(day), close - 0.25, close, close + 1, close - 1, 1000 + k,
                                       day.weekNumber(),     day.month()};
                insert->reset();
                for (int c = 0; c < row.size(); ++c) insert->bind(c + 1, row[c]);
                insert->run();
            }
        }
        t.commit();
    }

    TestWorkdir dir;
    TfmFnDb db;
};

TEST_F(FiftyStocks, ALoopLoadsAndComputesEveryStockAndReportsTheOneWithoutATable)
{
    // The shared state a window's drawing would change, with marks to find again.
    Tfmstk998 shared;
    shared.PaneScale.PaneMax = 123;
    shared.PaneScale.BarStep = 7;
    shared.ChartColors.PaneBack = 0x123456;
    Tfmstk998* const previous = fmstk998;
    fmstk998 = &shared;

    QuoteTable table;
    const QuoteTable::Owner scan = QuoteTable::newQuoteOwner();
    const IndicatorPeriods periods;
    QStringList failed;
    int completed = 0;
    for (int i = 0; i < kStocks; ++i) {
        const QString code = codeOf(i);
        const QString error = LoadWorksheet(db.ADOConnection1, table, scan, code, QStringLiteral("D"),
                                            QDate(2024, 1, 1), QDate(2024, 12, 31), kEveryIndicator, periods);
        if (!error.isEmpty()) {
            failed << code;
            EXPECT_EQ(table.lastRow(), 0) << "no rows of the stock before it are left";
            continue;
        }
        ++completed;
        EXPECT_EQ(table.owner(), scan);
        ASSERT_EQ(table.lastRow(), 120) << code.toStdString();
        // The stock's own closes, and the computations carried to its last row.
        EXPECT_EQ(table.cell(quotecol::Close, 120), QString::number(10 + i + (119 % 7) * 0.5, 'f', 2));
        for (int column :
             {quotecol::MA1, quotecol::K, quotecol::RSI1, quotecol::Bias, quotecol::Williams, quotecol::MTM,
              quotecol::SAR, quotecol::DIF, quotecol::MACD, quotecol::OBV, quotecol::VolumeMA3})
            EXPECT_FALSE(table.cell(column, 120).isEmpty()) << code.toStdString() << " column " << column;
    }
    fmstk998 = previous;

    EXPECT_EQ(failed, QStringList{kMissing});
    EXPECT_EQ(completed, kStocks - 1);
    EXPECT_EQ(shared.PaneScale.PaneMax, 123);
    EXPECT_EQ(shared.PaneScale.BarStep, 7);
    EXPECT_EQ(shared.ChartColors.PaneBack, 0x123456u);
}

TEST_F(FiftyStocks, WeeksAndMonthsMergeAsTheChartsDo)
{
    // 120 trading days from 2024/01/02 end on 2024/06/17: six months, the last open.
    const BarLoad months = ReadBarsOfKind(db.ADOConnection1, QStringLiteral("M"), codeOf(0), QDate(2024, 1, 1),
                                          QDate(2024, 3, 1), QDate(2024, 12, 31));
    ASSERT_TRUE(months.Error.isEmpty());
    ASSERT_EQ(months.Bars.size(), 6u);
    EXPECT_EQ(months.Bars[0].Bar.Date, QStringLiteral("2024/01/31"));
    EXPECT_DOUBLE_EQ(months.Bars[0].Bar.Open, 9.75);  // the first day's open
    EXPECT_EQ(months.Bars[0].LabelDate, QStringLiteral("2024/02/01"));
    EXPECT_FALSE(months.Bars[0].Visible);  // February starts before the view's 2024/03/01
    EXPECT_TRUE(months.Bars[1].Visible);   // March starts on it
    EXPECT_TRUE(months.Bars[5].Visible);
    EXPECT_TRUE(months.Bars[5].LabelDate.isEmpty());

    const BarLoad missing = ReadBarsOfKind(db.ADOConnection1, QStringLiteral("W"), kMissing, QDate(2024, 1, 1),
                                           QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_FALSE(missing.Error.isEmpty());
    EXPECT_TRUE(missing.Bars.empty());
}

}  // namespace
