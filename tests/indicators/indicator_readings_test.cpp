/*
 * Tests `IndicatorReadings`, which classifies two columns of a `QuoteTable` into `ReadingRecords`
 * and writes readings as lines of text into `Memo1`. `ClassifyKD` and `ClassifyPair` fill each
 * record's Row, Date, Value1 and Value2 with codes for Cross (1 up, 2 down, 4 none), Relation (1
 * greater, 2 less, 3 equal) and Zone. The `Show*Signal` methods for a pair take the codes and date
 * as arguments, and the values line comes from the record at `ReadingIndex`. `ShowWilliamsSignal`
 * and `ShowBiasSignal` read a single cell by row and period, and pick a verdict from thresholds.
 */
#include "indicators/indicator_readings.h"
#include "indicators/quote_table.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A table whose columns 12 and 13 (K and D) hold the given texts, one row per pair.
class Readings : public ::testing::Test {
protected:
    // Each pair becomes one row dated 2024/04/NN, with the day padded to two digits. Prices are 10
    // and volume is 1, then the two indicator columns are overwritten with the pair.
    void pairs(const std::vector<std::pair<QString, QString>>& values, int col1 = 12, int col2 = 13)
    {
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            table.AddQuoteRow(i + 1, QStringLiteral("2024/04/%1").arg(i + 1, 2, 10, QLatin1Char('0')), 10, 10, 10, 10,
                              1);
            table.grid().setCell(col1, i + 1, values[i].first);
            table.grid().setCell(col2, i + 1, values[i].second);
        }
    }
    QStringList crosses() const
    {
        QStringList out;
        for (const auto& r : readings.ReadingRecords) out << r.Cross;
        return out;
    }
    // `ReadingIndex` is set first because the values line is taken from that record, not from the
    // arguments.
    void showKD(int index)
    {
        readings.ReadingIndex = index;
        const auto& r = readings.ReadingRecords.at(index);
        readings.ShowKDSignal(r.Cross, r.Zone, r.Relation, r.Date);
    }

    QuoteTable table;
    IndicatorReadings readings{table};
};

TEST_F(Readings, KDWithoutCrossingOrZone)
{
    pairs({{"70", "75"}, {"81.234", "75.40"}});
    readings.ClassifyKD(12, 13, 80, 20, 40, 60);
    ASSERT_EQ(readings.ReadingRecords.size(), 2u);
    const auto& r = readings.ReadingRecords[1];
    EXPECT_EQ(r.Row, "2");
    EXPECT_EQ(r.Date, "2024/04/02");
    // 81.234 becomes "81.23" and "75.40" becomes "75.4": values are rounded to two places with
    // trailing zeros dropped. D of 75.4 lies in no band, so the zone is "4".
    EXPECT_EQ(r.Value1, "81.23");
    EXPECT_EQ(r.Value2, "75.4");
    EXPECT_EQ(r.Zone, "4");
    // Row 2 crosses from below; show it as a day without crossing to read the plain lines.
    readings.ReadingIndex = 1;
    readings.ShowKDSignal("4", r.Zone, r.Relation, r.Date);
    EXPECT_EQ(readings.Memo1, QStringList({"2024/04/02", "K=81.23, D=75.4", "K大於D,行情看漲"}));
}

TEST_F(Readings, KDCrossingAndZoneLinesInOrder)
{
    pairs({{"15", "18"}, {"19", "18"}});
    readings.ClassifyKD(12, 13, 80, 20, 40, 60);
    showKD(1);
    // Row 1 has K 15 below D 18 and row 2 has K 19 above it, so row 2 crosses upward. D of 18 is
    // at most 20. The lines come in this order: date, values, crossing, zone, relation.
    EXPECT_EQ(readings.memoText(), "2024/04/02\nK=19, D=18\nK值由下向上穿越D,如果在低檔區,為一買進訊號\n"
                                   "D值小於20,為一賣超訊號\nK大於D,行情看漲");
}

struct ZoneCase {
    const char* d;
    const char* zone;
    const char* sentence;
};

