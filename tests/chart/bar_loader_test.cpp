#include "chart/bar_loader.h"
#include "chart/chart_drawing.h"
#include "indicators/period_bars.h"
#include "platform/date_text.h"
#include "tests/chart/chart_fixture.h"
#include "tests/chart/date_strip_check.h"

#include <gtest/gtest.h>

namespace {

// Loads with a bar step of 10 and a price scale over every fixture price.
class Loader : public ::testing::Test {
protected:
    Loader() : draw(f.shared.chartSlice())
    {
        auto& s = f.shared.PaneScale;
        s.Margin = 5;
        s.BarStep = 10;
        s.PriceTop = 200;
        s.PriceBottom = 0;
    }

    ChartView viewOf(PeriodKind kind, const QDate& loadStart, const QDate& viewStart, const QDate& viewEnd)
    {
        ChartView v = f.view(kind);
        v.LoadStart = loadStart;
        v.ViewStart = viewStart;
        v.ViewEnd = viewEnd;
        draw.FillPaneBackground(v.Image1);
        return v;
    }

    // Reads the view's bars as the build does and places them.
    void load(ChartView& v)
    {
        placeLoadedBars(v, draw, f.table,
                        readBarsOfKind(f.db.ADOConnection1, v.Kind, v.Code, v.LoadStart, v.ViewStart, v.ViewEnd));
    }

    bool inked(const Canvas& image, int x1, int x2, Canvas::Color color) const
    {
        for (int x = x1; x < x2; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) == color) return true;
        return false;
    }

    ChartDb f;
    ChartDrawing draw;
};

TEST_F(Loader, DailyLoadKeepsWarmUpRowsInTheTableAndVisibleBarsInTheList)
{
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);  // ten days
    ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 3, 1), QDate(2002, 3, 11), QDate(2002, 3, 15));
    load(v);

    EXPECT_EQ(f.table.lastRow(), 10);
    EXPECT_EQ(f.table.cell(0, 1), QStringLiteral("2002/03/04"));
    EXPECT_EQ(f.table.cell(2, 10), QStringLiteral("59.00"));
    ASSERT_EQ(v.Bars.size(), 5u);
    EXPECT_EQ(v.FirstVisibleRow, 6);
    EXPECT_EQ(v.Bars[0].Date, QStringLiteral("2002/03/11"));
    EXPECT_EQ(v.Bars[0].Row, 6);
    EXPECT_EQ(v.Bars[4].Row, 10);
    EXPECT_DOUBLE_EQ(v.Bars[3].X, 3 * 10 + 5);
    EXPECT_DOUBLE_EQ(v.Bars[0].Close, 55);
    EXPECT_EQ(v.Bars[0].Code, QString::fromLatin1(ChartDb::kCode));
    EXPECT_DOUBLE_EQ(v.BarWidth, 10);
    // Candles of the visible bars only: the first wick stands in column 10 (5 + 10 / 2).
    EXPECT_TRUE(inked(v.PaintBox1, 10, 11, f.shared.ChartColors.RiseColor));
    EXPECT_FALSE(inked(v.PaintBox1, 55, 600, f.shared.ChartColors.RiseColor));
}

TEST_F(Loader, PricesAreRoundedToTwoDecimalsAndZeroDaysSkipped)
{
    f.addDay(QDate(2002, 3, 4), 50.125, 51.004, 52.5, 49.875, 100);
    f.addDay(QDate(2002, 3, 5), 51, 52, 53, 50, 0);       // no volume
    f.addDay(QDate(2002, 3, 6), 51, 0.004, 53, 50, 100);  // a close that rounds to 0
    f.addDay(QDate(2002, 3, 7), 52, 53, 54, 51, 200);
    ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 3, 1), QDate(2002, 3, 1), QDate(2002, 3, 31));
    load(v);
    ASSERT_EQ(v.Bars.size(), 2u);
    EXPECT_DOUBLE_EQ(v.Bars[0].Open, 50.13);
    EXPECT_DOUBLE_EQ(v.Bars[0].Close, 51.0);
    EXPECT_DOUBLE_EQ(v.Bars[0].Low, 49.88);  // halves away from zero
    EXPECT_EQ(v.Bars[1].Date, QStringLiteral("2002/03/07"));
    EXPECT_EQ(v.Bars[1].Row, 2);  // the next bar takes the next row
    EXPECT_EQ(f.table.lastRow(), 2);
}

