#include "indicators/indicator_periods.h"
#include "signals/buy_sell_points.h"
#include "signals/signal_table.h"
#include "store/fm_fn_db.h"
#include "tests/signals/signal_fixture.h"
#include "tests/support/test_workdir.h"

#include <gtest/gtest.h>

namespace {

using namespace signalcol;

QString u(const char* text) { return QString::fromUtf8(text); }

// Six signal rows dated 2024/01/01 to 06: row 2 (warm-up) has a buy reason, row 3
// both sides, row 5 a sell reason.
TextGrid sixRows()
{
    TextGrid g(25, 6);
    for (int r = 1; r <= 6; ++r) g.setCell(Date, r, QStringLiteral(" 2024/01/0%1 ").arg(r));
    g.setCell(KDCross, 2, QStringLiteral("1"));
    g.setCell(KDCross, 3, QStringLiteral("1"));
    g.setCell(RSIZone, 3, QStringLiteral("1"));
    g.setCell(WRZone, 5, QStringLiteral("2"));
    return g;
}

const IndicatorPeriods kPeriods;

// Recognisers that note each bar asked: the first visible bar has no bar before
// it, bar 2 ends a bearish pattern, every other bar a bullish one.
PatternReader askedPatterns(std::vector<int>& asked)
{
    return [&asked](int bar) {
        asked.push_back(bar);
        if (bar == 0) return BarPatterns{};
        if (bar == 2) return BarPatterns{u("無"), u("2001烏雲罩頂")};
        return BarPatterns{u("3101陽線晨星"), u("無")};
    };
}

TEST(ScanBSPoints, ExaminesEveryVisibleBarOnceAndNoWarmUpRow)
{
    const TextGrid g = sixRows();
    const BSScan scan = ScanBSPoints({g, 3, 4, {}, kPeriods});
    ASSERT_EQ(scan.Points.size(), 3u);
    EXPECT_EQ(scan.Points[0].Bar, 0);
    EXPECT_EQ(scan.Points[0].Kind, BSKind::Buy);
    EXPECT_EQ(scan.Points[0].Date, "2024/01/03");
    EXPECT_EQ(scan.Points[0].Text, u("K向上穿越D.買進訊號."));
    EXPECT_EQ(scan.Points[1].Bar, 0);
    EXPECT_EQ(scan.Points[1].Kind, BSKind::Sell);
    EXPECT_EQ(scan.Points[1].Date, "2024/01/03");
    EXPECT_EQ(scan.Points[1].Text, u("RSI買超.賣出訊號."));
    EXPECT_EQ(scan.Points[2].Bar, 2);
    EXPECT_EQ(scan.Points[2].Date, "2024/01/05");
    EXPECT_EQ(scan.Points[2].Text, u("威廉指標買超.賣出訊號."));
    EXPECT_EQ(scan.LastBar, 3);
}

TEST(ScanBSPoints, StopsAtTheLastBarOrTheLastRow)
{
    const TextGrid g = sixRows();
    // Two visible bars: row 5 is not reached.
    BSScan scan = ScanBSPoints({g, 3, 2, {}, kPeriods});
    EXPECT_EQ(scan.Points.size(), 2u);
    EXPECT_EQ(scan.LastBar, 1);
    // More bars than rows: the walk ends with the table.
    scan = ScanBSPoints({g, 5, 10, {}, kPeriods});
    EXPECT_EQ(scan.Points.size(), 1u);
    EXPECT_EQ(scan.LastBar, 1);
    // A table with fewer rows than the first visible row examines nothing.
    scan = ScanBSPoints({g, 7, 3, {}, kPeriods});
    EXPECT_TRUE(scan.Points.empty());
    EXPECT_EQ(scan.LastBar, -1);
    // No bars, no points.
    EXPECT_TRUE(ScanBSPoints({g, 1, 0, {}, kPeriods}).Points.empty());
    EXPECT_TRUE(ScanBSPoints({g, 0, 0, {}, kPeriods}).Points.empty());
}

TEST(ScanBSPointsWithK, AsksTheRecognisersForEveryVisibleBar)
{
    const TextGrid g = sixRows();
    std::vector<int> asked;
    const PatternReader patterns = askedPatterns(asked);
    const BSScan scan = ScanBSPointsWithK({g, 2, 5, {}, kPeriods}, patterns);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4}));
    // Row 2 (bar 0) has a buy reason but no pattern; row 3 (bar 1) is admitted on
    // the buy side only; row 5 (bar 3) has a sell reason but a bullish pattern.
    ASSERT_EQ(scan.Points.size(), 1u);
    EXPECT_EQ(scan.Points[0].Bar, 1);
    EXPECT_EQ(scan.Points[0].Text, u("陽線晨星.K向上穿越D.買進訊號."));
    EXPECT_EQ(scan.LastBar, 4);
}

