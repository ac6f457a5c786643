/*
 * Tests how a chart view is queried, scrolled, built and redrawn against a fixture database
 * holding one stock. beginQuery checks and sets the view's range, setSpan and setPan move its
 * start and end, and scrollRangesOf measures the scroll bars from the stored days. BuildChart and
 * drawChart read the days into the view's bars and the quote table, then paint the canvas. The
 * Build and Redraw fixtures keep one ChartDb across calls, so each step's shared scale, table and
 * canvas are what the next assertion reads.
 */
#include "chart/chart_drawing.h"
#include "chart/color_scheme.h"
#include "chart/price_overlays.h"
#include "platform/date_text.h"
#include "store/stock_table.h"
#include "tests/chart/chart_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <optional>

namespace {

// Every test queries this one code, converted once from the fixture's Latin-1 constant.
const QString kCode = QString::fromLatin1(ChartDb::kCode);

// Scans every pixel of the canvas and counts those equal to the colour, adding each comparison's
// bool as 0 or 1.
int countColor(const Canvas& image, Canvas::Color color)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == color;
    return n;
}

TEST(ChartQuery, RefusesWhatCannotMakeAChartAndKeepsTheView)
{
    ChartView v;
    v.Code = QStringLiteral("1101");
    const QDate a(2002, 1, 2), b(2002, 12, 31);
    EXPECT_FALSE(beginQuery(v, kCode, PeriodKind::Daily, b, a));  // begin after end
    // A code followed by a name is refused, so beginQuery accepts only the bare code.
    EXPECT_FALSE(beginQuery(v, QStringLiteral("2330 台積電"), PeriodKind::Daily, a, b));
    EXPECT_FALSE(beginQuery(v, kCode, PeriodKind::Daily, QDate(), b));
    // None of the three refused calls wrote to the view: the code set before them is still there.
    EXPECT_EQ(v.Code, QStringLiteral("1101"));
    EXPECT_TRUE(beginQuery(v, kCode, PeriodKind::Daily, b, b));  // one day is a range
}

// Expected day counts for one period kind: a span step, a pan unit and the warm-up loaded before
// the view.
struct SpanCase {
    PeriodKind kind;
    int stepDays, panDays, warmUpDays;
};

class Spans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(Spans, StepPanAndWarmUpDays)
{
    const SpanCase& c = GetParam();
    ChartView v;
    ASSERT_TRUE(beginQuery(v, kCode, c.kind, QDate(1990, 1, 1), QDate(2002, 12, 31)));
    // Worked for Daily: 2002/12/31 less 30 days puts ViewStart at 2002/12/01. Span n then covers n
    // + 1 steps, so span 2 spans 90 days.
    EXPECT_EQ(v.ViewStart, QDate(2002, 12, 31).addDays(-c.stepDays));  // the first drawing: one step
    setSpan(v, 2);
    EXPECT_EQ(v.ViewStart, QDate(2002, 12, 31).addDays(-3 * c.stepDays));
    setPan(v, 1);
    EXPECT_EQ(v.ViewEnd, QDate(2002, 12, 31).addDays(-c.panDays));
    EXPECT_EQ(v.ViewStart, v.ViewEnd.addDays(-3 * c.stepDays));  // the pan keeps the span
    setSpan(v, 3);
    EXPECT_EQ(v.ViewStart, v.ViewEnd.addDays(-4 * c.stepDays));  // the span keeps the end
    // Each warm-up here is twelve span steps: 12 × 30 = 360, 12 × 150 = 1800, 12 × 900 = 10800.
    EXPECT_EQ(warmUpDays(v.Kind), c.warmUpDays);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Spans,
                         ::testing::Values(SpanCase{PeriodKind::Daily, 30, 1, 360},
                                           SpanCase{PeriodKind::Weekly, 150, 7, 1800},
                                           SpanCase{PeriodKind::Monthly, 900, 30, 10800}));

TEST(ChartQuery, DailyScrollRanges)
{
    // Units is the number of days between the dates, and Steps is that count divided by the 30-day
    // step and rounded down. For example, 2002/03/01 to 06/30 is 121 days, which gives 4 steps,
    // while a 20-day range gives 0 steps.
    ChartDb f;
    const struct {
        QDate begin, end;
        int units, steps;
    } cases[] = {{QDate(2002, 1, 2), QDate(2002, 12, 31), 363, 12},
                 {QDate(2002, 3, 1), QDate(2002, 6, 30), 121, 4},
                 {QDate(2002, 3, 1), QDate(2002, 3, 21), 20, 0}};
    for (const auto& c : cases) {
        ChartView v;
        ASSERT_TRUE(beginQuery(v, kCode, PeriodKind::Daily, c.begin, c.end));
        const ScrollRanges r = scrollRangesOf(f.db.ADOConnection1, v);
        EXPECT_EQ(r.Units, c.units);
        EXPECT_EQ(r.Steps, c.steps);
    }
    ChartView v;
    ASSERT_TRUE(beginQuery(v, kCode, PeriodKind::Daily, QDate(2002, 1, 2), QDate(2002, 12, 31)));
    setSpan(v, 2);
    // Span 2 is three steps of 30 days. 2002/12/31 less 90 days lands on 2002/10/02.
    EXPECT_EQ(datetext::format(v.ViewStart), QStringLiteral("2002/10/02"));
}

