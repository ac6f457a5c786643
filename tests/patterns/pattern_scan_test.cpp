/*
 * Tests the batch pattern scan: the row recognisers FindKType2Row and FindKType3Row,
 * scanTargetNames' cleaning of the window's list of names, and scanPatterns over stocks stored in
 * a database. Each PatternScanDb test stores histories with storeSecurity from kFirst, scans them,
 * and checks Hits, Failures, Skipped and LastRows. fillerThen puts quiet days before a pattern's
 * days so the pattern ends on a known trading day, which day(n) turns into the date text a hit
 * carries. The last test holds scanPatterns' one read per stock to a slow read of every stock for
 * every name, hit by hit and in order.
 */
#include "patterns/pattern_scan.h"

#include "patterns/bar_patterns.h"
#include "platform/date_text.h"
#include "store/database.h"
#include "store/securities.h"
#include "store/stock_table.h"
#include "tests/patterns/scan_fixture.h"
#include "tests/support/test_workdir.h"

#include <gtest/gtest.h>

namespace {

// The first stored day of every history and the first date of the scans; day(n) and tradingDay
// count from it.
const QDate kFirst(2024, 1, 2);
const FixtureDay kFiller{50, 50.5};  // a short red body: no pattern with its neighbours
// "上漲三白" (3106) and its nearest neighbour, whose third day opens above day 2's body.
const std::vector<StoredDay> kRising{{{50, 53}}, {{52, 55.5}}, {{54, 58}}};
// The same days as kRising but for the third (55, 56 against 54, 58); the scan must not find 上漲三白
// here.
const std::vector<StoredDay> kRisingBroken{{{50, 53}}, {{52, 55.5}}, {{55, 56}}};

// With the default five filler days a three-day tail ends at row 7, so its last day is day(7); an
// empty tail leaves only filler, which makes no pattern.
std::vector<StoredDay> fillerThen(const std::vector<StoredDay>& tail, int filler = 5)
{
    std::vector<StoredDay> days(static_cast<std::size_t>(filler), StoredDay{kFiller});
    days.insert(days.end(), tail.begin(), tail.end());
    return days;
}

// The text of the n-th trading day from kFirst, in the form scan hits report in their Date.
QString day(int n) { return datetext::format(tradingDay(kFirst, n)); }

// The row recognisers give the bare name, with no code in front. A row outside the list or with
// too few bars before it gives empty, while a two-bar row with room but no pattern gives "無".
TEST(ScanRecognisers, NameAloneNoneOrEmptyByRow)
{
    const StkDataList rising = barsOf({{50, 53}, {52, 55.5}, {54, 58}});
    const RecognizerMode three = RecognizerMode::ResultText;
    EXPECT_EQ(FindKType3Row(rising, 0, three), QString());
    EXPECT_EQ(FindKType3Row(rising, 1, three), QString());
    EXPECT_EQ(FindKType3Row(rising, 2, three), QStringLiteral("上漲三白"));
    EXPECT_EQ(FindKType3Row(rising, 3, three), QString());
    EXPECT_EQ(FindKType3Row(rising, -1, three), QString());
    EXPECT_EQ(FindKType2Row(rising, 0, three), QString());
    EXPECT_EQ(FindKType2Row(rising, 1, three), QStringLiteral("無"));
    const StkDataList cloud = barsOf({{100, 105}, {106, 101}});
    EXPECT_EQ(FindKType2Row(cloud, 1, three), QStringLiteral("烏雲罩頂"));
    // Other modes report nothing.
    for (const RecognizerMode mode : {RecognizerMode::Reading, RecognizerMode::ChartMark}) {
        EXPECT_EQ(FindKType2Row(cloud, 1, mode), QString());
        EXPECT_EQ(FindKType3Row(rising, 2, mode), QString());
    }
}

TEST(scanTargetNames, BlankLinesAndNoneAreLeftOut)
{
    // Names are trimmed, blank lines and "無" (even padded with spaces or a tab) are dropped, and
    // the order and duplicates of the rest are kept.
    const QStringList lines{QStringLiteral(" 上漲三白 "), QString(),
                            QStringLiteral("   "),        QStringLiteral("無"),
                            QStringLiteral(" 無\t"),      QStringLiteral("夜星"),
                            QStringLiteral("上漲三白")};
    EXPECT_EQ(scanTargetNames(lines),
              (QStringList{QStringLiteral("上漲三白"), QStringLiteral("夜星"), QStringLiteral("上漲三白")}));
}

TEST(scanTargetNames, DefaultLinesAreThreeBarNamesButOne)
{
    // The default list has ten lines, none of them a two-bar name and all of them three-bar names
    // but 三陽開泰, so a two-bar scan of the defaults can find nothing.
    const QStringList lines = defaultScanLines();
    ASSERT_EQ(lines.size(), 10);
    for (const QString& line : lines) {
        bool three = false, two = false;
        for (const BarPattern& p : threeBarPatterns()) three = three || p.Name == line;
        for (const BarPattern& p : twoBarPatterns()) two = two || p.Name == line;
        EXPECT_FALSE(two) << qPrintable(line);
        EXPECT_EQ(three, line != QStringLiteral("三陽開泰")) << qPrintable(line);
    }
}

// Every test gets its own database file in a fresh work directory; scan() defaults to three-bar
// patterns up to the end of 2024.
class PatternScanDb : public testing::Test {
protected:
    TestWorkdir dir;
    Database db{dir.file(QStringLiteral("stock2002.db"))};

