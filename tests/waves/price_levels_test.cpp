#include "state/tfmstk998.h"
#include "waves/price_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

StkData::tStkData bar(double high, double low, double x = 0)
{
    StkData::tStkData b;
    b.High = high;
    b.Low = low;
    b.X = x;
    return b;
}

constexpr WaveMarkMode P = WaveMarkMode::FirstPoint;
constexpr WaveMarkMode L = WaveMarkMode::Level;

struct Expected {
    std::string label;
    double price;
    WaveMarkMode mode;
};

// One call of the level arithmetic with its own window state.
struct Wave {
    StkDataList bars;
    int clickCount = 0;
    WaveState state;
    std::array<double, 4> marks{};

    std::vector<WaveMark> click(WaveChoice choice, int barIndex, double x, double top, double bottom)
    {
        ++clickCount;
        return planPriceLevels({choice, bars, barIndex, x, top, bottom}, clickCount, state, marks);
    }
    std::vector<WaveMark> margin(WaveChoice choice, int barIndex, int count, double top, double bottom)
    {
        clickCount = count;
        return planPriceLevels({choice, bars, barIndex, 0, top, bottom}, clickCount, state, marks);
    }
};

void expectMarks(const std::vector<WaveMark>& got, const std::vector<Expected>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].Label.toStdString(), want[i].label) << i;
        EXPECT_NEAR(got[i].Price, want[i].price, 1e-9) << i << " " << want[i].label;
        EXPECT_EQ(got[i].Mode, want[i].mode) << i;
    }
}

// ---- Every kind and direction, one table ------------------------------------

struct LevelCase {
    const char* name;
    WaveChoice choice;
    StkData::tStkData first;   // the bar of the (first) click
    StkData::tStkData second;  // the bar of the second click (two-click kinds)
    double top;
    double bottom;
    std::vector<Expected> marks;  // of both clicks, in drawing order
};

class LevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTable, DrawsTheMarksAndLevelsOfItsDirection)
{
    const LevelCase& c = GetParam();
    Wave w;
    w.bars = {c.first, c.second};
    std::vector<WaveMark> got = w.click(c.choice, 0, 40, c.top, c.bottom);
    if (c.choice != WaveChoice::IndexResistance && c.choice != WaveChoice::IndexSupport) {
        EXPECT_EQ(w.clickCount, 1);
        const std::vector<WaveMark> second = w.click(c.choice, 1, 90, c.top, c.bottom);
        got.insert(got.end(), second.begin(), second.end());
    }
    EXPECT_EQ(w.clickCount, 0);
    expectMarks(got, c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndDirections, LevelTable,
    ::testing::Values(
        // Resistance above a low of 20: passes of 1.382/1.618 raised by 1 until a
        // level reaches the top (60); the last pass lies beyond it.
        LevelCase{"resistance",
                  WaveChoice::IndexResistance,
                  bar(24, 20),
                  {},
                  60,
                  10,
                  {{"Begin", 20, P},
                   {"20.00*1.382=27.60", 27.6, L},
                   {"20.00*1.618=32.40", 32.4, L},
                   {"20.00*2.382=47.60", 47.6, L},
                   {"20.00*2.618=52.50", 52.5, L},
                   {"20.00*3.382=67.50", 67.5, L},
                   {"20.00*3.618=72.50", 72.5, L}}},
        // Support below a high of 50: the second pass lies below zero, so it is
        // computed but not drawn; the label shows the level it draws.
        LevelCase{"support",
                  WaveChoice::IndexSupport,
                  bar(50, 45),
                  {},
                  60,
                  10,
                  {{"Begin", 50, P}, {"50.00-50.00*0.382=30.90", 30.9, L}, {"50.00-50.00*0.618=19.10", 19.1, L}}},
        // 反彈 from a high of 25 to a low of 20: exactly two passes, the second above the high.
        LevelCase{"rebound",
                  WaveChoice::Rebound,
                  bar(25, 23),
                  bar(22, 20),
                  60,
                  10,
                  {{"High", 25, P},
                   {"Low", 20, L},
                   {"20.00+(25.00-20.00)*0.618=23.10", 23.1, L},
                   {"20.00+(25.00-20.00)*0.382=21.90", 21.9, L},
                   {"20.00+(25.00-20.00)*1.618=28.10", 28.1, L},
                   {"20.00+(25.00-20.00)*1.382=26.90", 26.9, L}}},
        // 回檔 from a low of 20 to a high of 25: exactly one pass.
        LevelCase{"pullback",
                  WaveChoice::Pullback,
                  bar(22, 20),
                  bar(25, 23),
                  60,
                  10,
                  {{"前波段起漲點", 20, P},
                   {"回檔高點", 25, L},
                   {"25.00-(25.00-20.00)*0.382=23.10", 23.1, L},
                   {"25.00-(25.00-20.00)*0.618=21.90", 21.9, L}}},
        // 多頭 from a high of 30 to a low of 25: extensions above the high until the top (45).
        LevelCase{"bull",
                  WaveChoice::Bull,
                  bar(30, 28),
                  bar(27, 25),
                  45,
                  10,
                  {{"High", 30, P},
                   {"Low", 25, L},
                   {"30.00+(30.00-25.00)*1.618=38.10", 38.1, L},
                   {"30.00+(30.00-25.00)*1.382=36.90", 36.9, L},
                   {"30.00+(30.00-25.00)*2.618=43.10", 43.1, L},
                   {"30.00+(30.00-25.00)*2.382=41.90", 41.9, L},
                   {"30.00+(30.00-25.00)*3.618=48.10", 48.1, L},
                   {"30.00+(30.00-25.00)*3.382=46.90", 46.9, L}}},
        // 空頭 from a low of 30 to a high of 35: extensions below until the bottom (20).
        LevelCase{"bear",
                  WaveChoice::Bear,
                  bar(32, 30),
                  bar(35, 33),
                  60,
                  20,
                  {{"前波段起漲點", 30, P},
                   {"空頭高點", 35, L},
                   {"35.00-(35.00-30.00)*1.382=28.10", 28.1, L},
                   {"35.00-(35.00-30.00)*1.618=26.90", 26.9, L},
                   {"35.00-(35.00-30.00)*2.382=23.10", 23.1, L},
                   {"35.00-(35.00-30.00)*2.618=21.90", 21.9, L},
                   {"35.00-(35.00-30.00)*3.382=18.10", 18.1, L},
                   {"35.00-(35.00-30.00)*3.618=16.90", 16.9, L}}},
        // Gann eighths: five levels, the fraction one half written 0.500.
        LevelCase{"gann rebound",
                  WaveChoice::GannRebound,
                  bar(28, 26),
                  bar(22, 20),
                  60,
                  10,
                  {{"High", 28, P},
                   {"Low", 20, L},
                   {"20.00+(28.00-20.00)*0.375=23.00", 23, L},
                   {"20.00+(28.00-20.00)*0.500=24.00", 24, L},
                   {"20.00+(28.00-20.00)*0.625=25.00", 25, L},
                   {"20.00+(28.00-20.00)*0.750=26.00", 26, L},
                   {"20.00+(28.00-20.00)*0.875=27.00", 27, L}}},
        LevelCase{"gann pullback",
                  WaveChoice::GannPullback,
                  bar(22, 20),
                  bar(28, 26),
                  60,
                  10,
                  {{"前波段起漲點", 20, P},
                   {"回檔高點", 28, L},
                   {"28.00-(28.00-20.00)*0.375=25.00", 25, L},
                   {"28.00-(28.00-20.00)*0.500=24.00", 24, L},
                   {"28.00-(28.00-20.00)*0.625=23.00", 23, L},
                   {"28.00-(28.00-20.00)*0.750=22.00", 22, L},
                   {"28.00-(28.00-20.00)*0.875=21.00", 21, L}}}));

TEST(WaveChoice, KindsAndDirectionsMapToTheDirectionsDrawn)
{
    using K = WaveAnalysisKind;
    using D = WaveAnalysisDirection;
    EXPECT_EQ(waveChoiceOf(K::IndexHighLow, D::Resistance), WaveChoice::IndexResistance);
    EXPECT_EQ(waveChoiceOf(K::IndexHighLow, D::Support), WaveChoice::IndexSupport);
    EXPECT_EQ(waveChoiceOf(K::IndexHighLow, D::Bull), WaveChoice::IndexSupport);  // any other direction
    EXPECT_EQ(waveChoiceOf(K::Change, D::Rebound), WaveChoice::Rebound);
    EXPECT_EQ(waveChoiceOf(K::Change, D::Pullback), WaveChoice::Pullback);
    EXPECT_EQ(waveChoiceOf(K::Change, D::Bull), WaveChoice::Bull);
    EXPECT_EQ(waveChoiceOf(K::Change, D::Bear), WaveChoice::Bear);
    EXPECT_EQ(waveChoiceOf(K::Gann, D::Rebound), WaveChoice::GannRebound);
    EXPECT_EQ(waveChoiceOf(K::Gann, D::Pullback), WaveChoice::GannPullback);
    EXPECT_EQ(waveChoiceOf(K::Change, D::Resistance), WaveChoice::None);
    EXPECT_EQ(waveChoiceOf(K::Gann, D::Bull), WaveChoice::None);
    EXPECT_EQ(waveChoiceOf(K::None, D::Rebound), WaveChoice::None);
}

TEST(WaveChoice, PageItemsGiveTheirKindsDirectionsAndCursors)
{
    EXPECT_EQ(waveKindItems(), QStringList({"無", "指數高低", "漲跌幅", "甘氐理論"}));
    EXPECT_TRUE(waveDirectionItems(0).isEmpty());
    EXPECT_EQ(waveDirectionItems(1), QStringList({"上檔壓力", "下檔支撐"}));
    EXPECT_EQ(waveDirectionItems(2), QStringList({"反彈", "回檔", "多頭", "空頭"}));
    EXPECT_EQ(waveDirectionItems(3), QStringList({"反彈", "回檔"}));
    using K = WaveAnalysisKind;
    using D = WaveAnalysisDirection;
    struct Row {
        int kind, direction;
        K kindChosen;
        D directionChosen;
        ChartCursor first, second;
    };
    using C = ChartCursor;
    const Row rows[] = {{1, 0, K::IndexHighLow, D::Resistance, C::Low, C::HandPoint},
                        {1, 1, K::IndexHighLow, D::Support, C::High, C::HandPoint},
                        {2, 0, K::Change, D::Rebound, C::High, C::Low},
                        {2, 1, K::Change, D::Pullback, C::Low, C::High},
                        {2, 2, K::Change, D::Bull, C::High, C::Rise},
                        {2, 3, K::Change, D::Bear, C::Low, C::Down},
                        {3, 0, K::Gann, D::Rebound, C::High, C::Low},
                        {3, 1, K::Gann, D::Pullback, C::Low, C::High}};
    for (const Row& r : rows) {
        const auto chosen = waveSelectionOf(r.kind, r.direction);
        ASSERT_TRUE(chosen) << r.kind << r.direction;
        EXPECT_EQ(chosen->kind, r.kindChosen);
        EXPECT_EQ(chosen->direction, r.directionChosen);
        EXPECT_EQ(waveCursor(r.kind, r.direction, 0), r.first) << r.kind << r.direction;
        EXPECT_EQ(waveCursor(r.kind, r.direction, 1), r.second) << r.kind << r.direction;
        EXPECT_EQ(waveCursor(r.kind, r.direction, 2), C::HandPoint);
    }
    EXPECT_FALSE(waveSelectionOf(0, 0));
    EXPECT_FALSE(waveSelectionOf(1, 2));
    EXPECT_FALSE(waveSelectionOf(4, 0));
}

// ---- Loops that must end ----------------------------------------------------

struct OneTickCase {
    double low;   // the first click's price
    double high;  // the second click's price, one tick above
};

class PullbackOneTick : public ::testing::TestWithParam<OneTickCase> {};

// Tick rounding puts the second level of the first pass on the first price and
// every later one below it: the loop ends after that one pass.
TEST_P(PullbackOneTick, EndsAfterItsOnePass)
{
    const OneTickCase& c = GetParam();
    Wave w;
    w.bars = {bar(c.low + 1, c.low), bar(c.high, c.high - 1)};
    w.click(WaveChoice::Pullback, 0, 10, 1000, 0);
    const std::vector<WaveMark> marks = w.click(WaveChoice::Pullback, 1, 20, 1000, 0);
    ASSERT_EQ(marks.size(), 3u);  // the end mark and two levels
    EXPECT_DOUBLE_EQ(marks[1].Price, c.high);
    EXPECT_DOUBLE_EQ(marks[2].Price, c.low);
}

INSTANTIATE_TEST_SUITE_P(Prices, PullbackOneTick,
                         ::testing::Values(OneTickCase{20.0, 20.1}, OneTickCase{3.45, 3.46}, OneTickCase{200, 201},
                                           OneTickCase{7.20, 7.25}));

TEST(PriceLevels, ReboundOfOneTickEndsByItselfAfterTwoPasses)
{
    Wave w;
    w.bars = {bar(20.1, 19), bar(21, 20.0)};
    w.click(WaveChoice::Rebound, 0, 10, 60, 0);
    const std::vector<WaveMark> marks = w.click(WaveChoice::Rebound, 1, 20, 60, 0);
    ASSERT_EQ(marks.size(), 5u);
    const double levels[] = {20.1, 20.0, 20.2, 20.1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(marks[i + 1].Price, levels[i], 1e-9) << i;
}

TEST(PriceLevels, TwoClicksOnABarWithoutRangeDrawWhatCanBeDrawnAndEnd)
{
    for (WaveChoice choice : {WaveChoice::Rebound, WaveChoice::Pullback, WaveChoice::Bull, WaveChoice::Bear,
                              WaveChoice::GannRebound, WaveChoice::GannPullback}) {
        Wave w;
        w.bars = {bar(20, 20)};
        w.click(choice, 0, 10, 40, 0);
        const std::vector<WaveMark> marks = w.click(choice, 0, 10, 40, 0);
        ASSERT_FALSE(marks.empty());
        EXPECT_LE(marks.size(), 6u) << static_cast<int>(choice);
        for (const WaveMark& m : marks) EXPECT_DOUBLE_EQ(m.Price, 20);
        EXPECT_EQ(w.clickCount, 0);
    }
}

TEST(PriceLevels, ExtensionsAgainstTheirDirectionEndAfterOnePass)
{
    // 多頭 with the second price above the first, 空頭 with it below: the levels
    // move away from the bound.
    Wave bull;
    bull.bars = {bar(30, 28), bar(34, 32)};
    bull.click(WaveChoice::Bull, 0, 0, 100, 0);
    EXPECT_EQ(bull.click(WaveChoice::Bull, 1, 0, 100, 0).size(), 3u);

    Wave bear;
    bear.bars = {bar(32, 30), bar(28, 26)};
    bear.click(WaveChoice::Bear, 0, 0, 100, 0);
    EXPECT_EQ(bear.click(WaveChoice::Bear, 1, 0, 100, 0).size(), 3u);
}

// Levels a tenth apart where the tick is half a unit: the rounded level stays on
// one tick for several passes while the levels creep toward the bound, and the
// passes go on until a level reaches it.
struct CreepCase {
    const char* name;
    WaveChoice choice;
    StkData::tStkData first;
    StkData::tStkData second;
    double top;
    double bottom;
    bool (*reached)(double level);  // the bound of the direction, on a tested level
    std::size_t passes;
    const char* lastLabel;
};

void PrintTo(const CreepCase& c, std::ostream* os) { *os << c.name; }

class LevelsCreepingOverATick : public ::testing::TestWithParam<CreepCase> {};

TEST_P(LevelsCreepingOverATick, GoOnUntilALevelReachesTheBound)
{
    const CreepCase& c = GetParam();
    Wave w;
    w.bars = {c.first, c.second};
    w.click(c.choice, 0, 10, c.top, c.bottom);
    const std::vector<WaveMark> marks = w.click(c.choice, 1, 20, c.top, c.bottom);
    ASSERT_EQ(marks.size(), 1 + 2 * c.passes);
    // The tested level is the second of each pass: only the last one reaches the bound.
    for (std::size_t pass = 0; pass + 1 < c.passes; ++pass)
        EXPECT_FALSE(c.reached(marks[2 + 2 * pass].Price)) << pass << " " << marks[2 + 2 * pass].Price;
    EXPECT_TRUE(c.reached(marks.back().Price));
    EXPECT_EQ(marks.back().Label.toStdString(), c.lastLabel);
}

INSTANTIATE_TEST_SUITE_P(Directions, LevelsCreepingOverATick,
                         ::testing::Values(
                             // 多頭 on one bar, high 45.9 and low 45.8, up to a top of 82.62: the levels
                             // cross into the half-unit band at 50 and go on to 83.
                             CreepCase{"bull", WaveChoice::Bull, bar(45.9, 45.8), bar(45.9, 45.8), 82.62, 0,
                                       [](double v) { return v >= 82.62; }, 371, "45.90+(45.90-45.80)*371.382=83.00"},
                             // 空頭 on one bar, low 120.0 and high 120.1, down to a bottom of 100.
                             CreepCase{"bear", WaveChoice::Bear, bar(120.1, 120.0), bar(120.1, 120.0), 200, 100,
                                       [](double v) { return v < 100; }, 201, "120.10-(120.10-120.00)*201.618=99.50"},
                             // 回檔 whose high (100.5) lies a tenth below the first low (100.6): the levels
                             // climb toward the first low and stay on 100.5 for four passes.
                             CreepCase{"pullback", WaveChoice::Pullback, bar(101, 100.6), bar(100.5, 99), 200, 0,
                                       [](double v) { return v > 100.6; }, 5, "100.50-(100.50-100.60)*4.618=101.00"}),
                         [](const ::testing::TestParamInfo<CreepCase>& info) { return std::string(info.param.name); });

TEST(PriceLevels, PassesAreCappedWhenTheBoundIsOutOfReach)
{
    // Each pass 20 higher, more than any tick: only the cap ends them.
    Wave w;
    w.bars = {bar(30, 28), bar(12, 10)};
    w.click(WaveChoice::Bull, 0, 0, 45, 0);
    const auto marks = w.click(WaveChoice::Bull, 1, 0, std::numeric_limits<double>::infinity(), 0);
    EXPECT_EQ(marks.size(), 1u + 2 * 1000);
    // A range that is not a number stops the passes before the first.
    w.click(WaveChoice::Bull, 0, 0, 45, 0);
    EXPECT_EQ(w.click(WaveChoice::Bull, 1, 0, std::nan(""), 0).size(), 1u);
}

TEST(PriceLevels, SupportBelowZeroIsComputedButNotDrawn)
{
    // A margin of 1 takes the bottom below zero: the passes go on to it, and no
    // level at or below zero is drawn.
    Wave w;
    w.bars = {bar(50, 45)};
    const auto marks = w.click(WaveChoice::IndexSupport, 0, 0, 100, -40);
    ASSERT_EQ(marks.size(), 3u);
    for (const WaveMark& m : marks) EXPECT_GT(m.Price, 0);
}

// ---- Clicks, bars and the wave state ----------------------------------------

TEST(PriceLevels, ClickCountsOfOneAndTwoClickKinds)
{
    Wave w;
    w.bars = {bar(25, 20), bar(24, 21)};
    w.click(WaveChoice::IndexResistance, 0, 0, 60, 0);
    EXPECT_EQ(w.clickCount, 0);
    w.clickCount = 1;  // any count: one click draws
    EXPECT_EQ(w.click(WaveChoice::IndexResistance, 0, 0, 60, 0).front().Label, "Begin");
    EXPECT_EQ(w.clickCount, 0);

    // Count 0 (a margin change before any click) and 3 draw nothing.
    EXPECT_TRUE(w.margin(WaveChoice::Rebound, 0, 0, 60, 0).empty());
    EXPECT_EQ(w.clickCount, 0);
    EXPECT_TRUE(w.margin(WaveChoice::Rebound, 0, 3, 60, 0).empty());
    EXPECT_EQ(w.clickCount, 0);
    // The unknown choice draws nothing and ends a count of 2.
    EXPECT_TRUE(w.margin(WaveChoice::None, 0, 2, 60, 0).empty());
    EXPECT_EQ(w.clickCount, 0);
}

TEST(PriceLevels, FirstAndSecondClicksKeepTheWaveAndTheMarkState)
{
    Wave w;
    w.bars = {bar(25, 23, 100), bar(22, 20, 140)};
    w.click(WaveChoice::Rebound, 0, 104, 60, 0);
    EXPECT_EQ(w.state.WaveFirstBar, 0);
    EXPECT_DOUBLE_EQ(w.state.WaveFirstPrice, 25);
    EXPECT_DOUBLE_EQ(w.marks[FirstPrice], 25);
    EXPECT_DOUBLE_EQ(w.marks[FirstX], 104);  // the mouse x
    EXPECT_FALSE(w.state.WaveStage);

    w.click(WaveChoice::Rebound, 1, 147, 60, 0);
    EXPECT_DOUBLE_EQ(w.marks[FirstPrice], 25);
    EXPECT_DOUBLE_EQ(w.marks[FirstX], 100);  // the first bar's left edge
    EXPECT_DOUBLE_EQ(w.marks[SecondPrice], 20);
    EXPECT_DOUBLE_EQ(w.marks[SecondX], 147);
    EXPECT_TRUE(w.state.WaveStage);
}

TEST(PriceLevels, TheFirstPriceReadAgainEntersTheBullLevels)
{
    // After the first click the bars change (a scroll): F' is the high now at the
    // first bar's index, F stays the price taken.
    Wave w;
    w.bars = {bar(30, 28), bar(27, 25)};
    w.click(WaveChoice::Bull, 0, 0, 45, 0);
    w.bars[0] = bar(32, 29);
    const auto marks = w.click(WaveChoice::Bull, 1, 0, 45, 0);
    ASSERT_GE(marks.size(), 3u);
    EXPECT_EQ(marks[1].Label, "32.00+(30.00-25.00)*1.618=40.10");
    EXPECT_DOUBLE_EQ(w.marks[FirstPrice], 32);
}

TEST(PriceLevels, ADirectionChangeBetweenTheClicksKeepsTheFirstPrice)
{
    // First click as 反彈 (the high, 25), second as 回檔: S is the high of the
    // second bar, F the stored 25, F' the low of the first bar.
    Wave w;
    w.bars = {bar(25, 23), bar(28, 26)};
    w.click(WaveChoice::Rebound, 0, 0, 60, 0);
    const auto marks = w.click(WaveChoice::Pullback, 1, 0, 60, 0);
    ASSERT_GE(marks.size(), 2u);
    EXPECT_EQ(marks[0].Label, "回檔高點");
    EXPECT_EQ(marks[1].Label, "28.00-(28.00-25.00)*0.382=26.90");
    EXPECT_DOUBLE_EQ(w.marks[FirstPrice], 23);
}

TEST(PriceLevels, BarsOutsideTheListStartTheWaveAfresh)
{
    Wave w;
    // No bars (no chart yet): nothing, and the count starts again.
    EXPECT_TRUE(w.click(WaveChoice::Rebound, 0, 0, 60, 0).empty());
    EXPECT_EQ(w.clickCount, 0);

    // A first click on bar 5, then a shorter list: the second click is a first click.
    w.bars = {bar(25, 23), bar(22, 20), bar(21, 20), bar(24, 22), bar(23, 21), bar(26, 24)};
    w.click(WaveChoice::Rebound, 5, 0, 60, 0);
    w.bars.resize(3);
    const auto marks = w.click(WaveChoice::Rebound, 1, 0, 60, 0);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].Label, "High");
    EXPECT_EQ(marks[0].Mode, P);
    EXPECT_EQ(w.clickCount, 1);
    EXPECT_EQ(w.state.WaveFirstBar, 1);
    EXPECT_EQ(w.click(WaveChoice::Rebound, 2, 0, 60, 0).size(), 5u);  // the end mark and two passes
}