TEST(ChartQuery, WeeklyScrollRangeCountsWeekChanges)
{
    ChartDb f;
    // Weekly units count changes of week among the stored days, not calendar days: 51 stored weeks
    // make 50 changes.
    f.addTradingDays(QDate(2002, 1, 7), QDate(2002, 12, 27), 50, 0.01);  // 51 weeks
    ChartView v;
    ASSERT_TRUE(beginQuery(v, kCode, PeriodKind::Weekly, QDate(2002, 1, 1), QDate(2002, 12, 31)));
    const ScrollRanges r = scrollRangesOf(f.db.ADOConnection1, v);
    EXPECT_EQ(r.Units, 50);
    EXPECT_EQ(r.Steps, 1);
}

class Build : public ::testing::Test {
protected:
    // Starts from the fixture's view for the kind, queries it, then widens it to three steps by
    // default.
    ChartView query(PeriodKind kind, const QDate& begin, const QDate& end, int span = 2)
    {
        ChartView v = f.view(kind);
        EXPECT_TRUE(beginQuery(v, kCode, kind, begin, end));
        setSpan(v, span);
        return v;
    }
    ChartDb f;
    SeriesColors colors;
};

TEST_F(Build, PriceScaleWidensByTheMarginOfTheHighestHigh)
{
    // The highest high is 50 and the lowest low is 40.
    f.addDay(QDate(2002, 3, 4), 45, 46, 50, 44, 100);
    f.addDay(QDate(2002, 3, 5), 46, 42, 47, 40, 100);
    ChartView v = query(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 3, 5));
    v.PriceScaleMargin = 0.2;
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    // The margin 0.2 is taken of the highest high: 0.2 × 50 = 10, so the scale runs from 50 + 10 =
    // 60 down to 40 − 10 = 30.
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.PriceTop, 60);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.PriceBottom, 30);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.Margin, 5);
    // 590 is the 600-pixel canvas less a 5-pixel margin on each side, shared among the 2 bars.
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.BarStep, 590.0 / 2);
    EXPECT_EQ(v.BarCount, 2);
    EXPECT_EQ(v.LoadStart, v.ViewStart.addDays(-360));
}

TEST_F(Build, DailyStepCountsStoredDaysSoASkippedDayLeavesAnEmptySlot)
{
    // Ten weekdays are stored from 03/04 to 03/15, then 03/18 with a volume of 0.
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);
    f.addDay(QDate(2002, 3, 18), 60, 61, 62, 59, 0);
    ChartView v = query(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 3, 18));
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    // All eleven stored days take a slot in the width, but only ten become bars.
    EXPECT_EQ(v.BarCount, 11);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.BarStep, 590.0 / 11);
    EXPECT_EQ(v.Bars.size(), 10u);
    // The eleventh slot starts at the left margin plus ten steps. Down that column, inside the
    // frame, no pixel may have the rise colour.
    const int emptySlot = pixelOf(5 + 10 * 590.0 / 11) + 2;
    for (int y = 6; y < 294; ++y) ASSERT_NE(v.PaintBox1.pixel(emptySlot + 20, y), f.shared.ChartColors.RiseColor);
}

TEST_F(Build, WeeklyStepDividesByChangesPlusTwo)
{
    f.addTradingDays(QDate(2001, 1, 1), QDate(2002, 12, 27), 50, 0.01);
    ChartView v = query(PeriodKind::Weekly, QDate(2001, 1, 1), QDate(2002, 12, 31), 1);  // 300 days
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    // Weekly bar counts are the number of week changes plus 2, so the changes are recovered by
    // subtracting 2.
    const int changes = v.BarCount - 2;
    EXPECT_GT(changes, 40);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.BarStep, 590.0 / (changes + 2));
    // One slot more than there are bars is left empty at the right end.
    EXPECT_EQ(static_cast<int>(v.Bars.size()), changes + 1);  // the free slot at the right end
    EXPECT_EQ(v.LoadStart, v.ViewStart.addDays(-1800));
    // The newest bar is the quote table's last row, and FirstVisibleRow points past the warm-up
    // rows.
    EXPECT_EQ(f.table.lastRow(), v.Bars.back().Row);
    EXPECT_GT(v.FirstVisibleRow, 1);  // warm-up weeks before it
}

