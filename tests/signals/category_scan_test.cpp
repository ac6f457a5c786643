#include "indicators/indicator_periods.h"
#include "indicators/period_bars.h"
#include "indicators/quote_columns.h"
#include "platform/date_text.h"
#include "platform/text_grid.h"
#include "signals/category_scan.h"
#include "signals/signal_table.h"
#include "store/database.h"
#include "store/stock_days.h"
#include "store/stock_table.h"

#include <sqlite3.h>

#include <QFile>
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
    // The last date stored again after its last usable row, that copy's open 0: a
    // slot of the window's chart all the same.
    storeStock(db, QStringLiteral("1104"), QDate(2099, 1, 1));
    db.exec(QStringLiteral("insert into \"1104\" values ('2024-03-29', 0, 10, 10.5, 9, 1000, 1, 1)"));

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
    } cases[] = {{"1101", 15}, {"1102", 14}, {"1103", 0}, {"1104", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const StockScan scan = scanStock(work, QString::fromLatin1(c.code), choice);
        EXPECT_TRUE(scan.HasDays);
        EXPECT_EQ(windowCount(QString::fromLatin1(c.code)), c.bars);
        EXPECT_EQ(scan.ScanBarCount, c.bars);
    }

    // The stock without highs in its range leaves the worksheet of the stock before it.
    EXPECT_TRUE(scanStock(work, QStringLiteral("1101"), choice).HasDays);
    const int rows = table.lastRow();
    const StockScan none = scanStock(work, QStringLiteral("1103"), choice);
    EXPECT_TRUE(none.Points.empty());
    EXPECT_EQ(table.code().toStdString(), "1101");
    EXPECT_EQ(table.lastRow(), rows);
}

namespace {

// A stock back from a long suspension: every weekday of 2024 up to 2025-06-30, then
// again from 2026-01-05 to 2026-01-07, its close rising a little every day, so that
// the indicators stand in their upper zones. The week and month columns hold the
// week's number in its year and the month.
void storeReturningStock(Database& db, const QString& code, const QDate& from = QDate(2024, 1, 1))
{
    stocktable::create(db, code);
    auto insert = db.prepare(
        QStringLiteral("insert into %1 values (?1, ?2, ?3, ?4, ?5, 1000, ?6, ?7)").arg(stocktable::quoted(code)));
    double close = 10;
    const auto store = [&](const QDate& first, const QDate& last) {
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5) continue;
            const double open = close;
            close += 0.05;
            const QVariantList row{d.toString(Qt::ISODate), open,     close, close + 0.1, open - 0.1,
                                   d.weekNumber(),          d.month()};
            for (int i = 0; i < row.size(); ++i) insert->bind(i + 1, row[i]);
            insert->run();
        }
    };
    store(from, QDate(2025, 6, 30));
    store(QDate(2026, 1, 5), QDate(2026, 1, 7));
}

}  // namespace

// A weekly scan counts the bars of its range as the window's chart of the range
// does, the changes of week and two more, so a stock whose range holds the days of
// one week only is examined: its last finished week before the range, whose next
// week starts inside it, and the week still open.
TEST(CategoryScan, AWeeklyRangeWithinOneWeekIsExaminedAsTheWindowCountsIt)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create);
    storeReturningStock(db, QStringLiteral("2330"));

    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    ScanChoice choice;
    choice.Kind = PeriodKind::Weekly;
    choice.WithPatterns = false;
    const QDate last(2026, 1, 7);
    const QDate start = scanRangeStart(PeriodKind::Weekly, choice.DaySpanStep, last);
    const BarLoad window = readBarsOfKind(db, PeriodKind::Weekly, QStringLiteral("2330"),
                                          start.addDays(-warmUpDays(PeriodKind::Weekly)), start, last);

    const StockScan scan = scanStock(work, QStringLiteral("2330"), choice);
    EXPECT_EQ(scan.ScanBarCount, window.ViewPeriodChanges + 2);
    std::vector<QString> pointDates;
    for (const BSPoint& p : scan.Points)
        if (pointDates.empty() || pointDates.back() != p.Date) pointDates.push_back(p.Date);
    EXPECT_EQ(pointDates, (std::vector<QString>{QStringLiteral("2025/06/30"), QStringLiteral("2026/01/07")}));
}

