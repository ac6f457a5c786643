/*
 * Checks the two- and three-bar candle matchers against hand-built days. Each pattern code has a
 * fixture that must match it. It also has a neighbour, the same days with one condition broken,
 * which must give a named other code or the empty-code no-pattern result. A table test ties the
 * fixtures to the matchers' pattern lists, and the remaining tests pin exact boundaries,
 * price-level invariance, rounding to the cent and missing days. match builds bars through barsOf
 * and asks about the last of two or three bars.
 */
#include "patterns/bar_patterns.h"
#include "tests/patterns/bar_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

QString resultOf(const std::optional<BarPattern>& p) { return p ? p->resultText() : QStringLiteral("<none>"); }

// A fixture built for one pattern and its nearest neighbour: the same days with
// one condition broken, which must give another result (named, so that the test
// shows which rule took over).
struct PatternCase {
    const char* code;
    std::vector<FixtureDay> days;
    std::vector<FixtureDay> neighbour;
    const char* neighbourCode;  // "" when nothing fits the neighbour
};

// Two days are matched at index 1 and three at index 2, the last bar in each case.
std::optional<BarPattern> match(const std::vector<FixtureDay>& days)
{
    StkDataList bars;
    if (days.size() == 2)
        bars = barsOf({days[0], days[1]});
    else
        bars = barsOf({days[0], days[1], days[2]});
    return days.size() == 2 ? matchTwoBar(bars, 1) : matchThreeBar(bars, 2);
}

class BarPatterns : public testing::TestWithParam<PatternCase> {};

// The neighbour must still give a result, and its Code must differ from the fixture's and equal
// neighbourCode, so an empty neighbourCode asks for the no-pattern result.
TEST_P(BarPatterns, FixtureFoundAndNeighbourNot)
{
    const PatternCase& c = GetParam();
    const auto found = match(c.days);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Code, QString::fromUtf8(c.code)) << qPrintable(resultOf(found));
    const auto near = match(c.neighbour);
    ASSERT_TRUE(near.has_value());
    EXPECT_NE(near->Code, QString::fromUtf8(c.code));
    EXPECT_EQ(near->Code, QString::fromUtf8(c.neighbourCode)) << qPrintable(resultOf(near));
}

// Example: 2001 has a red day from 100 to 105 and a black day from 106 to 101, closing below the
// body's midpoint of 102.5; the neighbour closes at 103, above it, and gives 2002.
const PatternCase kTwoBar[] = {
    {"2001", {{100, 105}, {106, 101}}, {{100, 105}, {107, 103}}, "2002"},
    {"2002", {{100, 105}, {107, 103}}, {{100, 105}, {109, 105}}, "2003"},
    {"2003", {{100, 105}, {109, 105}}, {{102, 105}, {109, 105}}, ""},
    {"2004", {{100, 102}, {99, 95}}, {{100, 102}, {100, 96}}, ""},
    {"2005", {{100, 102}, {103, 99}}, {{100, 102}, {104.5, 100.5}}, ""},
    {"2006", {{100, 105}, {104, 101}}, {{100, 105}, {104, 99.5}}, ""},
    {"2201", {{100, 105}, {100, 95}}, {{100, 105}, {100.5, 95}}, ""},
    {"2101", {{105, 100}, {99, 103}}, {{105, 100}, {98, 102}}, "2204"},
    {"2102", {{105, 100}, {96, 100}}, {{105, 100}, {97, 100}}, "2203"},
    {"2103", {{101, 99}, {102, 106}}, {{101, 99}, {101, 105}}, ""},
    {"2104", {{101, 99}, {98, 102}}, {{101, 99}, {96.5, 100.5}}, ""},
    {"2105", {{105, 100}, {101, 104}}, {{105, 100}, {101.5, 105.5}}, ""},
    {"2301", {{105, 100}, {105, 109}}, {{105, 100}, {105, 108}}, ""},
    {"2202", {{105, 100, 105, 99}, {97, 99.5}}, {{105, 100, 105, 99}, {97, 99}}, ""},
    {"2203", {{105, 100}, {97, 100}}, {{105, 100}, {97, 100.01}}, ""},
    {"2204", {{105, 100}, {98, 102}}, {{105, 100}, {98.5, 102.5}}, "2101"},
    {"2107", {{105, 100}, {101, 100}}, {{105, 100}, {101, 100, 101, 99.9}}, "2109"},
    {"2007", {{100, 105}, {106, 106, 106.5, 105.5}}, {{102, 105}, {106, 106, 106.5, 105.5}}, ""},
    {"2108", {{105, 100}, {99, 99, 99.5, 98.5}}, {{105, 100}, {100, 100, 100.5, 99.5}}, ""},
    {"2008", {{100, 105}, {101, 104}}, {{100, 105}, {101, 105.5}}, ""},
    {"2109", {{105, 100, 105, 99}, {101, 100}}, {{105, 100, 105, 99}, {101, 99.5}}, ""},
};

