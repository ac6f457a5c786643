#include "indicators/indicator_periods.h"
#include "indicators/period_bars.h"
#include "platform/text_grid.h"
#include "signals/category_scan.h"
#include "store/database.h"
#include "store/stock_table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kSpan = 20;
const QDate kLastDay(2024, 3, 29);

// A stock of every weekday from 2023 on up to kLastDay, its high stored from the
// first day on that `nullHighFrom` does not reach, nothing stored for it after.
void storeStock(Database& db, const QString& code, const QDate& nullHighFrom)
{
    stocktable::create(db, code);
    auto insert = db.prepare(
        QStringLiteral("insert into %1 values (?1, 10, ?2, ?3, 9, 1000, 1, 1)").arg(stocktable::quoted(code)));
    int n = 0;
    for (QDate d(2023, 1, 2); d <= kLastDay; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5) continue;
        const double close = 10 + (++n % 7) * 0.1;
        insert->bind(1, d.toString(Qt::ISODate));
        insert->bind(2, close);
        insert->bind(3, d >= nullHighFrom ? QVariant() : QVariant(close + 0.5));
        insert->run();
        insert->reset();
    }
}

}  // namespace

// A day stored without a high is no slot of a daily chart of the range: the scan
// counts the range's bars as the analysis window counts them for the same range,
// and a range whose days have no high gives no bar, so the scan leaves the stock
// there as the window's chart build does, its worksheet untouched.
TEST(CategoryScan, TheDailyBarCountLeavesOutDaysWithoutAHighAsTheWindowDoes)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create);
    storeStock(db, QStringLiteral("1101"), QDate(2099, 1, 1));
    // One day of the range without a high.
    storeStock(db, QStringLiteral("1102"), QDate(2099, 1, 1));
    db.exec(QStringLiteral("update \"1102\" set 最高價=null where 日期='2024-03-20'"));
    // Every day of the range without a high, the warm-up whole.
    storeStock(db, QStringLiteral("1103"), scanRangeStart(PeriodKind::Daily, kSpan, kLastDay));

    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    ScanChoice choice;
    choice.DaySpanStep = kSpan;
    const QDate rangeStart = scanRangeStart(PeriodKind::Daily, kSpan, kLastDay);
    const auto windowCount = [&](const QString& code) {
        return readBarsOfKind(db, PeriodKind::Daily, code, rangeStart.addDays(-360), rangeStart, kLastDay).ViewDays;
    };

    const struct {
        const char* code;
        int bars;
    } cases[] = {{"1101", 15}, {"1102", 14}, {"1103", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const StockScan scan = scanStock(work, QString::fromLatin1(c.code), choice);
        EXPECT_TRUE(scan.HasDays);
        EXPECT_EQ(windowCount(QString::fromLatin1(c.code)), c.bars);
        EXPECT_EQ(scan.ScanBarCount, c.bars);
    }

    // The stock without highs in its range leaves the worksheet of the stock before it.
    scanStock(work, QStringLiteral("1101"), choice);
    const int rows = table.lastRow();
    const StockScan none = scanStock(work, QStringLiteral("1103"), choice);
    EXPECT_TRUE(none.Points.empty());
    EXPECT_EQ(table.code().toStdString(), "1101");
    EXPECT_EQ(table.lastRow(), rows);
}
