#include "chart_drawing.h"
#include "chart_fixture.h"
#include "color_scheme.h"
#include "date_text.h"
#include "price_overlays.h"

#include <gtest/gtest.h>

namespace {

const QString kCode = QString::fromLatin1(ChartDb::kCode);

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
    EXPECT_FALSE(BeginQuery(v, kCode, QStringLiteral("D"), b, a));  // begin after end
    EXPECT_FALSE(BeginQuery(v, kCode, QStringLiteral("Y"), a, b));
    EXPECT_FALSE(BeginQuery(v, QStringLiteral("2330 台積電"), QStringLiteral("D"), a, b));
    EXPECT_FALSE(BeginQuery(v, kCode, QStringLiteral("D"), QDate(), b));
    EXPECT_EQ(v.Code, QStringLiteral("1101"));
    EXPECT_TRUE(BeginQuery(v, kCode, QStringLiteral("D"), b, b));  // one day is a range
}

struct SpanCase {
    const char* kind;
    int stepDays, panDays, warmUpDays;
};

class Spans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(Spans, StepPanAndWarmUpDays)
{
    const SpanCase& c = GetParam();
    ChartView v;
    ASSERT_TRUE(BeginQuery(v, kCode, QString::fromLatin1(c.kind), QDate(1990, 1, 1), QDate(2002, 12, 31)));
    EXPECT_EQ(v.ViewStart, QDate(2002, 12, 31).addDays(-c.stepDays));  // the first drawing: one step
    SetSpan(v, 2);
    EXPECT_EQ(v.ViewStart, QDate(2002, 12, 31).addDays(-3 * c.stepDays));
    SetPan(v, 1);
    EXPECT_EQ(v.ViewEnd, QDate(2002, 12, 31).addDays(-c.panDays));
    EXPECT_EQ(v.ViewStart, v.ViewEnd.addDays(-3 * c.stepDays));  // the pan keeps the span
    SetSpan(v, 3);
    EXPECT_EQ(v.ViewStart, v.ViewEnd.addDays(-4 * c.stepDays));  // the span keeps the end
    EXPECT_EQ(WarmUpDays(v.Kind), c.warmUpDays);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Spans,
                         ::testing::Values(SpanCase{"D", 30, 1, 360}, SpanCase{"W", 150, 7, 1800},
                                           SpanCase{"M", 900, 30, 10800}));

TEST(ChartQuery, DailyScrollRanges)
{
    ChartDb f;
    const struct {
        QDate begin, end;
        int units, steps;
    } cases[] = {{QDate(2002, 1, 2), QDate(2002, 12, 31), 363, 12},
                 {QDate(2002, 3, 1), QDate(2002, 6, 30), 121, 4},
                 {QDate(2002, 3, 1), QDate(2002, 3, 21), 20, 0}};
    for (const auto& c : cases) {
        ChartView v;
        ASSERT_TRUE(BeginQuery(v, kCode, QStringLiteral("D"), c.begin, c.end));
        const ScrollRanges r = ScrollRangesOf(f.db.ADOConnection1, v);
        EXPECT_EQ(r.Units, c.units);
        EXPECT_EQ(r.Steps, c.steps);
    }
    ChartView v;
    ASSERT_TRUE(BeginQuery(v, kCode, QStringLiteral("D"), QDate(2002, 1, 2), QDate(2002, 12, 31)));
    SetSpan(v, 2);
    EXPECT_EQ(datetext::format(v.ViewStart), QStringLiteral("2002/10/02"));
}

TEST(ChartQuery, WeeklyScrollRangeCountsWeekChanges)
{
    ChartDb f;
    f.addTradingDays(QDate(2002, 1, 7), QDate(2002, 12, 27), 50, 0.01);  // 51 weeks
    ChartView v;
    ASSERT_TRUE(BeginQuery(v, kCode, QStringLiteral("W"), QDate(2002, 1, 1), QDate(2002, 12, 31)));
    const ScrollRanges r = ScrollRangesOf(f.db.ADOConnection1, v);
    EXPECT_EQ(r.Units, 50);
    EXPECT_EQ(r.Steps, 1);
}

class Build : public ::testing::Test {
protected:
    ChartView query(const QString& kind, const QDate& begin, const QDate& end, int span = 2)
    {
        ChartView v = f.view(kind);
        EXPECT_TRUE(BeginQuery(v, kCode, kind, begin, end));
        SetSpan(v, span);
        return v;
    }
    ChartDb f;
    SeriesColors colors;
};

TEST_F(Build, PriceScaleWidensByTheMarginOfTheHighestHigh)
{
    f.addDay(QDate(2002, 3, 4), 45, 46, 50, 44, 100);
    f.addDay(QDate(2002, 3, 5), 46, 42, 47, 40, 100);
    ChartView v = query(QStringLiteral("D"), QDate(2002, 1, 1), QDate(2002, 3, 5));
    v.PriceScaleMargin = 0.2;
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.PriceTop, 60);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.PriceBottom, 30);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.Margin, 5);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.BarStep, 590.0 / 2);
    EXPECT_EQ(v.BarCount, 2);
    EXPECT_EQ(v.LoadStart, v.ViewStart.addDays(-360));
}