TEST(PriceLevels, AMarginRedrawClosesTheWaveAtTheSelectedBar)
{
    // One complete wave, then a first click on bar 1 and a margin change: the
    // second-click step runs between bar 1 and itself.
    Wave w;
    w.bars = {bar(25, 23), bar(22, 20)};
    w.click(WaveChoice::Rebound, 0, 0, 60, 0);
    w.click(WaveChoice::Rebound, 1, 0, 60, 0);
    w.click(WaveChoice::Rebound, 1, 0, 60, 0);
    const auto marks = w.margin(WaveChoice::Rebound, 1, 2, 60, 0);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[1].Label, "20.00+(22.00-20.00)*0.618=21.20");
    EXPECT_EQ(w.clickCount, 0);
}

TEST(PriceLevels, DrawingTakesTheWaveRangeAsThePriceScale)
{
    Tfmstk998 shared;
    shared.WaveRangeTop = 100;
    shared.WaveRangeBottom = 0;
    shared.PaneScale.PriceTop = 7;
    shared.PaneScale.Margin = 5;
    Canvas image(200, 110);
    StkDataList bars{bar(52, 50)};
    int count = 1;
    WaveState wave;
    DrawPriceLevels(
        image,
        {shared.chartSlice(), WaveAnalysisKind::IndexHighLow, WaveAnalysisDirection::Resistance, shared.WaveMarkState},
        bars, 0, 10, count, wave, 0xFF0000, {});
    EXPECT_DOUBLE_EQ(shared.PaneScale.PriceTop, 100);
    EXPECT_DOUBLE_EQ(shared.PaneScale.PriceBottom, 0);
    EXPECT_EQ(count, 0);
    // Begin at 50 (y 55) and the levels 69 and 80.5 (y 36 and 24), each a dashed red line.
    for (int y : {55, 36, 24}) EXPECT_EQ(image.pixel(0, y), 0xFF0000u) << y;
    EXPECT_NE(image.pixel(0, 45), 0xFF0000u);
}

}  // namespace