class KDZones : public Readings, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(KDZones, JudgedOnDWithLimitsIncluded)
{
    // K equals D, so the last line is always the "equal" relation. A zone without its own sentence
    // leaves three lines.
    pairs({{GetParam().d, GetParam().d}});
    readings.ClassifyKD(12, 13, 80, 20, 40, 60);
    EXPECT_EQ(readings.ReadingRecords[0].Zone, GetParam().zone);
    showKD(0);
    if (*GetParam().sentence)
        EXPECT_TRUE(readings.Memo1.contains(QString::fromUtf8(GetParam().sentence)));
    else
        EXPECT_EQ(readings.Memo1.size(), 3);
    EXPECT_EQ(readings.Memo1.last(), "K等於D,行情不明");
}

// 80, 20, 40 and 60 each fall inside their bands, so the limits count. 39.99 falls outside every
// band, and 79.995 is placed in zone 1 with 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, KDZones,
    ::testing::Values(ZoneCase{"50", "3", "D值在40到60間,為一盤整訊號"}, ZoneCase{"80", "1", "D值大於80,為一買超訊號"},
                      ZoneCase{"20", "2", "D值小於20,為一賣超訊號"}, ZoneCase{"40", "3", "D值在40到60間,為一盤整訊號"},
                      ZoneCase{"60", "3", "D值在40到60間,為一盤整訊號"}, ZoneCase{"39.99", "4", ""},
                      ZoneCase{"79.995", "1", "D值大於80,為一買超訊號"}));

TEST_F(Readings, RSIJudgesTheZoneOnTheShortRSI)
{
    // Short RSI 85 is paired with long RSI 50. The zone follows the short value alone, and the
    // long value would sit in the 40 to 60 band.
    pairs({{"85", "50"}}, 14, 15);
    readings.ClassifyPair(14, 15, 80, 20, 40, 60);
    const auto& r = readings.ReadingRecords[0];
    EXPECT_EQ(r.Zone, "1");
    readings.ReadingIndex = 0;
    readings.ShowRSISignal(r.Cross, r.Zone, r.Relation, r.Date);
    EXPECT_EQ(readings.Memo1, QStringList({"2024/04/01", "短日RSI=85, 長日RSI=50", "短日RSI值大於80,為一買超訊號",
                                           "短日RSI大於長日RSI,行情看漲"}));
    // Codes 2, 4 and 3 give the downward-crossing line, no zone line and the "equal" line.
    readings.ShowRSISignal("2", "4", "3", "d");
    EXPECT_EQ(readings.Memo1.mid(2),
              QStringList({"短日RSI由上向下穿越長日RSI,如果在高檔區,為一賣出訊號", "短日RSI等於長日RSI,行情不明"}));
}

TEST_F(Readings, TouchAndReturnIsNoCrossing)
{
    // Equal rows leave the side unchanged. Row 3 falls back below without a crossing, and row 5
    // rises above from the last strict side ("below") and counts as crossing "1".
    pairs({{"1", "2"}, {"2", "2"}, {"1", "2"}, {"2", "2"}, {"3", "2"}, {"3", "2"}});
    readings.ClassifyPair(12, 13, 80, 20, 40, 60);
    EXPECT_EQ(crosses(), QStringList({"4", "4", "4", "4", "1", "4"}));
}

// A row without both values has no codes: the first row with both sets the side
// without crossing, and a row missing one value between two others leaves it.
TEST_F(Readings, RowsWithoutBothValuesHaveNoCodesAndLeaveTheSide)
{
    // Rows 1, 2 and 4 lack a value and get empty codes. Row 3 is the first with both values and
    // sets the side without a crossing. Row 5 is still above, and row 6 drops below for crossing
    // "2".
    pairs({{"", ""}, {"4", ""}, {"5", "3"}, {"2", ""}, {"6", "3"}, {"2", "3"}});
    readings.ClassifyPair(12, 13, 80, 20, 40, 60);
    EXPECT_EQ(crosses(), QStringList({"", "", "4", "", "4", "2"}));
    const auto& first = readings.ReadingRecords[0];
    EXPECT_EQ(first.Relation, "");
    EXPECT_EQ(first.Zone, "");
    EXPECT_EQ(first.Value1, "");
    EXPECT_EQ(readings.ReadingRecords[1].Value1, "4");
    EXPECT_EQ(readings.ReadingRecords[1].Value2, "");
    EXPECT_EQ(readings.ReadingRecords[2].Relation, "1");
}

