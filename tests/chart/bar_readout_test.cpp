/*
 * Tests the bar readout. barUnderX finds the bar under a mouse x. readBar turns a bar and the
 * quote table's cells into the value strip and the captions and labels of the two panes. The file
 * also covers highlightQuoteRow, which chart holds the quote rows, and the candle mark drawn with
 * DrawKMark. barsAt builds bars that carry only an x. ReadoutBench adds a bar and a ReadoutChoice
 * to PaneBench and seeds row 1 of the table, where readBar looks up each indicator by column.
 * Every readBar test passes the bench's table, choice, periods and colors, and checks the optional
 * result.
 */
#include "chart/bar_readout.h"
#include "chart/candle_mark.h"
#include "chart/chart_view.h"
#include "indicators/period_bars.h"
#include "tests/chart/pane_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A pane list's index past its last kind: nothing chosen.
constexpr int kPastTheLastKind = kPaneKindCount;

// Each bar keeps the same code and a default date, with the given x as its third field, which is
// what barUnderX compares.
StkDataList barsAt(std::initializer_list<double> xs)
{
    StkDataList bars;
    for (double x : xs) bars.push_back({QStringLiteral("2330"), {}, x});
    return bars;
}

// With bars at 5, 15 and 25, an x strictly between bar i and bar i+1 picks bar i. An x exactly on
// a bar, or left of the first, gives -1. Any x past the last bar picks the last, as 26 and 900
// both give 2.
TEST(barUnderX, StrictSlotsAndTheLastBarToTheRight)
{
    const StkDataList bars = barsAt({5, 15, 25});
    const std::pair<int, int> cases[] = {{4, -1}, {5, -1},  {6, 0},  {14, 0}, {15, -1},
                                         {16, 1}, {25, -1}, {26, 2}, {900, 2}};
    for (auto [x, bar] : cases) EXPECT_EQ(barUnderX(bars, x), bar) << "x " << x;
    EXPECT_EQ(barUnderX({}, 10), -1);
}

TEST(barUnderX, BarsNarrowerThanAPixel)
{
    const StkDataList bars = barsAt({5, 5.4, 5.8, 6.2});
    EXPECT_EQ(barUnderX(bars, 6), 2);  // only 5.8 < 6 < 6.2 holds the pixel
}

// Row 1 gets the values 58, 59, 60, 67, 68 and 69 in columns 8, 9, 10, 17, 18 and 19, and 48.5 in
// column 25. The bar sits at x 5 with O 61.5, C 62.25, H 63, L 60.004 and Q 1234.5. Only the first
// three averages are chosen, and the stock item carries padding that the readout trims.
struct ReadoutBench : PaneBench {
    ReadoutBench()
    {
        setColumn(0, {"2002/05/13"});
        for (int c : {8, 9, 10, 17, 18, 19}) table.grid().setCell(c, 1, QString::number(50 + c));
        table.grid().setCell(25, 1, QStringLiteral("48.5"));
        bar = {QStringLiteral("2330"), QStringLiteral("2002/05/13"), 5, 61.5, 62.25, 63, 60.004, 1234.5, 1};
        choice.stockItem = QStringLiteral(" 2330 台積電 ");
        choice.averages = {true, true, true, false, false, false};
    }
    StkData::tStkData bar;
    ReadoutChoice choice;
};

TEST(readBar, ValueStripAndAverages)
{
    ReadoutBench b;
    // Prices come out at two decimals, so 60.004 reads "60.00" and 1234.5 reads "1234.50". Average
    // 0 comes from column 8 and average 2 from column 10.
    const auto r = readBar(b.bar, b.table, b.choice, b.periods, b.colors);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lbStkDate, QStringLiteral("2002/05/13"));
    EXPECT_EQ(r->lbStkName, QStringLiteral("2330 台積電"));
    EXPECT_EQ(r->lbStkO, QStringLiteral("61.50"));
    EXPECT_EQ(r->lbStkC, QStringLiteral("62.25"));
    EXPECT_EQ(r->lbStkH, QStringLiteral("63.00"));
    EXPECT_EQ(r->lbStkL, QStringLiteral("60.00"));
    EXPECT_EQ(r->lbStkQ, QStringLiteral("1234.50"));
    EXPECT_EQ(r->lbSpAv[0], QStringLiteral("58.00"));
    EXPECT_EQ(r->lbSpAv[2], QStringLiteral("60.00"));
    EXPECT_EQ(r->lbSpAv[3], QString());  // box cleared: empty although the cell holds a value
    // Column 25 holds 48.5, yet the SAR box is expected empty under this choice.
    EXPECT_EQ(r->lbSpSAR, QString());
}

