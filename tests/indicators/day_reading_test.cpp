#include "indicators/day_reading.h"
#include "indicators/indicator_compute.h"
#include "indicators/indicator_periods.h"
#include "indicators/indicator_readings.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Two days whose lines cross on the second, and zones that only the indicator's
// own zone, judged on its own line, places in a zone that has a sentence: KD's
// zone takes D (25) but not K (22) as high, RSI's takes the short RSI (50) but not
// the long one (55) as low; every other zone places every value outside. Every
// period is longer than the two days, so the computation each reading runs first
// writes none of the values set here.
class DayReadings : public ::testing::Test {
protected:
    DayReadings()
    {
        table.AddQuoteRow(1, QStringLiteral("2024/05/01"), 10, 10, 10, 10, 1);
        table.AddQuoteRow(2, QStringLiteral("2024/05/02"), 10, 10, 10, 10, 1);
        const struct {
            int column;
            const char* first;
            const char* second;
        } cells[] = {
            {quotecol::K, "30", "22"},    {quotecol::D, "20", "25"},    {quotecol::RSI1, "60", "50"},
            {quotecol::RSI2, "55", "55"}, {quotecol::MTM, "1", "2"},    {quotecol::MTMAverage, "3", "1"},
            {quotecol::DIF, "5", "4"},    {quotecol::MACD, "4", "4.5"}, {quotecol::Williams, "", "95"},
            {quotecol::Bias, "", "3.5"},
        };
        for (const auto& c : cells) {
            table.grid().setCell(c.column, 1, QString::fromLatin1(c.first));
            table.grid().setCell(c.column, 2, QString::fromLatin1(c.second));
        }
        const tBuySellZone outside{1000, -999, -999, -1000};  // HP, MP1, MP2, LP
        zones.fill(outside);
        zones[static_cast<std::size_t>(ZoneIndicator::KD) - 1] = {24, 40, 60, 0};
        zones[static_cast<std::size_t>(ZoneIndicator::RSI) - 1] = {100, 70, 80, 52};
        periods.WR = 14;
        periods.Bias = 6;
    }

    QuoteTable table;
    IndicatorReadings readings{table};
    BuySellZones zones{};
    IndicatorPeriods periods;
};

struct ReadingCase {
    const char* name;
    ReadingKind kind;
    std::vector<const char*> memo;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class EveryKind : public DayReadings, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(EveryKind, ReadsItsLinesWithItsZoneIntoTheMemo)
{
    EXPECT_TRUE(readDay(readings, GetParam().kind, 2, zones, periods));
    QStringList expected;
    for (const char* line : GetParam().memo) expected << QString::fromUtf8(line);
    EXPECT_EQ(readings.Memo1, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryKind,
    ::testing::Values(
        ReadingCase{"KD",
                    ReadingKind::KD,
                    {"2024/05/02", "K=22, D=25", "K值由上向下穿越D,如果在高檔區,為一賣出訊號", "D值大於80,為一買超訊號",
                     "K小於D,行情看跌"}},
        ReadingCase{"RSI",
                    ReadingKind::RSI,
                    {"2024/05/02", "短日RSI=50, 長日RSI=55", "短日RSI由上向下穿越長日RSI,如果在高檔區,為一賣出訊號",
                     "短日RSI值小於20,為一賣超訊號", "短日RSI小於長日RSI,行情看跌"}},
        ReadingCase{"MTM",
                    ReadingKind::MTM,
                    {"2024/05/02", "MTM=2, MTM均值=1", "MTM值由下向上穿越MTM均值,如果在低檔區,為一買進訊號",
                     "MTM值大於MTM均值,行情看漲"}},
        ReadingCase{"MACD",
                    ReadingKind::MACD,
                    {"2024/05/02", "DIF=4, MACD=4.5", "DIF值由上向下穿越MACD,如果在高檔區,為一賣出訊號",
                     "DIF小於MACD,賣盤較強"}},
        ReadingCase{
            "Williams", ReadingKind::Williams, {"2024/05/02", "14 日威廉WR=95", "WR在90 以上,嚴重買超,若有持股應賣出"}},
        ReadingCase{"Bias",
                    ReadingKind::Bias,
                    {"2024/05/02", "6 日乖離率=3.5", "6 日乖離率在3.5 以上,為一買超訊息,若有持股應賣出"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayReadings, WithoutAChosenKindOrARowNothingIsRead)
{
    readings.Memo1 = QStringList{QStringLiteral("earlier")};
    EXPECT_FALSE(readDay(readings, ReadingKind::None, 2, zones, periods));
    EXPECT_FALSE(readDay(readings, ReadingKind::KD, 3, zones, periods));
    EXPECT_FALSE(readDay(readings, ReadingKind::Williams, 0, zones, periods));
    EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("earlier")});
}

// A one-value reading of a day without its value says so naming the date, and
// no number: Williams %R and BIAS start on the second day here.
TEST_F(DayReadings, ADayWithoutItsValueSaysSoInWords)
{
    readings.Memo1 = QStringList{QStringLiteral("earlier")};
    EXPECT_TRUE(readDay(readings, ReadingKind::Williams, 1, zones, periods));
    EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("2024/05/01 還沒有威廉指標的值:之前的資料不足以計算")});
    EXPECT_TRUE(readDay(readings, ReadingKind::Bias, 1, zones, periods));
    EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("2024/05/01 還沒有乖離率的值:之前的資料不足以計算")});
}