TEST_F(Loader, WeekBarTakesMondaysOpenFridaysCloseItsExtremesAndAverageVolume)
{
    f.addDay(QDate(2002, 3, 4), 50, 51, 52, 49, 100);
    f.addDay(QDate(2002, 3, 5), 51, 53, 56, 50, 200);
    f.addDay(QDate(2002, 3, 6), 53, 52, 54, 47, 0);  // skipped: no volume
    f.addDay(QDate(2002, 3, 7), 52, 54, 55, 48, 300);
    f.addDay(QDate(2002, 3, 8), 54, 55, 55, 53, 400);
    f.addDay(QDate(2002, 3, 11), 55, 56, 57, 54, 500);  // the next, still open week
    ChartView v = viewOf(PeriodKind::Weekly, QDate(2002, 1, 1), QDate(2002, 3, 1), QDate(2002, 3, 31));
    load(v);
    ASSERT_EQ(v.Bars.size(), 2u);
    const auto& w = v.Bars[0];
    EXPECT_EQ(w.Date, QStringLiteral("2002/03/08"));
    EXPECT_DOUBLE_EQ(w.Open, 50);
    EXPECT_DOUBLE_EQ(w.Close, 55);
    EXPECT_DOUBLE_EQ(w.High, 56);
    EXPECT_DOUBLE_EQ(w.Low, 48);
    EXPECT_DOUBLE_EQ(w.Volume, 250);  // (100 + 200 + 300 + 400) / 4 kept days
    EXPECT_EQ(v.Bars[1].Date, QStringLiteral("2002/03/11"));
    EXPECT_DOUBLE_EQ(v.Bars[1].Volume, 500);
    EXPECT_EQ(f.table.cell(5, 1), QStringLiteral("250.00"));
    EXPECT_EQ(f.table.lastRow(), 2);
}

TEST_F(Loader, WeekBeforeViewStartIsVisibleWhenViewStartOpensAWeek)
{
    f.addTradingDays(QDate(2002, 2, 25), QDate(2002, 3, 22), 50, 1);  // four weeks
    ChartView v = viewOf(PeriodKind::Weekly, QDate(2002, 1, 1), QDate(2002, 3, 11), QDate(2002, 3, 31));
    load(v);
    ASSERT_EQ(v.Bars.size(), 3u);
    EXPECT_EQ(v.Bars[0].Date, QStringLiteral("2002/03/08"));  // closed by Monday 11 March
    EXPECT_EQ(v.FirstVisibleRow, 2);
    EXPECT_EQ(v.Bars[2].Date, QStringLiteral("2002/03/22"));
}

TEST_F(Loader, LastOpenMonthIsDrawnEvenWhenItsLastDayIsSkipped)
{
    f.addTradingDays(QDate(2002, 1, 1), QDate(2002, 3, 8), 50, 0.2);
    f.addDay(QDate(2002, 3, 11), 60, 61, 62, 59, 0);
    ChartView v = viewOf(PeriodKind::Monthly, QDate(2001, 1, 1), QDate(2002, 1, 1), QDate(2002, 3, 31));
    load(v);
    ASSERT_EQ(v.Bars.size(), 3u);
    EXPECT_EQ(f.table.lastRow(), 3);
    EXPECT_EQ(v.FirstVisibleRow, 1);
    EXPECT_EQ(v.Bars[0].Date, QStringLiteral("2002/01/31"));
    EXPECT_EQ(v.Bars[2].Date, QStringLiteral("2002/03/08"));
}