TEST(readBar, NoPriceNoReadout)
{
    ReadoutBench b;
    // A volume of 0.0005 makes readBar return nothing at all, so even the price strip is not
    // filled.
    b.bar.Volume = 0.0005;
    EXPECT_FALSE(readBar(b.bar, b.table, b.choice, b.periods, b.colors));
}

TEST(readBar, KdWorkedExample)
{
    ReadoutBench b;
    // Column 12 feeds K and column 13 feeds D. 81.234 is cut to two decimals, and an empty cell
    // leaves the value empty.
    b.table.grid().setCell(12, 1, QStringLiteral("81.234"));
    b.table.grid().setCell(13, 1, QString());
    b.choice.upperKind = PaneKind::KD;
    b.choice.lowerKind = PaneKind::KD;
    const auto r = readBar(b.bar, b.table, b.choice, b.periods, b.colors);
    ASSERT_TRUE(r && r->upper);
    EXPECT_EQ(r->upper->caption1, QStringLiteral("9日K值"));
    EXPECT_EQ(r->upper->caption2, QStringLiteral("9日D值"));
    EXPECT_EQ(r->upper->value1, QStringLiteral("81.23"));
    EXPECT_EQ(r->upper->value2, QString());  // no D: empty value, hidden label
    // The label text is the caption, a colon and the value. The "9" in the caption comes from the
    // bench's periods.
    EXPECT_EQ(r->upper->labels[0].text, QStringLiteral("9日K值:81.23"));
    EXPECT_TRUE(r->upper->labels[0].visible);
    EXPECT_EQ(r->upper->labels[0].color, 0x008000u);
    EXPECT_FALSE(r->upper->labels[1].visible);
    EXPECT_EQ(r->upper->caption1Back, 0x008000u);
    EXPECT_EQ(r->upper->caption2Back, 0x0000FFu);
}

TEST(readBar, VolumeInTheUpperPaneKdInTheLower)
{
    ReadoutBench b;
    // The Volume pane reads column 5 for the volume and columns 40 and 41 for its two averages.
    // The KD pane in the lower pane still reads columns 12 and 13.
    b.table.grid().setCell(5, 1, QStringLiteral("1234.50"));
    b.table.grid().setCell(40, 1, QStringLiteral("1100.4"));
    b.table.grid().setCell(41, 1, QStringLiteral("1000.5"));
    b.table.grid().setCell(12, 1, QStringLiteral("20"));
    b.table.grid().setCell(13, 1, QStringLiteral("30"));
    b.choice.upperKind = PaneKind::Volume;
    b.choice.lowerKind = PaneKind::KD;
    const auto r = readBar(b.bar, b.table, b.choice, b.periods, b.colors);
    ASSERT_TRUE(r && r->upper && r->lower);
    EXPECT_EQ(r->upper->caption1, QStringLiteral("成交量"));
    EXPECT_EQ(r->upper->caption2, QString());
    // 1234.50 becomes 1235, 1100.4 becomes 1100 and 1000.5 becomes 1001, each rounded to a whole
    // number.
    EXPECT_EQ(r->upper->value1, QStringLiteral("1235"));  // whole numbers, halves away from zero
    EXPECT_EQ(r->upper->value2, QString());
    const QStringList labels{QStringLiteral("成交量:1235"), QStringLiteral("5日:1100"), QStringLiteral("10日:1001"),
                             QString()};
    const Canvas::Color colors[] = {0x0000FF, 0x008000, 0xFF00FF};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r->upper->labels[i].text, labels[i]) << i;
        EXPECT_EQ(r->upper->labels[i].visible, i < 3) << i;  // no third average yet
        if (i < 3) {
            EXPECT_EQ(r->upper->labels[i].color, colors[i]);
        }
    }
    EXPECT_EQ(r->lower->labels[0].text, QStringLiteral("9日K值:20.00"));
    EXPECT_EQ(r->lower->labels[1].text, QStringLiteral("9日D值:30.00"));
}