    PatternScanResult scan(const QStringList& codes, const QStringList& names, ScanBars bars = ScanBars::Three,
                           QDate last = QDate(2024, 12, 31))
    {
        return scanPatterns(db, {names, bars, codes, kFirst, last});
    }
};

TEST_F(PatternScanDb, PatternOnTheLastDayOfHistoryIsFoundAndItsNeighbourIsNot)
{
    // 2303 holds the broken neighbour, so only 2330 hits, on its last stored day (5 filler + 3 =
    // rows 0..7).
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, fillerThen(kRising));
    storeSecurity(db, QStringLiteral("2303"), QStringLiteral("聯電"), kFirst, fillerThen(kRisingBroken));
    const PatternScanResult r = scan({QStringLiteral("2303"), QStringLiteral("2330")}, {QStringLiteral("上漲三白")});
    ASSERT_EQ(r.Hits.size(), 1u);
    EXPECT_EQ(r.Hits[0].Code, QStringLiteral("2330"));
    EXPECT_EQ(r.Hits[0].Date, day(7));
    EXPECT_EQ(r.Hits[0].Name, QStringLiteral("上漲三白"));
    EXPECT_TRUE(r.Failures.empty());
    // The dates bound the rows: ending a day earlier leaves the pattern out.
    EXPECT_TRUE(scan({QStringLiteral("2330")}, {QStringLiteral("上漲三白")}, ScanBars::Three, tradingDay(kFirst, 6))
                    .Hits.empty());
    // A three-bar name is no two-bar pattern's.
    EXPECT_TRUE(scan({QStringLiteral("2330")}, {QStringLiteral("上漲三白")}, ScanBars::Two).Hits.empty());
}

// 1101 is listed but has no rows: no hit and no failure. LastRows is empty even though 2330 had
// rows, so it holds the rows of the last code scanned, which here is 1101.
TEST_F(PatternScanDb, StockWithoutRowsReportsNothingUnderItsCode)
{
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, fillerThen(kRising));
    storeSecurity(db, QStringLiteral("1101"), QStringLiteral("台泥"), kFirst, {});
    const PatternScanResult r = scan({QStringLiteral("2330"), QStringLiteral("1101")}, {QStringLiteral("上漲三白")});
    ASSERT_EQ(r.Hits.size(), 1u);
    EXPECT_EQ(r.Hits[0].Code, QStringLiteral("2330"));
    EXPECT_TRUE(r.LastRows.empty());
    EXPECT_TRUE(r.Failures.empty());
}

// 2330's rows are filler only; a hit under 2330 would mean it had read 23301's rows as its own.
TEST_F(PatternScanDb, CodesAreWhole)
{
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, fillerThen({}, 8));
    storeSecurity(db, QStringLiteral("23301"), QStringLiteral("台積甲"), kFirst, fillerThen(kRising));
    const PatternScanResult r = scan({QStringLiteral("2330"), QStringLiteral("23301")}, {QStringLiteral("上漲三白")});
    ASSERT_EQ(r.Hits.size(), 1u);
    EXPECT_EQ(r.Hits[0].Code, QStringLiteral("23301"));
}