TEST_F(Loader, LoadWithoutAcceptedDaysLeavesNoRowsOfTheEarlierStock)
{
    f.addTradingDays(QDate(2002, 3, 4), QDate(2002, 3, 15), 50, 1);
    f.addDay(QDate(2002, 4, 1), 50, 51, 52, 49, 0);
    ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 3, 1), QDate(2002, 3, 1), QDate(2002, 3, 31));
    load(v);
    ASSERT_EQ(f.table.lastRow(), 10);

    for (const PeriodKind kind : {PeriodKind::Daily, PeriodKind::Weekly, PeriodKind::Monthly}) {
        ChartView empty = viewOf(kind, QDate(2002, 4, 1), QDate(2002, 4, 1), QDate(2002, 4, 30));
        empty.Bars = v.Bars;
        empty.FirstVisibleRow = 6;
        load(empty);
        EXPECT_EQ(f.table.lastRow(), 0) << static_cast<int>(kind);
        EXPECT_TRUE(empty.Bars.empty()) << static_cast<int>(kind);
        EXPECT_EQ(empty.FirstVisibleRow, 0) << static_cast<int>(kind);
    }
}

// Bars 10 pixels apart: the first visible bar stands in December's last two days,
// too few for the label "2002/12", which would stand over January's bars; January
// is labelled at its first bar (on screen and in the printout, which saves the
// same strip).
TEST_F(Loader, AMonthTooNarrowForItsLabelGoesWithoutOne)
{
    f.addTradingDays(QDate(2002, 12, 30), QDate(2003, 2, 14), 50, 0.5);
    ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 12, 30), QDate(2003, 2, 14));
    v.SpanPosition = 2;
    load(v);
    ASSERT_EQ(v.Bars[2].Date, QStringLiteral("2003/01/01"));
    int february = 0;
    while (v.Bars[static_cast<std::size_t>(february)].Date < QStringLiteral("2003/02/01")) ++february;
    const int januaryX = static_cast<int>(v.Bars[2].X);
    const int februaryX = static_cast<int>(v.Bars[static_cast<std::size_t>(february)].X);
    ASSERT_LT(januaryX, 5 + v.Image1.textWidth(QStringLiteral("2002/12")));  // "2002/12" would reach January
    constexpr Canvas::Color kRed = 0xFF0000;
    EXPECT_FALSE(inked(v.Image1, 0, januaryX, kRed));
    EXPECT_TRUE(inked(v.Image1, januaryX, januaryX + 40, kRed));    // 2003/1
    EXPECT_TRUE(inked(v.Image1, februaryX, februaryX + 40, kRed));  // 2003/2
    EXPECT_EQ(dateStripFault(v.Image1.image(), v.Bars, true, f.shared.chartSlice()).toStdString(), "");
}

// At every bar step, down to the narrowest, each label stands at its month's (or
// year's) first bar and names the year of the bars it stands over, and the last
// period keeps its label.
TEST_F(Loader, EveryDateLabelNamesThePeriodOfTheBarsUnderItAtEveryBarStep)
{
    f.addTradingDays(QDate(2002, 12, 26), QDate(2004, 1, 9), 50, 0.01);
    for (const bool months : {true, false})
        for (const double step : {1.0, 1.5, 2.0, 3.0, 4.5, 7.0, 10.0, 25.0, 60.0}) {
            SCOPED_TRACE(QStringLiteral("%1, step %2").arg(months ? "months" : "years").arg(step).toStdString());
            f.shared.PaneScale.BarStep = step;
            ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 12, 26), QDate(2004, 1, 9));
            v.SpanPosition = months ? 2 : 9;
            load(v);
            const QImage strip = v.Image1.image();
            EXPECT_EQ(dateStripFault(strip, v.Bars, months, f.shared.chartSlice()).toStdString(), "");
            EXPECT_TRUE(inked(v.Image1, 0, v.Image1.width(), months ? 0xFF0000 : 0x0000FF));
        }
}