// The same kind gets different captions in the upper and lower pane for MACD and RSI, while MTM
// and OSC both show the MTM captions. A label need not be caption plus value: the lower RSI label
// drops a character that its caption keeps.
TEST(readBar, CaptionsDifferBetweenThePanes)
{
    struct Case {
        PaneKind kind;
        const char *upper1, *upper2, *upperLabel2, *lower1, *lower2, *lowerLabel2;
    };
    const Case cases[] = {
        {PaneKind::MACD, "26日DIF", "9日MACD", "9日MACD:1.00", "26日DIF值", "9日MACD均值", "9日MACD均值:1.00"},
        {PaneKind::RSI, "6日RSI值", "12日RSI值", "12日RSI值:1.00", "6日RSI值", "12日RSI值", "12日RSI:1.00"},
        {PaneKind::MTM, "12日MTM值", "10日MTM均值", "10日MTM均值:1.00", "12日MTM值", "10日MTM均值", "10日MTM均值:1.00"},
        {PaneKind::OSC, "12日MTM值", "10日MTM均值", "10日MTM均值:1.00", "12日MTM值", "10日MTM均值", "10日MTM均值:1.00"},
    };
    ReadoutBench b;
    // A 1 in columns 15, 23, 24 and 30 gives every kind's second value as "1.00". paneListIndex is
    // streamed with each check to name the failing case.
    for (int c : {15, 23, 24, 30}) b.table.grid().setCell(c, 1, QStringLiteral("1"));
    for (const Case& c : cases) {
        b.choice.upperKind = b.choice.lowerKind = c.kind;
        const auto r = readBar(b.bar, b.table, b.choice, b.periods, b.colors);
        ASSERT_TRUE(r && r->upper && r->lower);
        EXPECT_EQ(r->upper->caption1, QString::fromUtf8(c.upper1)) << paneListIndex(c.kind);
        EXPECT_EQ(r->upper->caption2, QString::fromUtf8(c.upper2)) << paneListIndex(c.kind);
        EXPECT_EQ(r->upper->labels[1].text, QString::fromUtf8(c.upperLabel2)) << paneListIndex(c.kind);
        EXPECT_EQ(r->lower->caption1, QString::fromUtf8(c.lower1)) << paneListIndex(c.kind);
        EXPECT_EQ(r->lower->caption2, QString::fromUtf8(c.lower2)) << paneListIndex(c.kind);
        EXPECT_EQ(r->lower->labels[1].text, QString::fromUtf8(c.lowerLabel2)) << paneListIndex(c.kind);
    }
}

TEST(readBar, HiddenLabelsStillFillTheInformationPage)
{
    ReadoutBench b;
    // OBV reads column 32, and -1500 comes out as "-1500.00".
    b.table.grid().setCell(32, 1, QStringLiteral("-1500"));
    b.choice.upperKind = PaneKind::OBV;
    b.choice.lowerKind = paneKindAt(kPastTheLastKind);  // no kind: labels left as they are
    // With indexShow off, every upper label is hidden, yet its caption and value are still filled.
    b.choice.indexShow = false;
    const auto r = readBar(b.bar, b.table, b.choice, b.periods, b.colors);
    ASSERT_TRUE(r && r->upper);
    EXPECT_FALSE(r->lower);
    EXPECT_EQ(r->upper->caption1, QStringLiteral("OBV"));
    EXPECT_EQ(r->upper->value1, QStringLiteral("-1500.00"));
    for (const PaneValueLabel& l : r->upper->labels) EXPECT_FALSE(l.visible);
}

TEST(highlightQuoteRow, AquaRowOnWhiteAndTheCurrentRow)
{
    PaneBench b;
    // Four closes give quote rows 1 to 4.
    b.loadCloses({10, 11, 12, 13});
    TextGrid& g = b.table.grid();
    g.setBackColor(3, 1, TextGrid::Aqua);  // an earlier highlight
    highlightQuoteRow(g, 3);
    EXPECT_EQ(g.activeRow(), 3);
    // Every column of row 3 must be Aqua, and every other row White, so the earlier Aqua cell in
    // column 1 is repainted as part of the row.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= QuoteTable::kColumns; ++c)
            ASSERT_EQ(g.backColor(c, r), r == 3 ? TextGrid::Aqua : TextGrid::White) << c << "," << r;
}