TEST_F(Build, FlatRangeListsItsBarsButDrawsNoCandleOrGrid)
{
    // Five days at one price give the scale no height.
    for (int d = 4; d <= 8; ++d) f.addDay(QDate(2002, 3, d), 50, 50, 50, 50, 100);
    ChartView v = query(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 3, 8));
    BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor);
    EXPECT_EQ(v.Bars.size(), 5u);
    EXPECT_EQ(f.table.lastRow(), 5);
    // Only the one-pixel frame of the 600 × 300 canvas is painted in the fall colour: two rows,
    // two columns, and the four shared corners counted once.
    EXPECT_EQ(countColor(v.PaintBox1, f.shared.ChartColors.FallColor), 2 * 600 + 2 * 300 - 4);  // the frame only
    EXPECT_EQ(countColor(v.PaintBox1, colors.GridColor), 0);
}

// Bars whose prices give no scale are listed, and the view says why they have no
// candles: every price the same (a stored 1e306 as much as 50), or a scale whose
// widened ends lie past the largest number.
TEST(BuildScale, BarsWithoutAPriceScaleSayWhy)
{
    const SeriesColors colors;
    struct Day {
        double open, close, high, low;
    };
    const struct {
        const char* name;
        std::vector<Day> days;
        double margin;
        PriceScaleFault fault;
    } cases[] = {
        {"moving", {{45, 46, 50, 44}, {46, 42, 47, 40}}, 0.2, PriceScaleFault::None},
        {"flat", {{50, 50, 50, 50}, {50, 50, 50, 50}}, 0, PriceScaleFault::Flat},
        {"one huge day", {{1e306, 1e306, 1e306, 1e306}}, 0, PriceScaleFault::Flat},
        {"huge but moving", {{20, 21, 1e306, 19}}, 0, PriceScaleFault::None},
        {"widened past the largest", {{1e308, 1, 1.5e308, 1}}, 0.5, PriceScaleFault::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartDb db;
        QDate day(2002, 3, 4);
        for (const Day& d : c.days) {
            db.addDay(day, d.open, d.close, d.high, d.low, 100);
            day = day.addDays(1);
        }
        ChartView v = db.view(PeriodKind::Daily);
        ASSERT_TRUE(beginQuery(v, kCode, PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 3, 8)));
        setSpan(v, 2);
        v.PriceScaleMargin = c.margin;
        ASSERT_TRUE(BuildChart(v, db.db.ADOConnection1, db.shared.chartSlice(), db.table, colors.GridColor));
        EXPECT_EQ(v.Bars.size(), c.days.size());
        EXPECT_EQ(v.ScaleFault, c.fault);
        // The drawing reports a price range exactly when the build found no fault.
        EXPECT_EQ(ChartDrawing(db.shared.chartSlice()).hasPriceRange(), c.fault == PriceScaleFault::None);
    }
}

TEST_F(Build, GridLinesFollowTheScaleLineCount)
{
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);
    ChartView v = query(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 3, 15));
    // With zero scale lines no grid is drawn. The same view is then built again with four.
    v.ScaleLineCount = 0;
    BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor);
    EXPECT_EQ(countColor(v.PaintBox1, colors.GridColor), 0);
    v.ScaleLineCount = 4;
    BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor);
    int lines = 0;
    for (int y = 0; y < 300; ++y) lines += v.PaintBox1.pixel(599 - 1, y) == colors.GridColor;
    // Counting down one column near the right edge, four scale lines give five grid rows: one more
    // than the count.
    EXPECT_EQ(lines, 5);
}

TEST_F(Build, EmptyRangeClearsTheChartAndLeavesNothingOfTheEarlierOne)
{
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);
    ChartView v = query(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 3, 15));
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    ASSERT_FALSE(v.Bars.empty());

    for (const PeriodKind kind : {PeriodKind::Daily, PeriodKind::Weekly, PeriodKind::Monthly}) {
        v.Kind = kind;
        // The query's end is moved before any stored day. setPan(0) then recomputes the view from
        // that end, so each period kind reads an empty range.
        v.QueryEnd = QDate(1995, 1, 31);
        setPan(v, 0);
        EXPECT_FALSE(drawChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, OverlayChoice{}, colors))
            << static_cast<int>(kind);
        EXPECT_TRUE(v.Bars.empty());
        EXPECT_EQ(v.ScaleFault, PriceScaleFault::None);  // no bars, nothing to lay out
        // The quote table is emptied too, so no rows of the earlier build are left.
        EXPECT_EQ(f.table.lastRow(), 0);
        EXPECT_EQ(countColor(v.PaintBox1, f.shared.ChartColors.RiseColor), 0);
    }
}