// Example: 3002 ends with a third day falling from 53.2 to 51; its neighbour's third day, 53.6 to
// 53.2, gives 3301 instead, and 3301's own neighbour, closing at 53, gives nothing.
const PatternCase kThreeBar[] = {
    {"3001", {{100, 105}, {106, 101.5}, {101, 107}}, {{100, 105}, {106, 101.5}, {101, 105.5}}, ""},
    {"3002", {{50, 53}, {53.5, 53.8}, {53.2, 51}}, {{50, 53}, {53.5, 53.8}, {53.6, 53.2}}, "3301"},
    {"3301", {{50, 53}, {53.5, 53.8}, {53.6, 53.2}}, {{50, 53}, {53.5, 53.8}, {53.6, 53}}, ""},
    {"3003", {{50, 53}, {54, 53.5}, {53.2, 51}}, {{50, 53}, {54, 53.5}, {53.8, 52}}, "3005"},
    {"3004", {{50, 53}, {54, 53.5}, {54.5, 53.2}}, {{50, 53}, {54, 53.5}, {54, 53.2}}, ""},
    {"3005", {{50, 53}, {54, 53.5}, {53.8, 52}}, {{50, 53}, {54, 53.5}, {53.8, 49.9}}, ""},
    {"3006", {{50, 54}, {53.5, 51}, {52, 49}}, {{50, 54}, {53.5, 51}, {52, 50.5}}, ""},
    {"3007", {{50, 51}, {52, 49}, {50, 48}}, {{50, 51}, {52, 49}, {50, 49}}, ""},
    {"3101", {{53, 50}, {49.5, 49.8}, {50.5, 52}}, {{53, 50}, {49.5, 49.8}, {49.8, 52}}, ""},
    {"3102", {{54, 50}, {50.5, 53}, {51, 55}}, {{54, 50}, {50.5, 53}, {51, 53.5}}, ""},
    {"3103", {{51, 50}, {49.5, 52}, {50, 54}}, {{51, 50}, {49.5, 52}, {50, 52}}, ""},
    {"3201", {{55, 50}, {47, 47.5}, {47, 47.41}}, {{55, 50}, {47, 47.5}, {47, 47.4}}, ""},
    {"3104", {{53, 50}, {49.8, 49.5}, {50, 51}}, {{53, 50}, {49.8, 49.5}, {49.8, 51}}, ""},
    {"3202", {{54, 50}, {49, 46}, {47, 49.5}}, {{54, 50}, {49, 46}, {47, 50}}, ""},
    {"3008", {{50, 53}, {53.5, 53.5, 54, 53}, {53, 51}}, {{50, 53}, {53.5, 53.5, 54, 53}, {53.6, 51}}, ""},
    {"3105", {{53, 50}, {49.5, 49.5, 50, 49}, {50, 52}}, {{53, 50}, {49.5, 49.5, 50, 49}, {49.4, 52}}, ""},
    {"3106", {{50, 53}, {52, 55.5}, {54, 58}}, {{50, 53}, {52, 55.5}, {55, 56}}, ""},
    {"3109",
     {{50, 53}, {52, 53.5, 55.5, 52}, {53, 54, 56.5, 53}},
     {{50, 53}, {52, 53.5, 55.5, 52}, {53, 54, 55, 53}},
     ""},
    {"3107", {{50, 53}, {52, 55.5}, {56, 57}}, {{50, 53}, {52, 55.5}, {57.9, 60}}, ""},
    {"3302", {{50, 53}, {53.5, 54}, {53.5, 54.5}}, {{50, 53}, {53.5, 54}, {53.6, 54.5}}, ""},
    {"3009", {{56, 52}, {55, 51}, {54, 50}}, {{56, 52}, {55, 51}, {51.5, 50.5}}, ""},
    {"3010",
     {{50, 50, 51, 49}, {49, 49, 50, 48}, {50.5, 50.5, 51, 50}},
     {{50, 50, 51, 49}, {50, 50, 51, 49}, {50.5, 50.5, 51, 50}},
     ""},
    {"3108", {{55, 50}, {52, 56}, {57, 50}}, {{55, 50}, {52, 56}, {57, 50.5}}, ""},
};