TEST(QuoteRows, OnlyTheChartThatLoadedThemHoldsThem)
{
    // holdsQuoteRows is true only for the view whose Owner and Code were last passed to
    // fillQuoteTable. Refilling the table for b takes the rows from a.
    ChartView a, b;
    QuoteTable table;
    fillQuoteTable(table, {}, a.Owner, a.Code);
    EXPECT_TRUE(holdsQuoteRows(a, table));
    EXPECT_FALSE(holdsQuoteRows(b, table));
    fillQuoteTable(table, {}, b.Owner, b.Code);
    EXPECT_FALSE(holdsQuoteRows(a, table));
}

TEST(CandleMark, FiveLinesInBlueOverTheChart)
{
    const StkData::tStkData bar{QStringLiteral("2330"), QStringLiteral("2002/05/13"), 5, 61.5, 62.25, 63, 60.004, 1};
    // The mark has five lines: the date, then O, C, H and L each at two decimals.
    EXPECT_EQ(kMarkLines(bar),
              (QStringList{QStringLiteral("2002/05/13"), QStringLiteral("O:61.50"), QStringLiteral("C:62.25"),
                           QStringLiteral("H:63.00"), QStringLiteral("L:60.00")}));
    // A canvas filled with 0xFFFFFF, so any 0x0000FF pixel found later is ink from the mark.
    Canvas image(200, 200);
    image.setBrush(0xFFFFFF);
    image.setPen(0xFFFFFF);
    image.rectangle(0, 0, 200, 200);
    // A candle under the day line at column 40: the mark stands over it.
    MarkSpace space;
    // Registering the candle's rectangle (x 38, y 80, 8 by 15) with the MarkSpace makes DrawKMark
    // place the mark above y 80.
    space.addCandle(image, QRect(38, 80, 8, 15));
    const QRect place = DrawKMark(image, space, bar, 40);
    EXPECT_EQ(place.left(), 40);
    EXPECT_LT(place.bottom(), 80);
    const int top = place.top();
    // Each line's ink lies within its 10-pixel band, starting at column 40.
    for (int line = 0; line < 5; ++line) {
        int ink = 0;
        for (int y = top + 10 * line; y < top + 10 + 10 * line; ++y)
            for (int x = 0; x < 200; ++x) {
                if (image.pixel(x, y) != 0x0000FF) continue;
                ++ink;
                EXPECT_GE(x, 40);
            }
        EXPECT_GT(ink, 0) << line;
    }
    // The row just above the mark's top carries no ink, so the five 10-pixel bands begin at
    // place.top().
    EXPECT_EQ(countInRow(image, top - 1, 0x0000FF), 0);
    EXPECT_EQ(image.pixel(100, 90), 0xFFFFFFu);  // a clear brush: the chart shows through
    // A second click on the next bar stacks its mark instead of writing over the first.
    StkData::tStkData next = bar;
    next.Date = QStringLiteral("2002/05/14");
    // The next candle is registered at x 46 and its mark drawn at x 48. The second rectangle must
    // not meet the first.
    space.addCandle(image, QRect(46, 80, 8, 15));
    const QRect second = DrawKMark(image, space, next, 48);
    EXPECT_FALSE(second.intersects(place));
}

// On a ground the blue does not read on, the mark stands on a patch of its own; its
// lines keep clear of the patch's sides, so the text never touches its box.
TEST(CandleMark, TheLinesKeepOffThePatchSides)
{
    const StkData::tStkData bar{QStringLiteral("2330"), QStringLiteral("2002/05/13"), 5, 61.5, 62.25, 63, 60.004, 1};
    Canvas image(200, 200);
    image.setBrush(0x000000);
    image.setPen(0x000000);
    image.rectangle(0, 0, 200, 200);
    MarkSpace space;
    space.setGround(0x000000);
    const QRect place = DrawKMark(image, space, bar, 40);
    // The patch colour is read from the mark's top-left corner and must differ from the 0x000000
    // ground.
    const Canvas::Color patch = image.pixel(place.left(), place.top());
    ASSERT_NE(patch, 0x000000u);
    // left starts at the right edge and right at the left edge, so any non-patch pixel pulls them
    // past each other. If no text is drawn, left stays above right and the assert fails.
    int left = place.right();
    int right = place.left();
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            if (image.pixel(x, y) == patch) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    ASSERT_LT(left, right);  // the text is drawn
    EXPECT_GE(left - place.left(), 2);
    EXPECT_GE(place.right() - right, 2);
}

}  // namespace
