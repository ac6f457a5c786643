#include "indicators/day_reading.h"
#include "indicators/indicator_periods.h"
#include "indicators/indicator_readings.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Two days whose lines cross on the second, and zones that only the indicator's
// own zone, judged on its own line, places in a zone that has a sentence: KD's
// zone takes D (25) but not K (22) as high, RSI's takes the short RSI (50) but not
// the long one (55) as low; every other zone places every value outside.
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
    const DayReading read = readDay(readings, GetParam().kind, 2, zones, periods);
    EXPECT_TRUE(read.chosen);
    EXPECT_EQ(read.missing, QString());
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

TEST_F(DayReadings, WithoutAChosenKindNothingIsRead)
{
    readings.Memo1 = QStringList{QStringLiteral("earlier")};
    const DayReading read = readDay(readings, ReadingKind::None, 2, zones, periods);
    EXPECT_FALSE(read.chosen);
    EXPECT_EQ(read.missing, QString());
    EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("earlier")});
}

TEST_F(DayReadings, ADayWithoutItsValueOrRecordKeepsTheMemo)
{
    readings.Memo1 = QStringList{QStringLiteral("earlier")};
    const DayReading williams = readDay(readings, ReadingKind::Williams, 1, zones, periods);
    EXPECT_TRUE(williams.chosen);
    EXPECT_EQ(williams.missing, QStringLiteral("第1筆資料沒有威廉指標的值"));
    EXPECT_EQ(readDay(readings, ReadingKind::Bias, 1, zones, periods).missing,
              QStringLiteral("第1筆資料沒有乖離率的值"));
    EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("earlier")});

    // A row past the table has no record: the memo stays, and there is nothing to say.
    const DayReading beyond = readDay(readings, ReadingKind::KD, 3, zones, periods);
    EXPECT_TRUE(beyond.chosen);
    EXPECT_EQ(beyond.missing, QString());
    EXPECT_EQ(readings.Memo1, QStringList{QStringLiteral("earlier")});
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
