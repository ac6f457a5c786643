/*
 * Checks the candle classifier and the cent-based grading helpers it relies on. A table of open,
 * close, high and low prices is run through classifyCandle, and each result's code, name and
 * strength are compared with the expected text. Further tests check the day limit and its thirds,
 * the merging of consecutive bars into one virtual candle, and the text ClassifyKLine writes into
 * a recording target. They also check that round2 agrees with the text rounding used elsewhere and
 * that cents stays bounded on huge or infinite input.
 */
#include "patterns/candle_classes.h"
#include "patterns/candle_grading.h"
#include "platform/number_text.h"
#include "tests/patterns/bar_fixture.h"

#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

namespace {

// One row of the classifier table: a label printed on failure, four prices in classifyCandle's
// argument order, and the three expected strings, all empty when no class fits.
struct CandleCase {
    const char* what;
    double open, close, high, low;
    const char* code;
    const char* name;
    const char* strength;
};

// Value-parameterised fixture, so each kCases row runs as its own test.
class CandleClasses : public testing::TestWithParam<CandleCase> {};

TEST_P(CandleClasses, ClassifiesTheCandle)
{
    const CandleCase& c = GetParam();
    // The three fields are compared separately, so a failure names the field that differs, and the
    // row label follows it.
    const CandleClass k = classifyCandle(c.open, c.close, c.high, c.low);
    EXPECT_EQ(k.Code, QString::fromUtf8(c.code)) << c.what;
    EXPECT_EQ(k.Name, QString::fromUtf8(c.name)) << c.what;
    EXPECT_EQ(k.Strength, QString::fromUtf8(c.strength)) << c.what;
}

// T = 3.50 at close 50.00: T/3 1.1667, 2T/3 2.3333.
const CandleCase kCases[] = {
    {"medium body, no shadows", 48, 50, 50, 48, "1B", "中紅線", "中"},
    {"long body, no shadows", 46, 50, 50, 46, "1A", "長紅線", "強"},
    {"short body, no shadows", 49, 50, 50, 49, "1C", "小紅線", "弱"},
    {"upper shadow twice the body", 48, 50, 54, 48, "2A", "長上影陽線", "強"},
    {"upper shadow below the body, body medium", 48, 50, 51, 48, "2CB", "中紅短上影線", "影線弱實體中"},
    {"upper shadow below the body, body long", 46, 50, 51, 46, "2CA", "長紅短上影線", "影線弱實體強"},
    {"upper shadow below the body, body short", 49, 50, 50.5, 49, "2C", "短上影陽線", "弱"},
    {"upper shadow equal to the body", 48, 50, 52, 48, "2B", "中上影陽線", "中"},
    {"upper shadow just below twice the body", 48, 50, 53.99, 48, "2B", "中上影陽線", "中"},
    {"lower shadow equal to the body", 48, 50, 50, 46, "3B", "中下影陽線", "中"},
    {"lower shadow twice the body", 48, 50, 50, 44, "3A", "長下影陽線", "強"},
    {"lower shadow just below the body", 48, 50, 50, 46.01, "3CB", "中紅短下影線", "影線弱實體中"},
    {"both shadows, the upper longer than the body", 48, 50, 52.5, 47, "4B", "陽紡錘", "影線愈長就愈強"},
    {"both shadows equal to the body", 48, 50, 52, 46, "4AB", "中紅紡錘線", "影線弱實體中"},
    {"both shadows short, body long", 46, 50, 51, 45, "4AA", "長紅紡錘線", "影線弱實體強"},
    {"both shadows short, body short", 49, 50, 50.5, 48.5, "4A", "上下均短陽紡錘", "弱"},
    {"falling, no shadows, medium", 50, 48, 50, 48, "5B", "中黑線", "中"},
    {"falling upper shadow equal to the body", 50, 48, 52, 48, "6B", "中上影陰線", "中"},
    {"falling upper shadow twice the body", 50, 48, 54, 48, "6A", "長上影陰線", "強"},
    {"falling upper shadow short, body long", 52, 48, 53, 48, "6CA", "長黑短上影線", "實體強影線弱"},
    {"falling lower shadow equal to the body", 50, 48, 50, 46, "7B", "中下影陰線", "中"},
    {"falling lower shadow twice the body", 50, 48, 50, 44, "7A", "長下影陰線", "強"},
    {"falling lower shadow short, body short", 49, 48, 49, 47.5, "7C", "短下影陰線", "弱"},
    {"falling, both shadows equal to the body", 50, 48, 52, 46, "8AB", "中黑紡錘線", "實體中影線弱"},
    {"falling, the lower shadow longer than the body", 50, 48, 51, 45.9, "8B", "陰紡錘", "影線愈長就愈強"},
    {"cross, upper short and lower long", 50, 50, 51, 47, "9E", "上短下長十字線", "中"},
    {"cross, both short", 50, 50, 51, 49, "9A", "上下均短十字線", "弱"},
    {"cross, upper long and lower medium", 50, 50, 53, 48, "9I", "上長下中十字線", "強"},
    {"flat line", 50, 50, 50, 50, "12A", "一字線", "強"},
    {"high below the body", 48, 50, 49, 48, "", "", ""},
    {"low above the body", 50, 48, 50, 48.5, "", "", ""},
    // A shadow of exactly 2T/3: long on a T line or tombstone, medium on a cross.
    {"T 0.27, T line of 0.18", 3.90, 3.90, 3.90, 3.72, "10C", "長T字線", "強"},
    {"T 0.27, T line of 0.17", 3.90, 3.90, 3.90, 3.73, "10B", "中T字線", "中"},
    {"T 0.27, tombstone of 0.18", 3.90, 3.90, 4.08, 3.90, "11C", "長墓碑十字線", "強"},
    {"T 0.27, cross of 0.18 both ways", 3.90, 3.90, 4.08, 3.72, "9B", "上下均中十字線", "中"},
    {"T 0.27, cross of 0.19 up and 0.18 down", 3.90, 3.90, 4.09, 3.72, "9I", "上長下中十字線", "強"},
    {"T 2.49, T line of 1.66", 35.60, 35.60, 35.60, 33.94, "10C", "長T字線", "強"},
    {"T 2.49, tombstone of 1.66", 35.60, 35.60, 37.26, 35.60, "11C", "長墓碑十字線", "強"},
    {"T 2.49, tombstone of 1.65", 35.60, 35.60, 37.25, 35.60, "11B", "中墓碑十字線", "中"},
    {"T 2.49, cross of 1.66 both ways", 35.60, 35.60, 37.26, 33.94, "9B", "上下均中十字線", "中"},
    {"T 2.49, short T line of T/3 (0.83)", 35.60, 35.60, 35.60, 34.77, "10A", "短T字線", "弱"},
    {"prices round before they compare", 48.004, 49.996, 50.001, 47.999, "1B", "中紅線", "中"},
};

// Expands every kCases row into one test instance under the Table prefix.
INSTANTIATE_TEST_SUITE_P(Table, CandleClasses, testing::ValuesIn(kCases));

TEST(CandleGrading, DayLimitAndThirdsAreExactInCents)
{
    // Both expected values equal 7% of the close rounded to cents: 50 × 0.07 = 3.50 and 35.60 ×
    // 0.07 = 2.492, which becomes 2.49.
    EXPECT_DOUBLE_EQ(candle::DayLimit(50.0), 3.50);
    EXPECT_DOUBLE_EQ(candle::DayLimit(35.60), 2.49);
    // Two thirds of 2.49 is exactly 1.66 in cents, so the at-least test holds and the
    // strictly-above test fails; a comparison done in doubles could go either way.
    EXPECT_TRUE(candle::atLeastTwoThirds(1.66, 2.49));
    EXPECT_FALSE(candle::aboveTwoThirds(1.66, 2.49));
    // 2.10 / 3 is exactly 0.70, so 0.70 counts as at most a third and 0.71, one cent more, does
    // not.
    EXPECT_TRUE(candle::atMostThird(0.70, 2.10));
    EXPECT_FALSE(candle::atMostThird(0.71, 2.10));
}

TEST(VirtualKLine, TakesFirstOpenLastCloseAndExtremes)
{
    // Each bar is open, close, high, low.
    const StkDataList bars = barsOf({{10, 11, 12, 9}, {11, 13, 15, 10.5}, {13, 12, 13.5, 8}});
    // Judging by the expected values, the second argument is the index of the last bar and the
    // third is how many bars end there. With 2 and 3 this covers bars 0 to 2: open 10 from the
    // first bar, close 12 from the last, high 15 and low 8 as the extremes.
    const Candle v = VirtualKLine(bars, 2, 3);
    EXPECT_EQ(v.Open, 10);
    EXPECT_EQ(v.Close, 12);
    EXPECT_EQ(v.High, 15);
    EXPECT_EQ(v.Low, 8);
    // Two bars ending at index 2 start at bar 1, so the open becomes 11 while the low 8 still
    // comes from bar 2.
    const Candle two = VirtualKLine(bars, 2, 2);
    EXPECT_EQ(two.Open, 11);
    EXPECT_EQ(two.Low, 8);
}

// Stands in for the display, keeping the last code and text written for each page or box so tests
// can read them back.
struct RecordingTarget : KLineReadingTarget {
    void setPatternCode(CandlePage page, const QString& code) override { codes[page] = code; }
    void setReading(KLineBox box, const QString& text) override { texts[box] = text; }
    std::map<CandlePage, QString> codes;
    std::map<KLineBox, QString> texts;
};

TEST(ClassifyKLine, PageOneShowsDateCodeAndTheStoredPrices)
{
    const StkDataList bars = barsOf({{48.004, 50, 50, 48}});
    RecordingTarget t;
    // The prices passed in are whole, while the bar's stored open is 48.004. Either way the text
    // shows 48.00, and the body of 2 against a limit of 3.50 gives the medium class 1B.
    ClassifyKLine(t, bars[0], QStringLiteral("2330"), bars[0].Date, 48, 50, 50, 48, CandlePage::Single);
    EXPECT_EQ(t.codes[CandlePage::Single], QStringLiteral("1B"));
    EXPECT_EQ(t.texts[CandlePage::Single],
              QStringLiteral("日期: 2024/01/02  股票代號: 2330\n中紅線\n強烈度: 中\n開盤: 48.00\n收盤: 50.00\n"
                             "最高: 50.00\n最低: 48.00"));
}

TEST(ClassifyKLine, PageThreeWritesSlotThreeWithTheLastCloseLine)
{
    const StkDataList bars = barsOf({{50, 50}});
    RecordingTarget t;
    // Only the explicit prices are classified. 48.001 rounds to 48.00, so the body is 2 and the
    // upper shadow 54 − 50 = 4 is twice the body, which gives 2A.
    ClassifyKLine(t, bars[0], QStringLiteral("2330"), bars[0].Date, 48.001, 50, 54, 48, CandlePage::Virtual3);
    EXPECT_EQ(t.codes[CandlePage::Virtual3], QStringLiteral("2A"));
    // Writing the three-bar page must not touch the single-candle slot.
    EXPECT_FALSE(t.codes.contains(CandlePage::Single));
    EXPECT_EQ(t.texts[CandlePage::Virtual3],
              QStringLiteral("三根k線合成之虛擬K線\n長上影陽線\n強烈度: 強\n第一根K線開盤價: 48.00\n"
                             "最後一根K線收盤價: 50.00\n三根K線中最高價: 54.00\n三根K線中最低價: 48.00"));
}

TEST(ClassifyKLine, UnclassifiedCandleWritesAnEmptyCode)
{
    const StkDataList bars = barsOf({{50, 48, 50, 48.5}});
    RecordingTarget t;
    // The slot is filled first so the test shows that an unclassified candle overwrites it with an
    // empty code instead of leaving the old one.
    t.codes[CandlePage::Single] = QStringLiteral("1A");
    ClassifyKLine(t, bars[0], QStringLiteral("2330"), bars[0].Date, 50, 48, 50, 48.5, CandlePage::Single);
    EXPECT_TRUE(t.codes[CandlePage::Single].isEmpty());
    // The name line of the reading is the second line, and it is empty when no class fits.
    EXPECT_TRUE(t.texts[CandlePage::Single].split('\n').at(1).isEmpty());
}

}  // namespace