// A two-line reading of a record without both values names the date and the
// lines it lacks, and no number: "not yet" before any earlier day had them.
TEST_F(Readings, ADayWithoutBothValuesSaysWhichItLacks)
{
    pairs({{"", ""}, {"4", ""}, {"5", "3"}, {"2", ""}});
    readings.ClassifyKD(12, 13, 80, 20, 40, 60);
    // Rows 1 and 2 come before any day with both values, so the reading says "not yet". Row 4
    // lacks D after row 3 had both, so the reading gives the no-price-change reason instead.
    showKD(0);
    EXPECT_EQ(readings.Memo1, QStringList{"2024/04/01 還沒有K與D的值:之前的資料不足以計算"});
    showKD(1);
    EXPECT_EQ(readings.Memo1, QStringList{"2024/04/02 還沒有D的值:之前的資料不足以計算"});
    showKD(3);
    EXPECT_EQ(readings.Memo1, QStringList{"2024/04/04 沒有D的值:期間內價格沒有變動,無法計算"});
}

TEST_F(Readings, MTMAndMACDTexts)
{
    pairs({{"1.5", "-0.25"}});
    readings.ClassifyPair(21, 23, 80, 20, 40, 60);  // other columns: empty, no values
    // The values read at index 0 are 1.5 and -0.25 from columns 12 and 13. The second run's
    // records are therefore the ones in place.
    readings.ClassifyPair(12, 13, 80, 20, 40, 60);
    readings.ReadingIndex = 0;
    readings.ShowMTMSignal("1", "3", "1", "d");
    EXPECT_EQ(readings.Memo1,
              QStringList({"d", "MTM=1.5, MTM均值=-0.25", "MTM值由下向上穿越MTM均值,如果在低檔區,為一買進訊號",
                           "MTM值大於MTM均值,行情看漲"}));
    // The MACD relation lines read "buying stronger" or "selling stronger", while MTM's read
    // "rising" or "falling".
    readings.ShowMACDSignal("2", "1", "2", "d");
    EXPECT_EQ(readings.Memo1, QStringList({"d", "DIF=1.5, MACD=-0.25",
                                           "DIF值由上向下穿越MACD,如果在高檔區,為一賣出訊號", "DIF小於MACD,賣盤較強"}));
    readings.ShowMTMSignal("4", "4", "2", "d");
    EXPECT_EQ(readings.Memo1.last(), "MTM小於MTM均值,行情看跌");
    readings.ShowMTMSignal("4", "4", "3", "d");
    EXPECT_EQ(readings.Memo1.last(), "MTM等於MTM均值,行情不明");
    readings.ShowMACDSignal("4", "4", "3", "d");
    EXPECT_EQ(readings.Memo1.last(), "DIF等於MACD,行情不明");
    readings.ShowMACDSignal("4", "4", "1", "d");
    EXPECT_EQ(readings.Memo1.last(), "DIF值大於MACD,買盤較強");
}

struct OneValueCase {
    int period;
    const char* value;
    const char* line2;
    const char* verdict;
};

class WilliamsReading : public Readings, public ::testing::WithParamInterface<OneValueCase> {};

TEST_P(WilliamsReading, Verdict)
{
    // The value goes in column 20 of row 1, and column 19 gets an empty text.
    pairs({{GetParam().value, ""}}, 20, 19);
    readings.ShowWilliamsSignal(1, GetParam().period);
    EXPECT_EQ(readings.Memo1, QStringList({"2024/04/01", GetParam().line2, GetParam().verdict}));
}

// The verdicts are: at least 90, at least 80, at most 10, at most 20, above 50, and otherwise the
// below-50 text. 50.00 and 20.50 both get the below-50 verdict. The line shows the period and the
// value with trailing zeros dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, WilliamsReading,
    ::testing::Values(OneValueCase{12, "95.00", "12 日威廉WR=95", "WR在90 以上,嚴重買超,若有持股應賣出"},
                      OneValueCase{12, "90.00", "12 日威廉WR=90", "WR在90 以上,嚴重買超,若有持股應賣出"},
                      OneValueCase{12, "80.00", "12 日威廉WR=80", "WR在80 以上代表買超,宜賣出"},
                      OneValueCase{14, "10.00", "14 日威廉WR=10", "WR在10 以下,嚴重賣超,可以大膽買入股票"},
                      OneValueCase{12, "20.00", "12 日威廉WR=20", "WR在20 以下代表賣超,宜買進"},
                      OneValueCase{12, "50.01", "12 日威廉WR=50.01", "WR>50 時,一般代表買盤較強"},
                      OneValueCase{12, "50.00", "12 日威廉WR=50", "WR<50時,一般代表賣盤較強"},
                      OneValueCase{12, "20.50", "12 日威廉WR=20.5", "WR<50時,一般代表賣盤較強"}));

