#include "chart/pane_range.h"
#include "tests/chart/pane_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Column {
    int column;
    std::vector<const char*> texts;
};

struct RangeCase {
    const char* name;
    PaneKind kind;
    int firstVisibleRow;
    std::vector<Column> columns;
    double max, min;
};

// Row 1 is a warm-up row before the visible span in most cases, so that a value
// there must not reach the range.
const RangeCase kCases[] = {
    {"VolumeDoesNotStartAtZero", PaneKind::Volume, 2, {{5, {"99999", "1200", "800", "1500"}}}, 1500, 800},
    {"BiasRoundsTheLargerMagnitudeUp", PaneKind::Bias, 2, {{16, {"50", "3.2", "-7.6", "1"}}}, 8, -8},
    {"BiasPositiveSide", PaneKind::Bias, 1, {{16, {"-2.4", "3.6", ""}}}, 4, -4},
    {"BiasBelowHalfIsEmpty", PaneKind::Bias, 1, {{16, {"0.3", "-0.4"}}}, 0, 0},
    {"BiasHalfRoundsAwayFromZero", PaneKind::Bias, 1, {{16, {"-2.5", "1"}}}, 3, -3},
    {"MtmFirstVisibleEmptyKeepsZero",
     PaneKind::MTM,
     2,
     {{21, {"-50", "", "3", "9", "5"}}, {23, {"", "", "4", "", "8"}}},
     9,
     0},
    {"MtmAverageCountsOnlyBesideAValue", PaneKind::MTM, 1, {{21, {"3", "", "5"}}, {23, {"4", "20", "-1"}}}, 5, -1},
    {"OscNearHundredWithEmptyFirstRow",
     PaneKind::OSC,
     1,
     {{22, {"", "101.5", "98.2"}}, {24, {"", "100.4", "99"}}},
     101.5,
     0},
    {"MacdStartsAtTheFirstDif",
     PaneKind::MACD,
     1,
     {{29, {"", "-2", "1.5", "0.5"}}, {30, {"", "", "-1", "0.7"}}, {31, {"9", "9", "2.5", "-0.2"}}},
     2.5,
     -2},
    {"MacdWithoutDifIsZero", PaneKind::MACD, 1, {{30, {"4", "5"}}}, 0, 0},
    {"ObvExtremes", PaneKind::OBV, 1, {{32, {"-300", "200", "-100"}}}, 200, -300},
    {"RsiIsFixed", PaneKind::RSI, 1, {{14, {"30", "40"}}}, 100, 0},
    {"WilliamsIsFixedWithoutValues", PaneKind::Williams, 1, {}, 100, 0},
    {"HeadingRowIsNeverAValue", PaneKind::Volume, 0, {{5, {"700", "900"}}}, 900, 700},
    {"NoVisibleRowsGiveZero", PaneKind::Volume, 5, {{5, {"700", "900"}}}, 0, 0},
};

class PaneRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PaneRange, FromTheVisibleRows)
{
    const RangeCase& c = GetParam();
    PaneBench b;
    for (const Column& col : c.columns) b.setColumn(col.column, col.texts);
    b.table.grid().setCell(5, 0, QStringLiteral("5000"));  // a heading that reads as a number
    b.shared.PaneScale.PaneMax = 123;
    b.shared.PaneScale.PaneMin = 45;
    FindPaneRange(c.kind, b.table, c.firstVisibleRow, b.shared.PaneScale);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, c.max);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMin, c.min);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaneRange, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaneRangeKD, TakesTheExtremesOfTheWholeComputation)
{
    PaneBench b;
    // A fall and a rise over the warm-up rows, then a flat visible span: the K and D
    // extremes come from all computed rows, not only the visible ones.
    std::vector<double> closes;
    for (int i = 0; i < 20; ++i) closes.push_back(50 - i);
    for (int i = 0; i < 20; ++i) closes.push_back(30 + 2 * i);
    for (int i = 0; i < 5; ++i) closes.push_back(70);
    b.loadCloses(closes);
    b.table.CalcKD(9, 3);
    FindPaneRange(PaneKind::KD, b.table, 41, b.shared.PaneScale);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, b.table.KDMax);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMin, b.table.KDMin);
    double visibleLow = 100;
    for (int r = 41; r <= 45; ++r) visibleLow = std::min(visibleLow, *b.table.value(12, r));
    EXPECT_LT(b.table.KDMin + 20, visibleLow);  // the pane is wider than the visible lines
}

// One table that every kind reads from, with values that give each kind that reads
// data a range of its own: a kind that took another kind's rule or columns would
// get a range that is not its own.
TEST(PaneRangeOfEveryKind, EachKindGetsItsOwnRange)
{
    PaneBench b;
    b.setColumn(5, {"1200", "800", "1500"});
    b.setColumn(16, {"3.2", "-7.6", "1"});
    b.setColumn(21, {"3", "9", "5"});
    b.setColumn(23, {"4", "-2", "8"});
    b.setColumn(22, {"101.5", "98.2", "100"});
    b.setColumn(24, {"100.4", "99", "97"});
    b.setColumn(29, {"-2", "1.5", "0.5"});
    b.setColumn(30, {"-1", "0.7", ""});
    b.setColumn(31, {"2.5", "-0.2", "-3"});  // the last bar has no MACD beside it
    b.setColumn(32, {"-300", "200", "-100"});
    b.table.KDMax = 87;
    b.table.KDMin = 12;

    const std::map<PaneKind, std::pair<double, double>> expected = {
        {PaneKind::Volume, {1500, 800}}, {PaneKind::KD, {87, 12}},       {PaneKind::RSI, {100, 0}},
        {PaneKind::Bias, {8, -8}},       {PaneKind::Williams, {100, 0}}, {PaneKind::MTM, {9, -2}},
        {PaneKind::OSC, {101.5, 97}},    {PaneKind::MACD, {2.5, -2}},    {PaneKind::OBV, {200, -300}},
    };
    // Only RSI and Williams %R share their fixed scale.
    std::set<std::pair<double, double>> distinct;
    for (const auto& [kind, range] : expected) distinct.insert(range);
    EXPECT_EQ(distinct.size(), expected.size() - 1);

    int walked = 0;
    for (int i = 0; const std::optional<PaneKind> kind = paneKindAt(i); ++i, ++walked) {
        SCOPED_TRACE(i);
        const auto range = expected.find(*kind);
        ASSERT_NE(range, expected.end()) << "no range expected for this kind";
        b.shared.PaneScale.PaneMax = 123;
        b.shared.PaneScale.PaneMin = 45;
        FindPaneRange(*kind, b.table, 1, b.shared.PaneScale);
        EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, range->second.first);
        EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMin, range->second.second);
    }
    EXPECT_EQ(walked, kPaneKindCount);
    EXPECT_EQ(walked, static_cast<int>(expected.size()));
}

}  // namespace