// 2303 is listed but has no table, 9999 is only in 自選, and one code carries a quote and SQL text.
// Each of these fails on its own, while 2330 is still scanned.
TEST_F(PatternScanDb, OnlyListedSecuritiesAreRead)
{
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, fillerThen(kRising));
    db.exec(QStringLiteral("insert into 證券別 values ('2303', '聯電', '1')"));  // no table
    db.exec(QStringLiteral("insert into 自選 values ('9999', '無此股')"));
    const QStringList codes{QStringLiteral("AllStk"),
                            QStringLiteral("9999"),
                            QStringLiteral("2330\" where 1=1 --"),
                            QStringLiteral("2303"),
                            QString(),
                            QStringLiteral("2330")};
    QStringList told;
    const PatternScanResult r =
        scanPatterns(db, {{QStringLiteral("上漲三白")}, ScanBars::Three, codes, kFirst, QDate(2024, 12, 31)},
                     [&](const QString& code) { told << code; });
    // The callback hears every code in the list's order, the failing ones included, and only the
    // five before 2330 fail.
    EXPECT_EQ(told, codes);
    ASSERT_EQ(r.Failures.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Failures[static_cast<std::size_t>(i)].Code, codes[i]);
    ASSERT_EQ(r.Hits.size(), 1u);
    EXPECT_EQ(r.Hits[0].Code, QStringLiteral("2330"));
    EXPECT_TRUE(isKnownSecurity(db, QStringLiteral("2330")));
    EXPECT_FALSE(isKnownSecurity(db, QStringLiteral("2303")));
}

// The listing is read once per scan: a code listed with a table whose name differs
// in case is known, as SQLite finds its table; a table without a listing is not.
TEST_F(PatternScanDb, TheListingIsReadOnceAndTablesMatchWithoutCase)
{
    // ab12 is listed and its table is created as AB12. contains matches the listed code exactly,
    // but the scan still reads AB12's table; 5555 has a table and no listing, so it is the one
    // failure.
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, fillerThen(kRising));
    db.exec(QStringLiteral("insert into 證券別 values ('ab12', '甲', '1')"));
    stocktable::create(db, QStringLiteral("AB12"));
    stocktable::create(db, QStringLiteral("5555"));
    const KnownSecurities known(db);
    EXPECT_TRUE(known.contains(QStringLiteral("2330")));
    EXPECT_TRUE(known.contains(QStringLiteral("ab12")));
    EXPECT_FALSE(known.contains(QStringLiteral("AB12")));  // listed as "ab12"
    EXPECT_FALSE(known.contains(QStringLiteral("5555")));  // not listed
    const PatternScanResult r =
        scan({QStringLiteral("ab12"), QStringLiteral("5555"), QStringLiteral("2330")}, {QStringLiteral("上漲三白")});
    ASSERT_EQ(r.Failures.size(), 1u);
    EXPECT_EQ(r.Failures[0].Code, QStringLiteral("5555"));
    EXPECT_EQ(r.Hits.size(), 1u);
}

// A stored row that is no day (a price stored as text, a date that is none) is
// skipped, the hits are those without it, and the scan counts it under its stock.
TEST_F(PatternScanDb, RowsThatAreNoDayAreSkippedAndCounted)
{
    // The first insert fills ?1 by text replacement with the quoted ISO date of day 6, giving a
    // row whose open is the text 'abc'. The second stores a date that does not exist.
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, fillerThen(kRising));
    const PatternScanResult clean = scan({QStringLiteral("2330")}, {QStringLiteral("上漲三白")});
    ASSERT_EQ(clean.Hits.size(), 1u);
    EXPECT_TRUE(clean.Skipped.empty());
    db.exec(QStringLiteral("insert into \"2330\" values (?1, 'abc', 1, 1, 1, 1000, 1, 1)")
                .replace(QStringLiteral("?1"),
                         QLatin1Char('\'') + datetext::toIso(tradingDay(kFirst, 6)) + QLatin1Char('\'')));
    db.exec(QStringLiteral("insert into \"2330\" values ('2024-02-30', 1, 1, 1, 1, 1000, 1, 1)"));
    // Both bad rows are skipped and counted together under 2330 (Rows 2), and the hit keeps the
    // clean scan's date.
    const PatternScanResult r = scan({QStringLiteral("2330")}, {QStringLiteral("上漲三白")});
    ASSERT_EQ(r.Hits.size(), 1u);
    EXPECT_EQ(r.Hits[0].Date, clean.Hits[0].Date);
    ASSERT_EQ(r.Skipped.size(), 1u);
    EXPECT_EQ(r.Skipped[0].Code, QStringLiteral("2330"));
    EXPECT_EQ(r.Skipped[0].Rows, 2);
}