// The scan's walk over rows evaluated as numbers gives the points the grid's walk
// gives, with and without patterns, and asks the recognisers only for bars with a
// reason on either side.
TEST(ScanSignalRows, GivesTheGridsPointsAskingOnlyWhereAReasonStands)
{
    const TextGrid g = sixRows();
    std::vector<SignalRow> rows;
    StkDataList bars;
    for (int r = 2; r <= 6; ++r) {
        rows.push_back(signalRowOf(g, r));
        bars.push_back({});
        bars.back().Date = g.cell(Date, r);
    }
    std::vector<int> asked;
    const PatternReader patterns = askedPatterns(asked);
    const auto same = [](const BSScan& a, const BSScan& b) {
        ASSERT_EQ(a.Points.size(), b.Points.size());
        for (std::size_t i = 0; i < a.Points.size(); ++i) {
            EXPECT_EQ(a.Points[i].Bar, b.Points[i].Bar);
            EXPECT_EQ(a.Points[i].Date, b.Points[i].Date);
            EXPECT_EQ(a.Points[i].Kind, b.Points[i].Kind);
            EXPECT_EQ(a.Points[i].Text, b.Points[i].Text);
        }
        EXPECT_EQ(a.LastBar, b.LastBar);
    };
    const BSScan plain = scanSignalRows(rows, bars, {}, kPeriods, nullptr);
    ASSERT_EQ(plain.Points.size(), 4u);
    same(plain, ScanBSPoints({g, 2, 5, {}, kPeriods}));
    const BSScan confirmed = scanSignalRows(rows, bars, {}, kPeriods, &patterns);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 3}));
    ASSERT_EQ(confirmed.Points.size(), 1u);
    same(confirmed, ScanBSPointsWithK({g, 2, 5, {}, kPeriods}, patterns));
    // Fewer bars than rows: the walk ends with the bars.
    bars.resize(2);
    EXPECT_EQ(scanSignalRows(rows, bars, {}, kPeriods, nullptr).LastBar, 1);
}

TEST(ExplainBSPoint, ShowsBothSidesOrClearsOrLeavesTheMemo)
{
    const TextGrid g = sixRows();
    const SignalSource source{g, 2, 5, {}, kPeriods};
    EXPECT_EQ(ExplainBSPoint(source, 0), u("K向上穿越D.買進訊號."));
    EXPECT_EQ(ExplainBSPoint(source, 1), u("K向上穿越D.買進訊號.\nRSI買超.賣出訊號."));
    EXPECT_EQ(ExplainBSPoint(source, 2), QString());  // a day without reasons clears the text
    EXPECT_EQ(ExplainBSPoint(source, 3), u("威廉指標買超.賣出訊號."));
    EXPECT_EQ(ExplainBSPoint(source, 5), std::nullopt);  // no such bar: nothing changes
    EXPECT_EQ(ExplainBSPoint(source, -1), std::nullopt);
}

TEST(ExplainBSPointWithK, ConfirmsTheDayWithItsPatterns)
{
    const TextGrid g = sixRows();
    const SignalSource source{g, 2, 5, {}, kPeriods};
    int asked = -1;
    const PatternReader patterns = [&](int bar) {
        asked = bar;
        return BarPatterns{u("3001夜星"), u("2101貫穿線")};
    };
    EXPECT_EQ(ExplainBSPointWithK(source, 1, patterns), u("貫穿線.K向上穿越D.買進訊號.\n夜星.RSI買超.賣出訊號."));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ExplainBSPointWithK(source, 2, patterns), QString());
    asked = -1;
    EXPECT_EQ(ExplainBSPointWithK(source, 7, patterns), std::nullopt);
    EXPECT_EQ(asked, -1);  // no bar, no recognition
}

// ---- The preparation over a real worksheet and the stored limits ----------------

class Preparation : public testing::Test {
protected:
    TestWorkdir dir;
    TfmFnDb db{QString::fromLatin1(kDatabaseFile)};
    TextGrid signalGrid;
    BuySellZones zones{};