// The worksheet a scan fills holds, warm-up rows included, the dates of the
// window's load of the same range, and the scan's bars of the range carry them, by
// day, week and month.
TEST(CategoryScan, TheWorksheetAndTheRangeHoldTheWindowsDates)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create);
    storeReturningStock(db, QStringLiteral("2330"));

    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    const QDate last(2026, 1, 7);
    for (const PeriodKind kind : {PeriodKind::Daily, PeriodKind::Weekly, PeriodKind::Monthly}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ScanChoice choice;
        choice.Kind = kind;
        choice.DaySpanStep = kSpan;
        const QDate start = scanRangeStart(kind, kSpan, last);
        const BarLoad window =
            readBarsOfKind(db, kind, QStringLiteral("2330"), start.addDays(-warmUpDays(kind)), start, last);
        std::vector<LoadedBar> bars;
        ASSERT_GT(fillScanWorksheet(work, QStringLiteral("2330"), choice, bars).ScanBarCount, 0);

        std::vector<QString> sheet, range, windowSheet, windowRange;
        for (int row = 1; row <= table.lastRow(); ++row) sheet.push_back(table.grid().cell(quotecol::Date, row));
        for (const LoadedBar& b : bars)
            if (b.Visible) range.push_back(b.Bar.Date);
        for (const LoadedBar& b : window.Bars) {
            windowSheet.push_back(b.Bar.Date);
            if (b.Visible) windowRange.push_back(b.Bar.Date);
        }
        // Warm-up rows too (a monthly range reaches back over the whole stock).
        if (kind != PeriodKind::Monthly) {
            EXPECT_GT(windowSheet.size(), windowRange.size());
        }
        EXPECT_EQ(sheet, windowSheet);
        EXPECT_EQ(range, windowRange);
    }
}

// A stock table kept from before a period column was added, without 月別 or
// without 週別: a scan reads the period column its kind needs alone, so a daily
// scan, and a scan by the period whose column the table holds, read it as they
// read a whole table (the chart reads it so too); a scan by the missing period
// stops at it with the words for a missing column.
TEST(CategoryScan, AScanReadsThePeriodColumnItsKindNeedsAlone)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create);
    storeReturningStock(db, QStringLiteral("2330"));
    for (const auto& [code, column] : {std::pair{"2331", "週別"}, std::pair{"2332", "月別"}})
        db.exec(QStringLiteral("create table \"%1\" as select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量, %2 from "
                               "\"2330\"; create index \"%1_date\" on \"%1\"(日期)")
                    .arg(QLatin1String(code), QString::fromUtf8(column)));

    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    const auto pointsOf = [](const StockScan& scan) {
        std::vector<std::string> points;
        for (const BSPoint& p : scan.Points)
            points.push_back((p.Date + QLatin1Char(' ') + p.Text).toStdString() + (p.Kind == BSKind::Buy ? "B" : "S"));
        return points;
    };
    const struct {
        const char* code;
        PeriodKind kind;
        bool read;
    } cases[] = {{"2331", PeriodKind::Daily, true},    {"2331", PeriodKind::Weekly, true},
                 {"2331", PeriodKind::Monthly, false}, {"2332", PeriodKind::Daily, true},
                 {"2332", PeriodKind::Weekly, false},  {"2332", PeriodKind::Monthly, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(static_cast<int>(c.kind)));
        ScanChoice choice;
        choice.Kind = c.kind;
        choice.DaySpanStep = 600;
        choice.WithPatterns = false;
        const StockScan whole = scanStock(work, QStringLiteral("2330"), choice);
        ASSERT_TRUE(whole.Error.isEmpty());
        ASSERT_FALSE(whole.Points.empty());
        const StockScan scan = scanStock(work, QString::fromLatin1(c.code), choice);
        if (c.read) {
            EXPECT_TRUE(scan.Error.isEmpty()) << scan.Error.toStdString();
            EXPECT_EQ(scan.ScanBarCount, whole.ScanBarCount);
            EXPECT_EQ(pointsOf(scan), pointsOf(whole));
        } else {
            EXPECT_EQ(scan.Error, QStringLiteral("資料庫的資料表或欄位與這項作業不符,這次的作業沒有完成。"));
        }
    }
}

