#include "indicators/indicator_periods.h"
#include "signals/buy_sell_points.h"
#include "signals/signal_table.h"
#include "tests/signals/signal_fixture.h"
#include "tests/support/random_series.h"

#include <gtest/gtest.h>

namespace {

using namespace signalcol;

// One crossing pair: the worksheet columns of its two lines and the signal-table
// columns of its values, crossing and relation.
struct Pair {
    const char* name;
    int first;
    int second;
    int signalFirst;
    int cross;
    int relation;
};

const Pair kPairs[] = {
    {"KD", qcol::K, qcol::D, K, KDCross, KDRelation},
    {"RSI", qcol::RSI1, qcol::RSI2, RSIShort, RSICross, RSIRelation},
    {"MACD", qcol::DIF, qcol::MACD, DIF, MACDCross, MACDRelation},
    {"MTM", qcol::MTM, qcol::MTMAverage, MTM, MTMCross, MTMRelation},
};

struct CrossCase {
    const char* name;
    QStringList first;
    QStringList second;
    QStringList cross;
    QStringList relation;
};

const CrossCase kCrossCases[] = {
    {"UpThenDown", {"40", "60", "61", "49"}, {"50", "50", "50", "50"}, {"4", "1", "4", "2"}, {"2", "1", "1", "2"}},
    // A touch followed by a return to the same side is no crossing.
    {"TouchAndBack", {"55", "52", "53"}, {"50", "52", "52"}, {"4", "4", "4"}, {"1", "3", "1"}},
    // A touch followed by a move to the other side crosses on the bar of the move.
    {"TouchAndThrough", {"55", "52", "51"}, {"50", "52", "52"}, {"4", "4", "2"}, {"1", "3", "2"}},
    // Seeded equal: the first row on which the lines differ crosses, to either side.
    {"SeededEqual",
     {"", "", "50", "50", "55"},
     {"", "", "50", "50", "50"},
     {"", "", "4", "4", "1"},
     {"", "", "3", "3", "1"}},
    // Rows without values leave the side where it was: the pair crosses on its next value.
    {"GapKeepsSide", {"60", "", "40"}, {"50", "", "50"}, {"4", "", "2"}, {"1", "", "2"}},
    // Only one line has a value: no relation and no crossing yet.
    {"HalfEmpty", {"60", "60", "40"}, {"", "50", "50"}, {"", "4", "2"}, {"", "1", "2"}},
};

class Crossing : public testing::TestWithParam<std::tuple<Pair, CrossCase>> {};

TEST_P(Crossing, FollowsTheSideOfThePair)
{
    const auto& [pair, c] = GetParam();
    const int rows = static_cast<int>(c.first.size());
    QuoteTable t = worksheet(rows);
    putColumn(t, pair.first, c.first);
    putColumn(t, pair.second, c.second);
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    EXPECT_EQ(signalColumn(g, pair.cross, 1, rows), c.cross) << pair.name;
    EXPECT_EQ(signalColumn(g, pair.relation, 1, rows), c.relation) << pair.name;
    EXPECT_EQ(signalColumn(g, pair.signalFirst, 1, rows), c.first) << pair.name;
}

void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }
void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(EveryPair, Crossing,
                         testing::Combine(testing::ValuesIn(kPairs), testing::ValuesIn(kCrossCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

struct ZeroCase {
    const char* name;
    QStringList values;
    QStringList code;
};

const ZeroCase kZeroCases[] = {
    // Exactly zero is no crossing; the move below zero is.
    {"ThroughZero", {"1.5", "0", "-0.5"}, {"4", "4", "2"}},
    {"UpAndDown", {"-1", "2", "3", "-3"}, {"4", "1", "4", "2"}},
    // Starting at zero, the first move either way crosses.
    {"FromZero", {"0", "0", "0.01"}, {"4", "4", "1"}},
    // Warm-up rows are no value: the first value sets the sign without a crossing.
    {"WarmUp", {"", "", "0.8", "-0.2"}, {"", "", "4", "2"}},
    {"Gap", {"-1", "", "1"}, {"4", "", "1"}},
};

class ZeroCrossing : public testing::TestWithParam<std::tuple<int, ZeroCase>> {};

TEST_P(ZeroCrossing, FollowsTheSignOfTheLine)
{
    const auto& [line, c] = GetParam();
    const int rows = static_cast<int>(c.values.size());
    QuoteTable t = worksheet(rows);
    putColumn(t, line, c.values);
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    const int col = line == qcol::DIF ? DIFZeroCross : MTMZeroCross;
    EXPECT_EQ(signalColumn(g, col, 1, rows), c.code);
}

void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(DIFAndMTM, ZeroCrossing,
                         testing::Combine(testing::Values(qcol::DIF, qcol::MTM), testing::ValuesIn(kZeroCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == qcol::DIF ? "DIF_" : "MTM_") +
                                    std::get<1>(info.param).name;
                         });

struct ZoneCase {
    const char* name;
    int column;      // worksheet
    int zoneColumn;  // signal table
    QStringList values;
    QStringList zones;
};

const ZoneCase kZoneCases[] = {
    // Limits included for KD (of D) and RSI (of the short RSI).
    {"KD",
     qcol::D,
     KDZone,
     {"80", "79.99", "60", "50", "40", "39.99", "20", "0", "100"},
     {"1", "4", "3", "3", "3", "4", "2", "2", "1"}},
    {"RSI", qcol::RSI1, RSIZone, {"80", "79.99", "60", "50", "40", "39.99", "20"}, {"1", "4", "3", "3", "3", "4", "2"}},
    // Limits excluded for Williams %R and BIAS, and nothing outside the three zones.
    {"WR", qcol::WR, WRZone, {"80.01", "80", "60", "50", "20", "19.99"}, {"1", "", "", "3", "", "2"}},
    {"Bias", qcol::Bias, BiasZone, {"5.01", "5", "1", "0", "-1", "-4.5", "-4.51"}, {"1", "", "", "3", "", "", "2"}},
    // An empty cell lies in no zone.
    {"EmptyD", qcol::D, KDZone, {"", "30"}, {"", "4"}},
    {"EmptyRSI", qcol::RSI1, RSIZone, {"", "30"}, {"", "4"}},
    {"EmptyWR", qcol::WR, WRZone, {"", "10"}, {"", "2"}},
    {"EmptyBias", qcol::Bias, BiasZone, {"", "-9"}, {"", "2"}},
    // Values are compared as their two-decimal text reads back.
    {"Rounded", qcol::D, KDZone, {"80.004", "79.996", " 12.5 ", "20.004", "20.006"}, {"1", "1", "2", "2", "4"}},
};

class Zones : public testing::TestWithParam<ZoneCase> {};

TEST_P(Zones, PlaceTheValueBetweenTheLimits)
{
    const ZoneCase& c = GetParam();
    const int rows = static_cast<int>(c.values.size());
    QuoteTable t = worksheet(rows);
    putColumn(t, c.column, c.values);
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    EXPECT_EQ(signalColumn(g, c.zoneColumn, 1, rows), c.zones);
}

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(EveryZone, Zones, testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SignalTable, UsesTheLimitsAsStoredWithoutCheckingTheirOrder)
{
    QuoteTable t = worksheet(4);
    putColumn(t, qcol::D, {"55", "45", "65", "40"});
    TextGrid g;
    // MP1 above MP2: the band is empty.
    BuySellZones z = defaultZones();
    z[1] = {90, 60, 40, 10};
    BuildSignalTable(t, z, g);
    EXPECT_EQ(signalColumn(g, KDZone, 1, 4), QStringList({"4", "4", "4", "4"}));
    // LP above HP: the first test that holds decides.
    z[1] = {50, 70, 30, 60};
    BuildSignalTable(t, z, g);
    EXPECT_EQ(signalColumn(g, KDZone, 1, 4), QStringList({"1", "2", "1", "2"}));
}

TEST(SignalTable, UsesEachZoneRecordForItsIndicatorOnly)
{
    // KD reads IdNo 2, RSI IdNo 4, Williams %R IdNo 5 and BIAS IdNo 6; IdNo 1 and 3
    // play no part. A value of 50 is consolidation under the default limits and
    // overbought under the changed record.
    struct Use {
        std::size_t record;
        int zoneColumn;  // 0: none
    };
    const Use uses[] = {{0, 0}, {1, KDZone}, {2, 0}, {3, RSIZone}, {4, WRZone}, {5, BiasZone}};
    for (const Use& use : uses) {
        BuySellZones z = defaultZones();
        z[5] = {80, 40, 60, 20};
        z[use.record] = {40, 0, 1, -40};
        QuoteTable t = worksheet(1);
        for (int col : {qcol::D, qcol::RSI1, qcol::WR, qcol::Bias}) put(t, col, 1, QStringLiteral("50"));
        TextGrid g;
        BuildSignalTable(t, z, g);
        for (int col : {KDZone, RSIZone, WRZone, BiasZone})
            EXPECT_EQ(g.cell(col, 1), col == use.zoneColumn ? "1" : "3")
                << "record " << use.record << ", column " << col;
    }
}

TEST(SignalTable, WritesRoundedValuesInTheirShortestFormAndTheDateUnchanged)
{
    QuoteTable t = worksheet(2);
    put(t, 0, 2, QStringLiteral(" 2024/1/2"));
    putColumn(t, qcol::K, {"53.20", "0.00"});
    putColumn(t, qcol::D, {"-1.25", " 12.5 "});
    putColumn(t, qcol::RSI1, {"66.666", "1e-5"});
    putColumn(t, qcol::MTMAverage, {"-0.004", "7"});
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    EXPECT_EQ(g.maxCols(), 25);
    EXPECT_EQ(g.cell(Date, 1), "2024/01/01");
    EXPECT_EQ(g.cell(Date, 2), " 2024/1/2");
    EXPECT_EQ(signalColumn(g, K, 1, 2), QStringList({"53.2", "0"}));
    EXPECT_EQ(signalColumn(g, D, 1, 2), QStringList({"-1.25", "12.5"}));
    EXPECT_EQ(signalColumn(g, RSIShort, 1, 2), QStringList({"66.67", "0"}));
    EXPECT_EQ(signalColumn(g, MTMAverage, 1, 2), QStringList({"0", "7"}));
}

TEST(SignalTable, FirstRowNeverCrosses)
{
    QuoteTable t = worksheet(1);
    for (const auto& [col, text] : std::initializer_list<std::pair<int, const char*>>{{qcol::K, "70"},
                                                                                      {qcol::D, "20"},
                                                                                      {qcol::RSI1, "10"},
                                                                                      {qcol::RSI2, "90"},
                                                                                      {qcol::DIF, "-2"},
                                                                                      {qcol::MACD, "1"},
                                                                                      {qcol::MTM, "3"},
                                                                                      {qcol::MTMAverage, "1"}})
        put(t, col, 1, QString::fromLatin1(text));
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    for (int col : {KDCross, RSICross, MACDCross, DIFZeroCross, MTMCross, MTMZeroCross})
        EXPECT_EQ(g.cell(col, 1), "4") << col;
    EXPECT_EQ(g.cell(KDRelation, 1), "1");
    EXPECT_EQ(g.cell(RSIRelation, 1), "2");
}

TEST(SignalTable, AnEmptyRowWritesNoValueAndNoCode)
{
    // Every cell of a row without values is written empty, also over a previous build's text.
    TextGrid g;
    QuoteTable full = worksheet(1);
    for (int col : {qcol::K, qcol::D, qcol::RSI1, qcol::RSI2, qcol::Bias, qcol::WR, qcol::MTM, qcol::MTMAverage,
                    qcol::DIF, qcol::MACD})
        put(full, col, 1, QStringLiteral("1"));
    BuildSignalTable(full, defaultZones(), g);
    ASSERT_EQ(g.cell(KDZone, 1), "2");
    BuildSignalTable(worksheet(1), defaultZones(), g);
    EXPECT_EQ(g.cell(Date, 1), "2024/01/01");
    for (int col = K; col <= kCount; ++col) EXPECT_EQ(g.cell(col, 1), "") << col;
}

TEST(SignalTable, EachBuildStartsItsSidesAfresh)
{
    // The second build's first row does not cross against the first build's last side.
    QuoteTable up = worksheet(2);
    putColumn(up, qcol::K, {"40", "60"});
    putColumn(up, qcol::D, {"50", "50"});
    TextGrid g;
    BuildSignalTable(up, defaultZones(), g);
    ASSERT_EQ(g.cell(KDCross, 2), "1");
    QuoteTable down = worksheet(1);
    put(down, qcol::K, 1, QStringLiteral("40"));
    put(down, qcol::D, 1, QStringLiteral("50"));
    BuildSignalTable(down, defaultZones(), g);
    EXPECT_EQ(g.maxRows(), 1);
    EXPECT_EQ(g.cell(KDCross, 1), "4");
}

TEST(SignalTable, AnEmptyWorksheetLeavesThePreviousRows)
{
    QuoteTable t = worksheet(3);
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    BuildSignalTable(QuoteTable(), defaultZones(), g);
    EXPECT_EQ(g.maxRows(), 3);
    EXPECT_EQ(g.cell(Date, 3), "2024/01/03");
}

// The worksheet as the computations leave it: a flat stretch of closes leaves %R empty
// in the middle of the table, and the warm-up rows have no values at all.
TEST(SignalTable, FlatStretchesAndWarmUpRowsGiveNoZoneAndNoCrossing)
{
    QuoteTable t;
    const std::vector<double> closes{10, 11, 12, 11, 10, 10, 10, 10, 10, 11, 12, 13, 12};
    for (std::size_t i = 0; i < closes.size(); ++i)
        t.AddQuoteRow(static_cast<int>(i) + 1, QStringLiteral("2024/02/%1").arg(i + 1), closes[i], closes[i], closes[i],
                      closes[i], 100);
    t.CalcWilliams(3, qcol::WR);
    t.CalcMACD(2, 3, 26, 2);
    ASSERT_EQ(t.cell(qcol::WR, 7), "");  // rows 5 to 7 are flat
    ASSERT_EQ(t.cell(qcol::DIF, 2), "");
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    EXPECT_EQ(signalColumn(g, WRZone, 1, 2), QStringList({"", ""}));
    EXPECT_EQ(signalColumn(g, WRZone, 7, 9), QStringList({"", "", ""}));
    EXPECT_EQ(g.cell(WR, 8), "");
    EXPECT_EQ(g.cell(DIFZeroCross, 2), "");
    EXPECT_EQ(g.cell(DIFZeroCross, 3), "4");  // the first DIF sets the sign without crossing zero
    EXPECT_EQ(g.cell(MACDCross, 3), "");      // no signal line yet
}

}  // namespace

// ---- Evaluating as numbers from a later row -----------------------------------------

namespace {

// Whether two evaluated rows agree in every code and every value (empty with empty).
bool sameRow(const SignalRow& a, const SignalRow& b)
{
    for (int col = Date + 1; col <= kCount; ++col) {
        if (a.codes[col] != b.codes[col]) return false;
        const bool aEmpty = a.values[col] != a.values[col], bEmpty = b.values[col] != b.values[col];
        if (aEmpty != bEmpty || (!aEmpty && a.values[col] != b.values[col])) return false;
    }
    return true;
}

// A worksheet of a made-up series with the columns the signals read computed.
QuoteTable computedWorksheet(int index)
{
    QuoteTable t;
    int row = 0;
    for (const SeriesBar& b : randomSeries(index))
        t.AddQuoteRow(++row, QStringLiteral("2024/01/01"), b.open, b.close, b.high, b.low, b.volume);
    computeSignalColumns(t, IndicatorPeriods{});
    return t;
}

}  // namespace

// Starting at any row gives that row and the rest exactly as evaluating from row 1:
// the sides and signs the earlier rows leave are found by looking back, across
// touching lines, flat stretches without values and warm-up rows.
TEST(EvaluateSignals, FromAnyRowAsFromTheFirst)
{
    const BuySellZones zones = defaultZones();
    for (int series = 0; series < 24; ++series) {
        SCOPED_TRACE(series);
        const QuoteTable t = computedWorksheet(series);
        std::vector<SignalRow> whole;
        evaluateSignals(t, zones, 1, whole);
        ASSERT_EQ(static_cast<int>(whole.size()), t.lastRow());
        std::vector<SignalRow> tail;
        for (int first = 2; first <= t.lastRow(); ++first) {
            evaluateSignals(t, zones, first, tail);
            ASSERT_EQ(tail.size(), whole.size() - static_cast<std::size_t>(first - 1)) << first;
            for (std::size_t i = 0; i < tail.size(); ++i)
                ASSERT_TRUE(sameRow(tail[i], whole[static_cast<std::size_t>(first - 1) + i])) << first << " " << i;
        }
        evaluateSignals(t, zones, t.lastRow() + 1, tail);
        EXPECT_TRUE(tail.empty());
    }
}

// The side a pair is on before the first row evaluated: the last side it took,
// "touching" when it only ever touched, none before any value.
TEST(EvaluateSignals, CarriesTheSideTheEarlierRowsLeave)
{
    const struct {
        const char* name;
        QStringList k, d;
        int first;
        char cross;  // of the row `first`
    } cases[] = {
        {"AboveThenTouching", {"55", "52", "52", "51"}, {"50", "52", "52", "52"}, 4, '2'},
        {"AboveThenTouchingBack", {"55", "52", "52", "53"}, {"50", "52", "52", "52"}, 4, '4'},
        {"OnlyTouching", {"50", "50", "55"}, {"50", "50", "50"}, 3, '1'},
        {"NoValueBefore", {"", "", "55"}, {"", "", "50"}, 3, '4'},
        {"GapAfterBelow", {"40", "", "", "60"}, {"50", "", "", "50"}, 4, '1'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteTable t = worksheet(static_cast<int>(c.k.size()));
        putColumn(t, qcol::K, c.k);
        putColumn(t, qcol::D, c.d);
        std::vector<SignalRow> rows;
        evaluateSignals(t, defaultZones(), c.first, rows);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().codes[KDCross], c.cross);
    }
}

// The grid's texts read back as the codes they were built from.
TEST(EvaluateSignals, TheGridReadsBackAsTheEvaluatedCodes)
{
    const QuoteTable t = computedWorksheet(7);
    TextGrid g;
    BuildSignalTable(t, defaultZones(), g);
    std::vector<SignalRow> rows;
    evaluateSignals(t, defaultZones(), 1, rows);
    int codes = 0;
    for (int r = 1; r <= t.lastRow(); ++r) {
        EXPECT_EQ(signalRowOf(g, r).codes, rows[static_cast<std::size_t>(r - 1)].codes) << r;
        for (char c : rows[static_cast<std::size_t>(r - 1)].codes) codes += c != '\0';
    }
    EXPECT_GT(codes, 10 * t.lastRow());
}