    // Closes that rise, fall, then stay flat for a stretch, then rise again.
    static QuoteTable bars()
    {
        QuoteTable t;
        std::vector<double> closes;
        for (int i = 0; i < 30; ++i) closes.push_back(50 + i);
        for (int i = 0; i < 30; ++i) closes.push_back(80 - i);
        for (int i = 0; i < 20; ++i) closes.push_back(51);
        for (int i = 0; i < 10; ++i) closes.push_back(51 + 2 * i);
        for (std::size_t i = 0; i < closes.size(); ++i) {
            const double c = closes[i];
            const QDate day = QDate(2024, 1, 1).addDays(static_cast<qint64>(i));
            t.AddQuoteRow(static_cast<int>(i) + 1, day.toString(QStringLiteral("yyyy/MM/dd")), c, c, c, c, 1000);
        }
        return t;
    }
};

TEST_F(Preparation, ComputesTheColumnsAndBuildsTheTableFromTheStoredLimits)
{
    QuoteTable t = bars();
    PrepareBuySellSignals(t, kPeriods, db.ADOConnection1, zones, signalGrid);
    EXPECT_EQ(zones[1].HP, 80);
    EXPECT_EQ(zones[5].LP, -4.5);
    ASSERT_EQ(signalGrid.maxRows(), 90);
    // Every column the table reads was computed: the last row has all its values.
    for (int col : {K, D, RSIShort, RSILong, DIF, MACD, MTM, MTMAverage, Bias, WR})
        EXPECT_FALSE(signalGrid.cell(col, 90).isEmpty()) << col;
    EXPECT_EQ(signalGrid.cell(Date, 90), "2024/03/30");
    // The rise ends in overbought KD, the fall turns K below D.
    EXPECT_EQ(signalGrid.cell(KDZone, 30), "1");
    int crossings = 0;
    for (int r = 31; r <= 40; ++r) crossings += signalGrid.cell(KDCross, r) == QLatin1String("2");
    EXPECT_EQ(crossings, 1);
}

TEST_F(Preparation, AFlatStretchGivesNoWilliamsReason)
{
    // In a flat window %R has no value: no "威廉指標買超." as if it were 0.
    QuoteTable t = bars();
    PrepareBuySellSignals(t, kPeriods, db.ADOConnection1, zones, signalGrid);
    const IndicatorChoice onlyWR{false, false, false, false, false, true};
    for (int row = 72; row <= 80; ++row) {
        ASSERT_EQ(signalGrid.cell(WR, row), "") << row;
        EXPECT_EQ(plainTexts(signalGrid, row, onlyWR, kPeriods).Sell, QString()) << row;
    }
    // Before the stretch %R has values and they count: the close on its low is zone "1".
    EXPECT_EQ(signalGrid.cell(WRZone, 60), "1");
    EXPECT_EQ(plainTexts(signalGrid, 60, onlyWR, kPeriods).Buy, u("威廉指標賣超.買進訊號."));
}

TEST_F(Preparation, AWarmUpGivesNoZeroCrossingReason)
{
    // DIF and MTM start with values, not with a move from zero.
    QuoteTable t = bars();
    PrepareBuySellSignals(t, kPeriods, db.ADOConnection1, zones, signalGrid);
    const IndicatorChoice onlyMACDAndMTM{false, false, true, true, false, false};
    for (int row = 1; row <= 30; ++row)
        EXPECT_EQ(plainTexts(signalGrid, row, onlyMACDAndMTM, kPeriods).Buy, QString()) << row;
}

TEST_F(Preparation, ReloadsTheLimitsAtEveryRun)
{
    QuoteTable t = bars();
    PrepareBuySellSignals(t, kPeriods, db.ADOConnection1, zones, signalGrid);
    ASSERT_EQ(signalGrid.cell(KDZone, 30), "1");
    Query query(db.ADOConnection1);
    query.setSql(QStringLiteral("update indtrBS set HP=?, MP2=?, MP1=?, LP=? where IdNo=2"), {101, 60, 40, 20});
    query.execSql();
    PrepareBuySellSignals(t, kPeriods, db.ADOConnection1, zones, signalGrid);
    EXPECT_EQ(zones[1].HP, 101);
    EXPECT_EQ(signalGrid.cell(KDZone, 30), "4");
}

}  // namespace