// Days of a slow wave with a ripple, so that every indicator rises and falls.
void addWaveDays(QuoteTable& table, int days)
{
    for (int i = 0; i < days; ++i) {
        const double mid = 50 + 8 * std::sin(i / 9.0) + 2 * std::sin(i / 2.0);
        table.AddQuoteRow(i + 1, QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("yyyy/MM/dd")), mid - 0.5,
                          mid + (i % 3 == 0 ? -0.7 : 0.6), mid + 1.5, mid - 1.5, 1000 + 37 * i);
    }
}

// A reading reads the values of its own computation with the periods it is given,
// whatever the table's columns held: as loaded (empty), or computed with other
// periods, it reads as a table whose every column was computed with its periods.
TEST(DayReadingColumns, AReadingComputesTheColumnsItReads)
{
    IndicatorPeriods periods;
    periods.KD = 5;
    periods.RSI1 = 4;
    periods.RSI2 = 9;
    periods.MTM = 6;
    periods.AVMTM = 4;
    periods.EMA1 = 5;
    periods.EMA2 = 11;
    periods.WR = 7;
    periods.Bias = 6;
    IndicatorPeriods others;  // the defaults: longer than every period above
    BuySellZones zones{};
    for (tBuySellZone& z : zones) z = {80, 40, 60, 20};
    for (ReadingKind kind : {ReadingKind::KD, ReadingKind::RSI, ReadingKind::MTM, ReadingKind::MACD,
                             ReadingKind::Williams, ReadingKind::Bias}) {
        SCOPED_TRACE(static_cast<int>(kind));
        QuoteTable computed;
        addWaveDays(computed, 80);
        computeIndicators(computed, kEveryIndicator, periods);
        IndicatorReadings expected{computed};
        for (const bool otherPeriods : {false, true}) {
            QuoteTable table;
            addWaveDays(table, 80);
            if (otherPeriods) computeIndicators(table, kEveryIndicator, others);
            IndicatorReadings readings{table};
            for (int row : {40, 61, 80}) {
                ASSERT_TRUE(readDay(expected, kind, row, zones, periods));
                ASSERT_TRUE(readDay(readings, kind, row, zones, periods));
                EXPECT_EQ(readings.Memo1, expected.Memo1) << row << (otherPeriods ? " after other periods" : "");
                // A day of values: the date, then a line of numbers.
                ASSERT_GE(expected.Memo1.size(), 3) << row;
                EXPECT_TRUE(expected.Memo1[1].contains(QLatin1Char('='))) << row;
            }
        }
    }
}