TEST_F(Build, DailyStepCountsStoredDaysSoASkippedDayLeavesAnEmptySlot)
{
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);
    f.addDay(QDate(2002, 3, 18), 60, 61, 62, 59, 0);
    ChartView v = query(QStringLiteral("D"), QDate(2002, 1, 1), QDate(2002, 3, 18));
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    EXPECT_EQ(v.BarCount, 11);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.BarStep, 590.0 / 11);
    EXPECT_EQ(v.Bars.size(), 10u);
    const int emptySlot = pixelOf(5 + 10 * 590.0 / 11) + 2;
    for (int y = 6; y < 294; ++y) ASSERT_NE(v.PaintBox1.pixel(emptySlot + 20, y), f.shared.ChartColors.RiseColor);
}

TEST_F(Build, WeeklyStepDividesByChangesPlusTwo)
{
    f.addTradingDays(QDate(2001, 1, 1), QDate(2002, 12, 27), 50, 0.01);
    ChartView v = query(QStringLiteral("W"), QDate(2001, 1, 1), QDate(2002, 12, 31), 1);  // 300 days
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    const int changes = v.BarCount - 2;
    EXPECT_GT(changes, 40);
    EXPECT_DOUBLE_EQ(f.shared.PaneScale.BarStep, 590.0 / (changes + 2));
    EXPECT_EQ(static_cast<int>(v.Bars.size()), changes + 1);  // the free slot at the right end
    EXPECT_EQ(v.LoadStart, v.ViewStart.addDays(-1800));
    EXPECT_EQ(f.table.lastRow(), v.Bars.back().Row);
    EXPECT_GT(v.FirstVisibleRow, 1);  // warm-up weeks before it
}

TEST_F(Build, FlatRangeListsItsBarsButDrawsNoCandleOrGrid)
{
    for (int d = 4; d <= 8; ++d) f.addDay(QDate(2002, 3, d), 50, 50, 50, 50, 100);
    ChartView v = query(QStringLiteral("D"), QDate(2002, 1, 1), QDate(2002, 3, 8));
    BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor);
    EXPECT_EQ(v.Bars.size(), 5u);
    EXPECT_EQ(f.table.lastRow(), 5);
    EXPECT_EQ(countColor(v.PaintBox1, f.shared.ChartColors.FallColor), 2 * 600 + 2 * 300 - 4);  // the frame only
    EXPECT_EQ(countColor(v.PaintBox1, colors.GridColor), 0);
}

TEST_F(Build, GridLinesFollowTheScaleLineCount)
{
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);
    ChartView v = query(QStringLiteral("D"), QDate(2002, 1, 1), QDate(2002, 3, 15));
    v.ScaleLineCount = 0;
    BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor);
    EXPECT_EQ(countColor(v.PaintBox1, colors.GridColor), 0);
    v.ScaleLineCount = 4;
    BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor);
    int lines = 0;
    for (int y = 0; y < 300; ++y) lines += v.PaintBox1.pixel(599 - 1, y) == colors.GridColor;
    EXPECT_EQ(lines, 5);
}

TEST_F(Build, EmptyRangeClearsTheChartAndLeavesNothingOfTheEarlierOne)
{
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);
    ChartView v = query(QStringLiteral("D"), QDate(2002, 1, 1), QDate(2002, 3, 15));
    ASSERT_TRUE(BuildChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, colors.GridColor));
    ASSERT_FALSE(v.Bars.empty());

    for (const char* kind : {"D", "W", "M"}) {
        v.Kind = QString::fromLatin1(kind);
        v.QueryEnd = QDate(1995, 1, 31);
        SetPan(v, 0);
        EXPECT_FALSE(DrawChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, OverlayChoice{}, colors))
            << kind;
        EXPECT_TRUE(v.Bars.empty());
        EXPECT_EQ(f.table.lastRow(), 0);
        EXPECT_EQ(countColor(v.PaintBox1, f.shared.ChartColors.RiseColor), 0);
    }
}

TEST_F(Build, MovingAveragesAreDrawnInTheirColoursOverTheirBars)
{
    f.addTradingDays(QDate(2002, 1, 1), QDate(2002, 6, 28), 50, 0.2);
    ChartView v = query(QStringLiteral("D"), QDate(2002, 1, 1), QDate(2002, 6, 28));
    ChartDrawing draw(f.shared.chartSlice());
    OverlayChoice overlays;
    ASSERT_TRUE(DrawChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, overlays, colors));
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

    overlays.Average = {false, false, false, true, false, false};
    overlays.SAR = true;
    ASSERT_TRUE(DrawChart(v, f.db.ADOConnection1, f.shared.chartSlice(), f.table, overlays, colors));
    EXPECT_EQ(countColor(v.PaintBox1, colors.MA2Color), 0);
    EXPECT_EQ(countColor(v.PaintBox1, colors.MA3Color), 0);
    EXPECT_GT(countColor(v.PaintBox1, colors.MA4Color), 100);
    EXPECT_GT(countColor(v.PaintBox1, colors.SARColor), 20);
    EXPECT_TRUE(f.table.cell(8, f.table.lastRow()).isEmpty());  // short averages not computed
}

}  // namespace