// Which label stands over which bar, read from the strip, for charts that start in
// a period's first or last days: a label names the period of the bar it stands
// at (a week or a month by its last day, the date the bar carries), the last,
// still open period included; a first bar whose label would run into the next
// period's gives way to it, so that the bars after it read as their own period.
TEST_F(Loader, EachLabelStandsOverThePeriodItNames)
{
    f.addTradingDays(QDate(2025, 6, 2), QDate(2026, 4, 30), 50, 0.01);
    struct Case {
        const char* what;
        PeriodKind kind;
        int span;
        double step;
        QDate viewStart, viewEnd;
        QStringList labels;
    };
    const PeriodKind daily = PeriodKind::Daily, weekly = PeriodKind::Weekly, monthly = PeriodKind::Monthly;
    const Case cases[] = {
        {"days from a month's last two",
         daily,
         2,
         10,
         QDate(2025, 9, 29),
         QDate(2025, 11, 14),
         {"2025/10@2025/10/01", "2025/11@2025/11/03"}},
        {"days from a month's last week",
         daily,
         2,
         10,
         QDate(2025, 9, 22),
         QDate(2025, 11, 14),
         {"2025/09@2025/09/22", "2025/10@2025/10/01", "2025/11@2025/11/03"}},
        {"days from a month's first",
         daily,
         2,
         10,
         QDate(2025, 10, 1),
         QDate(2025, 11, 14),
         {"2025/10@2025/10/01", "2025/11@2025/11/03"}},
        {"days from a year's last two", daily, 9, 10, QDate(2025, 12, 30), QDate(2026, 1, 30), {"2026@2026/01/01"}},
        {"weeks by month",
         weekly,
         0,
         20,
         QDate(2026, 1, 7),
         QDate(2026, 4, 10),
         {"2026/01@2026/01/09", "2026/02@2026/02/06", "2026/03@2026/03/06", "2026/04@2026/04/03"}},
        {"weeks from a month's last",
         weekly,
         0,
         20,
         QDate(2026, 1, 28),
         QDate(2026, 3, 13),
         {"2026/02@2026/02/06", "2026/03@2026/03/06"}},
        {"weeks by year",
         weekly,
         3,
         20,
         QDate(2025, 12, 10),
         QDate(2026, 1, 16),
         {"2025@2025/12/12", "2026@2026/01/02"}},
        {"months", monthly, 0, 20, QDate(2025, 10, 2), QDate(2026, 2, 13), {"2025@2025/10/31", "2026@2026/01/30"}},
        {"months to an open January",
         monthly,
         0,
         20,
         QDate(2025, 10, 2),
         QDate(2026, 1, 16),
         {"2025@2025/10/31", "2026@2026/01/16"}},
        {"months from December", monthly, 0, 20, QDate(2025, 12, 2), QDate(2026, 3, 13), {"2026@2026/01/30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.shared.PaneScale.BarStep = c.step;
        ChartView v = viewOf(c.kind, QDate(2025, 6, 2), c.viewStart, c.viewEnd);
        v.SpanPosition = c.span;
        load(v);
        const bool months = c.kind == daily ? c.span <= 8 : c.kind == weekly && c.span <= 2;
        EXPECT_EQ(
            stripLabels(v.Image1.image(), v.Bars, months, f.shared.chartSlice()).join(QLatin1Char(' ')).toStdString(),
            c.labels.join(QLatin1Char(' ')).toStdString());
    }
}

// Bars 60 pixels apart so that every label stands clear of the next.
class DateLabels : public Loader {
protected:
    DateLabels() { f.shared.PaneScale.BarStep = 60; }
    static constexpr Canvas::Color kRed = 0xFF0000;
    static constexpr Canvas::Color kBlue = 0x0000FF;
};

TEST_F(DateLabels, DailyShortSpanLabelsEachNewMonthInRedAcrossTheYear)
{
    f.addTradingDays(QDate(2002, 12, 23), QDate(2003, 1, 10), 50, 0.5);
    ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 12, 23), QDate(2003, 1, 10));
    v.SpanPosition = 8;
    load(v);
    ASSERT_EQ(v.Bars[7].Date, QStringLiteral("2003/01/01"));
    EXPECT_TRUE(inked(v.Image1, 5, 50, kRed));     // the first visible bar: 2002/12
    EXPECT_FALSE(inked(v.Image1, 65, 420, kRed));  // no label for the rest of December
    EXPECT_TRUE(inked(v.Image1, 425, 470, kRed));  // 2003/01
    EXPECT_FALSE(inked(v.Image1, 0, 600, kBlue));
}