// The first days of a table read as days without the indicator yet, naming their
// date, until the first day with every value the reading shows; the next day reads
// its numbers. A pair whose first line starts before its second names the second.
TEST(DayReadingColumns, TheDaysBeforeAnIndicatorsFirstValueSayHowTheyStand)
{
    IndicatorPeriods periods;  // KD 9, RSI 6 and 12, MTM 12 with 10, MACD 12, 26 and 9, WR 12, BIAS 12
    BuySellZones zones{};
    QuoteTable table;
    addWaveDays(table, 60);
    IndicatorReadings readings{table};
    const struct {
        ReadingKind kind;
        int firstRow;  // of the values the reading shows
        const char* missingBefore;
        int partFrom;  // the first row of the pair's first line alone; 0 for none
        const char* missingPart;
    } cases[] = {
        {ReadingKind::KD, 9, "K與D", 0, ""},
        {ReadingKind::RSI, 13, "短日RSI與長日RSI", 7, "長日RSI"},
        {ReadingKind::MTM, 21, "MTM與MTM均值", 12, "MTM均值"},
        {ReadingKind::MACD, 34, "DIF與MACD", 26, "MACD"},
        {ReadingKind::Williams, 12, "威廉指標", 0, ""},
        {ReadingKind::Bias, 12, "乖離率", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto dateOf = [&](int row) { return table.cell(0, row); };
        for (int row = 1; row < c.firstRow; ++row) {
            ASSERT_TRUE(readDay(readings, c.kind, row, zones, periods));
            const char* missing = c.partFrom && row >= c.partFrom ? c.missingPart : c.missingBefore;
            EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("%1 還沒有%2的值:之前的資料不足以計算")
                                                      .arg(dateOf(row), QString::fromUtf8(missing))})
                << row;
        }
        ASSERT_TRUE(readDay(readings, c.kind, c.firstRow, zones, periods));
        EXPECT_EQ(readings.Memo1.value(0), dateOf(c.firstRow));
        EXPECT_TRUE(readings.Memo1.value(1).contains(QLatin1Char('='))) << readings.memoText().toStdString();
    }
}

// A day whose span of prices did not move has no Williams %R, though earlier days
// had: it says so, and the day after the span reads its number.
TEST(DayReadingColumns, ADayOfAFlatSpanAfterTheFirstValueSaysSo)
{
    IndicatorPeriods periods;
    periods.WR = 3;
    QuoteTable table;
    const double closes[] = {10, 11, 10.5, 12, 12, 12, 12, 12, 13};
    for (int i = 0; i < 9; ++i) {
        const double c = closes[i];
        const bool flat = i >= 3 && i <= 7;
        table.AddQuoteRow(i + 1, QStringLiteral("2024/06/%1").arg(i + 3, 2, 10, QLatin1Char('0')), c, c,
                          flat ? c : c + 1, flat ? c : c - 1, 1000);
    }
    IndicatorReadings readings{table};
    BuySellZones zones{};
    ASSERT_TRUE(readDay(readings, ReadingKind::Williams, 3, zones, periods));
    EXPECT_EQ(readings.Memo1.value(1), QStringLiteral("3 日威廉WR=50"));
    ASSERT_TRUE(readDay(readings, ReadingKind::Williams, 6, zones, periods));
    EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("2024/06/08 沒有威廉指標的值:期間內價格沒有變動,無法計算")});
    ASSERT_TRUE(readDay(readings, ReadingKind::Williams, 9, zones, periods));
    EXPECT_EQ(readings.Memo1.value(0), QStringLiteral("2024/06/11"));
}

TEST(ReadingChoice, EachItemNamesItsKindAndAnyOtherNone)
{
    const std::pair<int, ReadingKind> cases[] = {
        {0, ReadingKind::None}, {1, ReadingKind::KD},   {2, ReadingKind::RSI},
        {3, ReadingKind::MTM},  {4, ReadingKind::MACD}, {5, ReadingKind::Williams},
        {6, ReadingKind::Bias}, {7, ReadingKind::None}, {-1, ReadingKind::None},
    };
    for (const auto& [item, kind] : cases) EXPECT_EQ(readingKindOfItem(item), kind) << item;
}

}  // namespace