// After a scan the worksheet holds the last stock with bars as an analysis of it
// leaves it: every cell, the bar cells included, as that stock's worksheet filled
// alone; and the signal grid holds that stock's signals.
TEST(CategoryScan, TheWorksheetIsLeftWithTheLastStockWhole)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create);
    QFile schema(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    db.exec(QString::fromUtf8(schema.readAll()));
    storeReturningStock(db, QStringLiteral("2330"));
    storeStock(db, QStringLiteral("1101"), QDate(2099, 1, 1));

    const IndicatorPeriods periods;
    for (const PeriodKind kind : {PeriodKind::Daily, PeriodKind::Weekly}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ScanChoice choice;
        choice.Kind = kind;
        QuoteTable scanned;
        TextGrid scannedSignals;
        BuySellZones zones{};
        ScanWorkspace work{db, scanned, QuoteTable::newQuoteOwner(), scannedSignals, zones, periods};
        ASSERT_EQ(scanCategory(work, {QStringLiteral("1101 水泥"), QStringLiteral("2330 積電")}, choice).End,
                  ScanEnd::Finished);

        QuoteTable alone;
        TextGrid aloneSignals;
        ScanWorkspace one{db, alone, work.owner, aloneSignals, zones, periods};
        std::vector<LoadedBar> bars;
        ASSERT_GT(fillScanWorksheet(one, QStringLiteral("2330"), choice, bars).ScanBarCount, 0);
        BuildSignalTable(alone, zones, aloneSignals);
        ASSERT_EQ(scanned.lastRow(), alone.lastRow());
        EXPECT_EQ(scanned.code(), QStringLiteral("2330"));
        for (int row = 0; row <= alone.lastRow(); ++row)
            for (int col = 0; col <= QuoteTable::kColumns; ++col)
                ASSERT_EQ(scanned.cell(col, row), alone.cell(col, row)) << col << "," << row;
        ASSERT_EQ(scannedSignals.maxRows(), aloneSignals.maxRows());
        for (int row = 1; row <= aloneSignals.maxRows(); ++row)
            for (int col = 0; col <= aloneSignals.maxCols(); ++col)
                ASSERT_EQ(scannedSignals.cell(col, row), aloneSignals.cell(col, row)) << col << "," << row;
    }
}

// A stock whose scan range holds only days the loader skips (their volume 0) has
// no bar to examine, weekly or monthly: the period left open before the range gives
// no point. With a day of the range kept, its bars are examined as before, the
// period before the range among them.
TEST(CategoryScan, ARangeOfSkippedDaysOnlyGivesNoPoint)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create);
    storeReturningStock(db, QStringLiteral("2330"));
    db.exec(QStringLiteral("update \"2330\" set 總量=0 where 日期>='2026-01-01'"));
    storeReturningStock(db, QStringLiteral("2331"));
    db.exec(QStringLiteral("update \"2331\" set 總量=0 where 日期>='2026-01-06'"));
    // Years stored before a monthly range, whose days are skipped from its start on.
    storeReturningStock(db, QStringLiteral("2332"), QDate(2020, 1, 1));
    db.exec(QStringLiteral("update \"2332\" set 總量=0 where 日期>='2023-07-01'"));

    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    const struct {
        PeriodKind kind;
        const char* code;
        bool points;
    } cases[] = {{PeriodKind::Weekly, "2330", false},
                 {PeriodKind::Monthly, "2332", false},
                 {PeriodKind::Weekly, "2331", true},
                 {PeriodKind::Monthly, "2330", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.kind == PeriodKind::Weekly ? " weekly" : " monthly"));
        ScanChoice choice;
        choice.Kind = c.kind;
        choice.WithPatterns = false;
        const StockScan scan = scanStock(work, QString::fromLatin1(c.code), choice);
        EXPECT_TRUE(scan.HasDays);
        EXPECT_TRUE(scan.Error.isEmpty());
        EXPECT_EQ(!scan.Points.empty(), c.points);
    }
}