TEST_F(Build, MovingAveragesAreDrawnInTheirColoursOverTheirBars)
{
    f.addTradingDays(QDate(2002, 1, 1), QDate(2002, 6, 28), 50, 0.2);
    ChartView v = query(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 6, 28));
    ChartDrawing draw(f.shared.chartSlice());
    OverlayChoice overlays;
    ASSERT_TRUE(drawChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, overlays, colors));
    const struct {
        int column;
        Canvas::Color color;
        int bar;
    } averages[] = {{8, colors.MA1Color, 10}, {9, colors.MA2Color, 20}, {10, colors.MA3Color, 30}};
    for (const auto& a : averages) {
        const int row = v.FirstVisibleRow + a.bar;
        const auto value = f.table.value(a.column, row);
        ASSERT_TRUE(value.has_value());
        const double x = a.bar * v.BarWidth + v.BarWidth / 2 + 5;
        EXPECT_EQ(v.PaintBox1.pixel(pixelOf(x), pixelOf(draw.priceY(v.PaintBox1, *value))), a.color) << a.column;
    }
    EXPECT_EQ(countColor(v.PaintBox1, colors.MA6Color), 0);  // averages 4 to 6 start unticked
    EXPECT_EQ(countColor(v.PaintBox1, colors.SARColor), 0);
    EXPECT_FALSE(f.table.cell(17, f.table.lastRow()).isEmpty());  // ... but are computed

    // Only the fourth average and the SAR are ticked.
    overlays.Average = {false, false, false, true, false, false};
    overlays.SAR = true;
    ASSERT_TRUE(drawChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, overlays, colors));
    EXPECT_EQ(countColor(v.PaintBox1, colors.MA2Color), 0);
    EXPECT_EQ(countColor(v.PaintBox1, colors.MA3Color), 0);
    EXPECT_GT(countColor(v.PaintBox1, colors.MA4Color), 100);
    EXPECT_GT(countColor(v.PaintBox1, colors.SARColor), 20);
    EXPECT_TRUE(f.table.cell(8, f.table.lastRow()).isEmpty());  // short averages not computed
}

// Counts the statements run on a connection that name the fixture's stock table.
class TableReads {
public:
    explicit TableReads(Database& db) : db_(db), table_(stocktable::quoted(kCode).toStdString())
    {
        sqlite3_trace_v2(db_.handle(), SQLITE_TRACE_STMT, &TableReads::onStatement, this);
    }
    ~TableReads() { sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr); }
    int count() const { return count_; }

private:
    // For SQLITE_TRACE_STMT, SQLite passes the prepared statement as the third argument. Its SQL
    // text is searched for the quoted table name, and each statement run that contains it counts
    // once.
    static int onStatement(unsigned, void* self, void* statement, void*)
    {
        auto* reads = static_cast<TableReads*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strstr(sql, reads->table_.c_str())) ++reads->count_;
        return 0;
    }

    Database& db_;
    std::string table_;
    int count_ = 0;
};

// Eight years of trading days to the end of November 2002, charted monthly to the
// end of the year: the day a test stores in December makes a new last bar.
class Redraw : public ::testing::Test {
protected:
    Redraw()
    {
        f.addTradingDays(QDate(1995, 1, 2), QDate(2002, 11, 29), 50, 0.01);
        EXPECT_TRUE(beginQuery(v, kCode, PeriodKind::Monthly, QDate(1995, 1, 2), QDate(2002, 12, 31)));
        setSpan(v, 2);
    }
    bool build(Database& db) { return BuildChart(v, db, f.shared.chartSlice(), f.table, colors.GridColor); }
    QString lastDate() const { return f.table.cell(0, f.table.lastRow()); }

    ChartDb f;
    // Members are initialised in declaration order, so f is built before this view is taken from
    // it.
    ChartView v = f.view(PeriodKind::Monthly);
    SeriesColors colors;
    // The columns follow the stock table's order, as in addDay: open 98, close 99, high 100, low
    // 97.
    const QString storeDecember = QStringLiteral("insert into %1 values ('2002-12-02', 98, 99, 100, 97, 1000, 49, 12)")
                                      .arg(stocktable::quoted(kCode));
};