namespace {

// round2 must match numtext::roundTo on exact half-cents, on the doubles just beside them, on
// negatives and zero, and on values up to 200 reached in steps of 0.007, each also scaled by 0.07.
TEST(CandleGrading, RoundingAgreesWithTheTextRoundTrip)
{
    // Halves of a cent, values just beside them, and a spread of prices.
    std::vector<double> values{0.125, 1.005, 2.675, 7.175, 3.745, 102.5 * 0.07, -0.125, -1.005, 0.0, 1e-9, 99999.995};
    for (int cents = 0; cents < 200000; cents += 7) {
        const double v = cents / 1000.0;
        values.push_back(v);
        values.push_back(v * 0.07);
        // The neighbouring doubles on both sides catch any rounding that snaps to the wrong cent
        // near a boundary.
        values.push_back(std::nextafter(v, 1e9));
        values.push_back(std::nextafter(v, -1e9));
    }
    for (double v : values) ASSERT_EQ(candle::round2(v), numtext::roundTo(v, 2)) << v;
}

TEST(CandleGrading, RoundedPricesAreWholeCents)
{
    // Every third cent count from −20,000.00 to 20,000.00 must round-trip through roundTo and
    // cents unchanged.
    for (long long c = -2000000; c <= 2000000; c += 3) ASSERT_EQ(candle::cents(numtext::roundTo(c / 100.0, 2)), c) << c;
    // Counts up to about 9.0e14 cents must still convert back exactly from their double value.
    for (const long long c : {999999999999LL, 123456789012345LL, 900719925474099LL})
        EXPECT_EQ(candle::cents(c / 100.0), c) << c;
    // Far past any price: a bound, never an undefined cast.
    const candle::Cents bound = candle::Cents{1} << 53;
    EXPECT_EQ(candle::cents(1e300), bound);
    EXPECT_EQ(candle::cents(std::numeric_limits<double>::infinity()), bound);
    EXPECT_EQ(candle::cents(-1e300), -bound);
}

}  // namespace