class BiasReading : public Readings, public ::testing::WithParamInterface<OneValueCase> {};

TEST_P(BiasReading, VerdictByPeriod)
{
    // The bias value goes in column 16.
    pairs({{GetParam().value, ""}}, 16, 19);
    readings.ShowBiasSignal(1, GetParam().period);
    EXPECT_EQ(readings.Memo1, QStringList({"2024/04/01", GetParam().line2, GetParam().verdict}));
}

const char* const kNeutral = "乖離指標沒有在買超關卡之上或賣超關卡之下,無買賣訊息";

// The thresholds depend on the period: 6 uses ±3.5, 12 uses 5 and -4.5, 24 uses 8 and -7, and 72
// uses ±11. The limits count, so -3.50 triggers while -3.49 and 4.99 stay neutral. A period of 10
// is outside the analysis.
INSTANTIATE_TEST_SUITE_P(
    Cases, BiasReading,
    ::testing::Values(OneValueCase{6, "-3.50", "6 日乖離率=-3.5", "6 日乖離率在 3.5 以下,為一賣超訊息,可以買入股票"},
                      OneValueCase{6, "-3.49", "6 日乖離率=-3.49", kNeutral},
                      OneValueCase{6, "3.50", "6 日乖離率=3.5", "6 日乖離率在3.5 以上,為一買超訊息,若有持股應賣出"},
                      OneValueCase{12, "5.00", "12 日乖離率=5", "12 日乖離在 5 以上,為一買超訊息,若有持股應賣出"},
                      OneValueCase{12, "-4.50", "12 日乖離率=-4.5", "12 日乖離在 4.5 以下,為一賣超訊息,可以買入股票"},
                      OneValueCase{12, "4.99", "12 日乖離率=4.99", kNeutral},
                      OneValueCase{24, "8.00", "24 日乖離率=8", "24 日乖離在 8 以上,為一買超訊息,若有持股應賣出"},
                      OneValueCase{24, "-7.00", "24 日乖離率=-7", "24 日乖離在 7 以下,為一賣超訊息,可以買入股票"},
                      OneValueCase{72, "11.00", "72 日乖離率=11", "72 日乖離在 11 以上,為一買超訊息,若有持股應賣出"},
                      OneValueCase{72, "-11.00", "72 日乖離率=-11", "72 日乖離在 11 以下,為一賣超訊息,可以買入股票"},
                      OneValueCase{10, "-20.00", "10 日乖離率=-20", "此乖離率不在系統分析範圍,所以無法做解析"}));

// A one-value reading of a day without its value names the date in words, and no
// number: "not yet" before the first value, and a day without it after one.
TEST_F(Readings, ADayWithoutTheValueSaysSoNamingTheDate)
{
    // Column 20 holds nothing, 95.00, nothing, and column 16 holds nothing, 1, nothing. Row 1
    // comes before any value, and row 3 comes after row 2's value.
    pairs({{"", ""}, {"95.00", "1"}, {"", ""}}, 20, 16);
    readings.ShowWilliamsSignal(1, 12);
    EXPECT_EQ(readings.Memo1, QStringList{"2024/04/01 還沒有威廉指標的值:之前的資料不足以計算"});
    readings.ShowBiasSignal(1, 12);
    EXPECT_EQ(readings.Memo1, QStringList{"2024/04/01 還沒有乖離率的值:之前的資料不足以計算"});
    readings.ShowWilliamsSignal(3, 12);
    EXPECT_EQ(readings.Memo1, QStringList{"2024/04/03 沒有威廉指標的值:期間內價格沒有變動,無法計算"});
    readings.ShowBiasSignal(2, 12);
    EXPECT_EQ(readings.Memo1.value(1), "12 日乖離率=1");
}

}  // namespace