TEST_F(PatternScanDb, DaysRoundingToZeroAreNotBarsAndTheirNeighboursMeet)
{
    // The inserted day, whose 0.004 rounds to zero, goes before kRising's last day and becomes row
    // 7. It is not a bar, so rows 6 and 8 read as neighbours and the pattern ends on day(8).
    // LastRows is one shorter than the stored days.
    std::vector<StoredDay> days = fillerThen(kRising);
    days.insert(days.end() - 1, StoredDay{{53, 54}, 0.004});
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, days);
    const PatternScanResult r = scan({QStringLiteral("2330")}, {QStringLiteral("上漲三白")});
    ASSERT_EQ(r.Hits.size(), 1u);
    EXPECT_EQ(r.Hits[0].Date, day(8));
    EXPECT_EQ(r.LastRows.size(), days.size() - 1);
}

// Blank and "無" leave no names, so the scan reads no stock: the callback is never called.
TEST_F(PatternScanDb, NoNamesReadsNothing)
{
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), kFirst, fillerThen(kRising));
    int told = 0;
    const PatternScanResult r = scanPatterns(db,
                                             {scanTargetNames({QString(), QStringLiteral("無")}),
                                              ScanBars::Three,
                                              {QStringLiteral("2330")},
                                              kFirst,
                                              QDate(2024, 12, 31)},
                                             [&](const QString&) { ++told; });
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(r.Hits.empty());
}

// Name by name, stock by stock, every row: what the window's list of names asks,
// read the slow way, one read of every stock for every name.
std::vector<PatternHit> scanNameByName(Database& db, const PatternScanRequest& request)
{
    // The hits come name by name, then code by code in the list's order, then row by row. A code
    // listed twice is read twice, and unknown codes are passed over. scanPatterns must give this
    // same order.
    std::vector<PatternHit> hits;
    for (const QString& name : request.Names)
        for (const QString& code : request.Codes) {
            if (!isKnownSecurity(db, code)) continue;
            const StkDataList rows = LoadScanRows(db, code, request.First, request.Last);
            for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
                const QString found = request.Bars == ScanBars::Two
                                          ? FindKType2Row(rows, row, RecognizerMode::ResultText)
                                          : FindKType3Row(rows, row, RecognizerMode::ResultText);
                if (found == name) hits.push_back({code, rows[static_cast<std::size_t>(row)].Date, name});
            }
        }
    return hits;
}

TEST_F(PatternScanDb, OneReadPerStockGivesTheHitsOfReadingNameByName)
{
    QStringList codes;
    // Six stocks (1301 to 1306), each with 400 random days from its own seed. An empty stock goes
    // in at index 2, an unlisted code at index 4, and the first code is repeated at the end.
    for (int s = 0; s < 6; ++s) {
        const QString code = QString::number(1301 + s);
        storeSecurity(db, code, QStringLiteral("股%1").arg(s), kFirst, randomDays(100 + s, 400));
        codes << code;
    }
    storeSecurity(db, QStringLiteral("1401"), QStringLiteral("空"), kFirst, {});
    codes.insert(2, QStringLiteral("1401"));
    codes.insert(4, QStringLiteral("8888"));  // not listed
    codes << codes.first();                   // a stock twice in the list

    // The defaults, every two-bar name and two more three-bar names, so both scan kinds have names
    // they can find.
    QStringList everyName = defaultScanLines();
    for (const BarPattern& p : twoBarPatterns()) everyName << p.Name;
    everyName << QStringLiteral("夜星") << QStringLiteral("上漲三白");

    // Scanning from day 20 to day 380 leaves rows on both sides outside the dates.
    const QDate first = tradingDay(kFirst, 20);
    const QDate last = tradingDay(kFirst, 380);
    struct Case {
        QStringList lines;
        ScanBars bars;
        bool anyHit;
    };
    // The defaults under a two-bar scan must find nothing (they hold no two-bar name); every other
    // case must find something.
    const Case cases[] = {
        {defaultScanLines(), ScanBars::Two, false},
        {defaultScanLines(), ScanBars::Three, true},
        {everyName, ScanBars::Two, true},
        {everyName, ScanBars::Three, true},
    };
    // Each case is cleaned by scanTargetNames as the window would, then compared hit by hit in
    // order on code, date and name.
    for (const Case& c : cases) {
        const PatternScanRequest request{scanTargetNames(c.lines), c.bars, codes, first, last};
        const std::vector<PatternHit> expected = scanNameByName(db, request);
        const PatternScanResult r = scanPatterns(db, request);
        EXPECT_EQ(!expected.empty(), c.anyHit);
        ASSERT_EQ(r.Hits.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(r.Hits[i].Code, expected[i].Code) << i;
            EXPECT_EQ(r.Hits[i].Date, expected[i].Date) << i;
            EXPECT_EQ(r.Hits[i].Name, expected[i].Name) << i;
        }
    }
}

}  // namespace