// The rows that are no day are counted where the scan's reading meets them; a
// monthly scan's load reaches below every day, so it meets the empty date too,
// which sorts before every date.
TEST(CategoryScan, AMonthlyScanCountsAnEmptyDateAsNoDay)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create);
    storeStock(db, QStringLiteral("1101"), QDate(2099, 1, 1));
    db.exec(QStringLiteral("insert into \"1101\" values ('', 10, 10, 10, 9, 1000, 1, 1), "
                           "('2024-02-30', 10, 10, 10, 9, 1000, 1, 1), (null, 10, 10, 10, 9, 1000, 1, 1)"));

    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    ScanChoice choice;
    choice.Kind = PeriodKind::Monthly;
    EXPECT_EQ(scanStock(work, QStringLiteral("1101"), choice).SkippedRows, 3);
}

namespace {

// Every statement the connection holds, as SQLite's program: none may build a
// temporary table.
void expectNoTemporaryTable(Database& db)
{
    int statements = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db.handle(), nullptr); st; st = sqlite3_next_stmt(db.handle(), st)) {
        const QString sql = QString::fromUtf8(sqlite3_sql(st));
        if (sql.startsWith(QStringLiteral("explain"))) continue;
        ++statements;
        auto plan = db.prepare(QStringLiteral("explain ") + sql);
        while (plan->step()) EXPECT_NE(plan->text(1), "OpenEphemeral") << sql.toStdString();
    }
    EXPECT_GT(statements, 0);
}

}  // namespace

// A scan by day, by week and by month reads each stock in one statement, the same
// for the three, which builds no temporary table; a connection whose cache holds a
// statement for each stock and a few more prepares none when the scans run again,
// in any order.
TEST(CategoryScan, ScansOfEveryKindKeepOneStatementAStock)
{
    QTemporaryDir dir;
    constexpr int kStocks = 12;
    Database db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create, kStocks + 8);
    QFile schema(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    db.exec(QString::fromUtf8(schema.readAll()));
    QStringList items;
    for (int s = 0; s < kStocks; ++s) {
        const QString code = QString::number(3000 + s);
        storeStock(db, code, QDate(2099, 1, 1));
        items << code + QStringLiteral(" 股票");
    }

    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    const auto prepares = [&](PeriodKind kind) {
        ScanChoice choice;
        choice.Kind = kind;
        const quint64 before = db.statementsPrepared();
        EXPECT_EQ(scanCategory(work, items, choice).End, ScanEnd::Finished);
        return db.statementsPrepared() - before;
    };
    const PeriodKind kinds[] = {PeriodKind::Daily, PeriodKind::Weekly, PeriodKind::Monthly};
    EXPECT_GE(prepares(PeriodKind::Daily), static_cast<quint64>(kStocks));
    expectNoTemporaryTable(db);
    for (const PeriodKind kind : kinds) prepares(kind);
    for (int round = 0; round < 2; ++round)
        for (const PeriodKind kind : kinds) EXPECT_EQ(prepares(kind), 0u) << static_cast<int>(kind);
    EXPECT_EQ(prepares(PeriodKind::Monthly), 0u);
    EXPECT_EQ(prepares(PeriodKind::Daily), 0u);
}
