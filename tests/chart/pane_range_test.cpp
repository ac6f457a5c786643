#include "chart/pane_range.h"
#include "tests/chart/pane_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Column {
    int column;
    std::vector<const char*> texts;
};

struct RangeCase {
    const char* name;
    const char* kind;
    int firstVisibleRow;
    std::vector<Column> columns;
    double max, min;
};

// Row 1 is a warm-up row before the visible span in most cases, so that a value
// there must not reach the range.
const RangeCase kCases[] = {
    {"VolumeDoesNotStartAtZero", "1", 2, {{5, {"99999", "1200", "800", "1500"}}}, 1500, 800},
    {"BiasRoundsTheLargerMagnitudeUp", "4", 2, {{16, {"50", "3.2", "-7.6", "1"}}}, 8, -8},
    {"BiasPositiveSide", "4", 1, {{16, {"-2.4", "3.6", ""}}}, 4, -4},
    {"BiasBelowHalfIsEmpty", "4", 1, {{16, {"0.3", "-0.4"}}}, 0, 0},
    {"BiasHalfRoundsAwayFromZero", "4", 1, {{16, {"-2.5", "1"}}}, 3, -3},
    {"MtmFirstVisibleEmptyKeepsZero", "6", 2, {{21, {"-50", "", "3", "9", "5"}}, {23, {"", "", "4", "", "8"}}}, 9, 0},
    {"MtmAverageCountsOnlyBesideAValue", "6", 1, {{21, {"3", "", "5"}}, {23, {"4", "20", "-1"}}}, 5, -1},
    {"OscNearHundredWithEmptyFirstRow", "7", 1, {{22, {"", "101.5", "98.2"}}, {24, {"", "100.4", "99"}}}, 101.5, 0},
    {"MacdStartsAtTheFirstDif",
     "8",
     1,
     {{29, {"", "-2", "1.5", "0.5"}}, {30, {"", "", "-1", "0.7"}}, {31, {"9", "9", "2.5", "-0.2"}}},
     2.5,
     -2},
    {"MacdWithoutDifIsZero", "8", 1, {{30, {"4", "5"}}}, 0, 0},
    {"ObvExtremes", "9", 1, {{32, {"-300", "200", "-100"}}}, 200, -300},
    {"RsiIsFixed", "3", 1, {{14, {"30", "40"}}}, 100, 0},
    {"WilliamsIsFixedWithoutValues", "5", 1, {}, 100, 0},
    {"HeadingRowIsNeverAValue", "1", 0, {{5, {"700", "900"}}}, 900, 700},
    {"NoVisibleRowsGiveZero", "1", 5, {{5, {"700", "900"}}}, 0, 0},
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
    FindPaneRange(QString::fromLatin1(c.kind), b.table, c.firstVisibleRow, b.shared.PaneScale);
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
    FindPaneRange(QStringLiteral("2"), b.table, 41, b.shared.PaneScale);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, b.table.KDMax);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMin, b.table.KDMin);
    double visibleLow = 100;
    for (int r = 41; r <= 45; ++r) visibleLow = std::min(visibleLow, *b.table.value(12, r));
    EXPECT_LT(b.table.KDMin + 20, visibleLow);  // the pane is wider than the visible lines
}

TEST(PaneRangeKD, UnknownKindLeavesTheScale)
{
    PaneBench b;
    b.setColumn(5, {"1", "2"});
    b.shared.PaneScale.PaneMax = 7;
    b.shared.PaneScale.PaneMin = 3;
    for (const char* kind : {"0", "10", "", "A"}) {
        FindPaneRange(QString::fromLatin1(kind), b.table, 1, b.shared.PaneScale);
        EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, 7) << kind;
        EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMin, 3) << kind;
    }
}

}  // namespace