// Each row of both tables becomes one case of the same test, so a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(TwoBar, BarPatterns, testing::ValuesIn(kTwoBar));
INSTANTIATE_TEST_SUITE_P(ThreeBar, BarPatterns, testing::ValuesIn(kThreeBar));

// The counts 21 and 23 equal the rows in kTwoBar and kThreeBar; a pattern added to a matcher's
// list fails here until it is given a fixture.
TEST(BarPatternTables, EveryPatternHasAFixture)
{
    std::set<QString> two, three;
    for (const PatternCase& c : kTwoBar) two.insert(QString::fromUtf8(c.code));
    for (const PatternCase& c : kThreeBar) three.insert(QString::fromUtf8(c.code));
    ASSERT_EQ(twoBarPatterns().size(), 21u);
    ASSERT_EQ(threeBarPatterns().size(), 23u);
    for (const BarPattern& p : twoBarPatterns()) EXPECT_TRUE(two.count(p.Code)) << qPrintable(p.Code);
    for (const BarPattern& p : threeBarPatterns()) EXPECT_TRUE(three.count(p.Code)) << qPrintable(p.Code);
}

TEST(twoBarPatterns, WorkedDarkCloudCover)
{
    const auto p = matchTwoBar(barsOf({{100, 105}, {106, 101}}), 1);
    ASSERT_TRUE(p);
    // The result text is the code followed by the pattern's name.
    EXPECT_EQ(p->resultText(), QStringLiteral("2001烏雲罩頂"));
    EXPECT_EQ(p->Condition, QStringLiteral("第一天中長紅,第二天中長黑,第二天的中長黑收盤價跌到前日中長紅實體的一半"));
    EXPECT_EQ(p->Advice, QStringLiteral("若此時股價於高檔區,則為一強度賣出訊號"));
}

TEST(twoBarPatterns, CloseExactlyAtTheMidpoint)
{
    // Day 1's body from 100 to 105 has its midpoint at 102.5; a close of exactly 102.5 still
    // counts as reaching it, and the same holds for the black-then-red case.
    EXPECT_EQ(resultOf(matchTwoBar(barsOf({{100, 105}, {106.5, 102.5}}), 1)), QStringLiteral("2001烏雲罩頂"));
    EXPECT_EQ(resultOf(matchTwoBar(barsOf({{105, 100}, {98, 102.5}}), 1)), QStringLiteral("2101貫穿線"));
}

// Cases whose result may not depend on the price level: the same candles at
// ×1, ×100 and ×1000 give the same pattern. Each stands on an exact boundary
// where a midpoint or a ratio of binary doubles drifts at one level only.
struct LevelCase {
    const char* what;
    std::vector<FixtureDay> days;
    const char* result;
};
const LevelCase kLevelCases[] = {
    // A close exactly at the middle of day 1's body is 2101 / 2001, not 2204 / 2002.
    {"black then red at the midpoint", {{0.87, 0.81}, {0.80, 0.84}}, "2101貫穿線"},
    {"red then black at the midpoint", {{0.88, 0.94}, {0.95, 0.91}}, "2001烏雲罩頂"},
    // 3001 wants day 2 strictly below the midpoint: exactly at it is no pattern.
    {"3001 at the midpoint", {{0.50, 0.64}, {0.65, 0.57}, {0.56, 0.66}}, "無"},
    {"3001 a cent below", {{0.50, 0.64}, {0.65, 0.56}, {0.55, 0.66}}, "3001翻空最後包容線"},
    // 3201 wants the smaller body above 0.8 of the larger: exactly 0.8 is not.
    {"3201 bodies 0.56 and 0.70", {{10.00, 9.00}, {8.00, 8.56}, {8.00, 8.70}}, "無"},
    {"3201 bodies 0.57 and 0.70", {{10.00, 9.00}, {8.00, 8.57}, {8.00, 8.70}}, "3201空頭併肩白線"},
};