TEST_F(Redraw, TheSameRangeOfAnUnchangedDatabaseIsDrawnAgainWithoutReadingIt)
{
    Database& db = f.db.ADOConnection1;
    TableReads reads(db);
    ASSERT_TRUE(build(db));
    // The first build must have read the table at least once; later counts are compared with this
    // one.
    const int firstReads = reads.count();
    ASSERT_GT(firstReads, 0);
    const QImage firstChart = v.PaintBox1.image();
    const QImage firstDates = v.Image1.image();
    const std::size_t bars = v.Bars.size();
    const int rows = f.table.lastRow();
    ASSERT_GT(bars, 60u);

    f.table.grid().setMaxRows(0);  // the quote table is filled again from the kept bars
    ASSERT_TRUE(build(db));
    // Same range, unchanged database: the second build issues no new statement on the table, yet
    // yields identical images, bars and rows.
    EXPECT_EQ(reads.count(), firstReads);
    EXPECT_EQ(v.PaintBox1.image(), firstChart);
    EXPECT_EQ(v.Image1.image(), firstDates);
    EXPECT_EQ(v.Bars.size(), bars);
    EXPECT_EQ(f.table.lastRow(), rows);
    EXPECT_EQ(lastDate(), QStringLiteral("2002/11/29"));

    setPan(v, 1);  // another range is read
    ASSERT_TRUE(build(db));
    EXPECT_GT(reads.count(), firstReads);
}

TEST_F(Redraw, ADayStoredSinceIsShownWhicheverConnectionStoredIt)
{
    // A second connection opened on the same database file.
    Database other(f.dir.file(QString::fromLatin1(kDatabaseFile)));
    for (Database* writer : {&f.db.ADOConnection1, &other}) {
        // Each round first deletes December through the test's connection, so both writers start
        // from November's last day.
        f.db.ADOConnection1.exec(
            QStringLiteral("delete from %1 where 日期>='2002-12-01'").arg(stocktable::quoted(kCode)));
        ASSERT_TRUE(build(f.db.ADOConnection1));
        ASSERT_EQ(lastDate(), QStringLiteral("2002/11/29"));
        writer->exec(storeDecember);
        ASSERT_TRUE(build(f.db.ADOConnection1));
        // The new day must appear whether the change was made through the test's connection or
        // through the other one.
        EXPECT_EQ(lastDate(), QStringLiteral("2002/12/02")) << (writer == &other ? "another connection" : "this one");
        EXPECT_DOUBLE_EQ(v.Bars.back().Close, 99);
    }
}

TEST_F(Redraw, ADayRolledBackIsGoneFromTheNextDrawing)
{
    Database& db = f.db.ADOConnection1;
    {
        Transaction t(db);
        // The inserted day is visible to its own connection inside the transaction.
        db.exec(storeDecember);
        ASSERT_TRUE(build(db));
        EXPECT_EQ(lastDate(), QStringLiteral("2002/12/02"));
    }
    // The block ended without a commit, and the next build must no longer show the day.
    ASSERT_TRUE(build(db));
    EXPECT_EQ(lastDate(), QStringLiteral("2002/11/29"));
}

TEST_F(Redraw, ATableDroppedSinceFailsTheDrawing)
{
    Database& db = f.db.ADOConnection1;
    ASSERT_TRUE(build(db));
    db.exec(QStringLiteral("drop table %1").arg(stocktable::quoted(kCode)));
    // After the table is gone, the build throws DbError instead of drawing the earlier bars again.
    EXPECT_THROW(build(db), DbError);
}

TEST_F(Redraw, ADatabaseOpenedWhereAClosedOneStoodShowsItsOwnDays)
{
    // Two files made by the same steps, so that only their prices differ.
    const double closes[] = {50, 70};
    QString paths[2];
    for (int i = 0; i < 2; ++i) {
        paths[i] = f.dir.file(QStringLiteral("copy%1.db").arg(i));
        // Both files are made by identical steps, differing only in the price, so only a fresh
        // read can tell them apart.
        Database made(paths[i], Database::OpenMode::Create);
        stocktable::ensure(made, kCode);
        made.exec(QStringLiteral("insert into %1 values ('2002-11-04', %2, %2, %2, %2, 1000, 45, 11)")
                      .arg(stocktable::quoted(kCode))
                      .arg(closes[i]));
    }
    std::optional<Database> db;
    for (int i = 0; i < 2; ++i) {
        // The earlier connection is closed before the next file is opened in its place.
        db.reset();
        db.emplace(paths[i]);
        ASSERT_TRUE(build(*db));
        EXPECT_DOUBLE_EQ(v.Bars.back().Close, closes[i]);
    }
}

}  // namespace