TEST_F(DateLabels, DailyLongSpanLabelsOnlyNewYearsInBlue)
{
    f.addTradingDays(QDate(2002, 12, 23), QDate(2003, 1, 10), 50, 0.5);
    ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 12, 23), QDate(2003, 1, 10));
    v.SpanPosition = 9;
    load(v);
    EXPECT_TRUE(inked(v.Image1, 5, 50, kBlue));
    EXPECT_FALSE(inked(v.Image1, 65, 420, kBlue));
    EXPECT_TRUE(inked(v.Image1, 425, 470, kBlue));
    EXPECT_FALSE(inked(v.Image1, 0, 600, kRed));
}

// A weekly chart labels its months at the span a query opens with (three steps),
// as a daily chart does, and only its years at wider spans.
TEST_F(DateLabels, WeeklyBarsLabelMonthsUpToThreeSpanSteps)
{
    f.addTradingDays(QDate(2002, 10, 7), QDate(2002, 12, 20), 50, 0.1);
    for (int span : {0, 2, 3}) {
        SCOPED_TRACE(span);
        ChartView v = viewOf(PeriodKind::Weekly, QDate(2002, 1, 1), QDate(2002, 10, 7), QDate(2002, 12, 31));
        v.SpanPosition = span;
        load(v);
        ASSERT_EQ(v.Bars[3].Date, QStringLiteral("2002/11/01"));  // closed by 2002/11/04
        const bool months = span <= 2;
        EXPECT_EQ(inked(v.Image1, 5, 50, kRed), months);  // 2002/10
        EXPECT_FALSE(inked(v.Image1, 65, 180, kRed));
        EXPECT_EQ(inked(v.Image1, 185, 230, kRed), months);  // 2002/11
        EXPECT_EQ(inked(v.Image1, 5, 50, kBlue), !months);   // 2002
        EXPECT_FALSE(inked(v.Image1, 65, 600, kBlue));
    }
}

// A strip lower than five rows and a line of text, as a small window or ratio
// draws it, lifts its labels so that they stay whole.
TEST_F(DateLabels, ALowStripKeepsItsLabelsWhole)
{
    f.addTradingDays(QDate(2002, 12, 23), QDate(2003, 1, 10), 50, 0.5);
    ChartView v = viewOf(PeriodKind::Daily, QDate(2002, 1, 1), QDate(2002, 12, 23), QDate(2003, 1, 10));
    v.Image1.resize(600, 14);
    draw.FillPaneBackground(v.Image1);
    load(v);
    const int top = v.Image1.height() - v.Image1.lineHeight();
    ASSERT_LT(top, 5);
    Canvas alone(600, 14);
    draw.FillPaneBackground(alone);
    alone.setFontColor(kRed);
    alone.textOut(5, top, QStringLiteral("2002/12"));
    int ink = 0;
    for (int x = 5; x < 5 + alone.textWidth(QStringLiteral("2002/12")); ++x)
        for (int y = 0; y < 14; ++y) {
            ink += alone.pixel(x, y) == kRed;
            EXPECT_EQ(v.Image1.pixel(x, y), alone.pixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
}

TEST_F(DateLabels, MonthlyBarsTakeTheYearOfTheirOwnDays)
{
    f.addTradingDays(QDate(2001, 10, 1), QDate(2002, 3, 8), 50, 0.1);
    ChartView v = viewOf(PeriodKind::Monthly, QDate(2001, 1, 1), QDate(2001, 10, 1), QDate(2002, 3, 31));
    v.SpanPosition = 0;
    load(v);
    ASSERT_EQ(v.Bars.size(), 6u);
    EXPECT_TRUE(inked(v.Image1, 5, 50, kBlue));     // October 2001
    EXPECT_FALSE(inked(v.Image1, 65, 180, kBlue));  // November and December
    EXPECT_TRUE(inked(v.Image1, 185, 230, kBlue));  // January 2002
    EXPECT_FALSE(inked(v.Image1, 245, 600, kBlue));
    EXPECT_FALSE(inked(v.Image1, 0, 600, kRed));
}

}  // namespace