// Lets gtest name each case by its description in test output.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.what; }

// Combine runs each of the six cases at scales 1, 100 and 1000, giving 18 instances.
class AtEveryPriceLevel : public testing::TestWithParam<std::tuple<LevelCase, int>> {};

TEST_P(AtEveryPriceLevel, GivesTheSamePattern)
{
    const auto& [c, scale] = GetParam();
    std::vector<FixtureDay> days;
    // Only open and close are scaled; high and low stay at their defaults and are filled from the
    // body's ends.
    for (const FixtureDay& d : c.days) days.push_back({d.open * scale, d.close * scale});
    EXPECT_EQ(resultOf(match(days)).toStdString(), std::string(c.result)) << c.what << " ×" << scale;
}

INSTANTIATE_TEST_SUITE_P(Table, AtEveryPriceLevel,
                         testing::Combine(testing::ValuesIn(kLevelCases), testing::Values(1, 100, 1000)));

TEST(twoBarPatterns, LongBodyBoundAtCloseHundred)
{
    // Limit 7.00: a body of 3.50 is not long, 3.51 is.
    EXPECT_EQ(resultOf(matchTwoBar(barsOf({{97, 96.6}, {96.5, 100}}), 1)), QStringLiteral("無"));
    // Opening at 96.49 instead of 96.5 makes the body 3.51.
    EXPECT_EQ(resultOf(matchTwoBar(barsOf({{97, 96.6}, {96.49, 100}}), 1)), QStringLiteral("2104陽線吞噬"));
}

TEST(twoBarPatterns, RoundingDecidesEquality)
{
    // The opens 10.004 and 10.001 agree to the cent and count as equal; 10.011 is a cent higher
    // and the pattern is lost.
    EXPECT_EQ(resultOf(matchTwoBar(barsOf({{10.004, 10.5}, {10.001, 9.6}}), 1)).left(4), QStringLiteral("2201"));
    EXPECT_EQ(resultOf(matchTwoBar(barsOf({{10.004, 10.5}, {10.011, 9.6}}), 1)), QStringLiteral("無"));
}

TEST(twoBarPatterns, FlatFirstDayAndMissingFirstDay)
{
    // A flat first day followed by the same second day as the 2001 fixture gives the no-pattern
    // result.
    EXPECT_EQ(resultOf(matchTwoBar(barsOf({{100, 100, 101, 99}, {106, 101}}), 1)), QStringLiteral("無"));
    // Index 0 has no day before it, so there is no result at all.
    EXPECT_FALSE(matchTwoBar(barsOf({{100, 105}}), 0).has_value());
    EXPECT_FALSE(matchTwoBar(barsOf({{100, 105}}), 1).has_value());  // outside the list
}

TEST(threeBarPatterns, ShortSecondBodyAtItsBound)
{
    // Close 30.00: limit 2.10, a third 0.70. A body of 0.70 is short, 0.71 is not.
    EXPECT_EQ(resultOf(matchThreeBar(barsOf({{27, 29}, {29.3, 30}, {29.2, 28}}), 2)), QStringLiteral("3002夜星"));
    // An open of 29.29 makes the body 0.71, which is no longer short.
    EXPECT_EQ(resultOf(matchThreeBar(barsOf({{27, 29}, {29.29, 30}, {29.2, 28}}), 2)), QStringLiteral("無"));
}

TEST(threeBarPatterns, MissingDays)
{
    const StkDataList bars = barsOf({{50, 53}, {53.5, 53.8}});
    // Three-bar matching needs two days before the index, which indexes 0 and 1 lack.
    EXPECT_FALSE(matchThreeBar(bars, 0).has_value());
    EXPECT_FALSE(matchThreeBar(bars, 1).has_value());
}

}  // namespace
