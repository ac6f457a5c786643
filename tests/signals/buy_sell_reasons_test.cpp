/*
 * Parametrised tests check the reason collectors for one row of a signal grid. Each zone or
 * crossing cell gives its text for one code per side, and only while its indicator box is ticked.
 * plainTexts joins a side's texts in kRules order and ends them with that side's verdict.
 * confirmedTexts admits a side only when a reversal candle pattern points the same way. kRules
 * drives the ReasonRule suite, allCodes builds rows where every cell holds one side's code, and
 * kConfirmed drives the pattern cases.
 */
#include "indicators/indicator_periods.h"
#include "platform/text_grid.h"
#include "signals/buy_sell_reasons.h"
#include "signals/signal_table.h"

#include <gtest/gtest.h>

namespace {

using namespace signalcol;

// One reason rule: the cell, the box that enables it, the codes of each side and
// the texts they give (with RSI periods 6 and 12).
struct Rule {
    const char* name;
    int column;
    // The test clears this member through `.*` to switch off only this rule and leave every other
    // box ticked.
    bool IndicatorChoice::*box;
    const char* buyCode;
    const char* buyText;
    const char* sellCode;
    const char* sellText;
};

// The order here is the order the texts must appear in (see AllTenOfASide…). The buy code is "2"
// for the RSI, KD and Bias zones but "1" for the WR zone, the zero crossings and the crossings.
const Rule kRules[] = {
    {"RSIZone", RSIZone, &IndicatorChoice::RSI, "2", "RSI賣超.", "1", "RSI買超."},
    {"KDZone", KDZone, &IndicatorChoice::KD, "2", "D值賣超.", "1", "D值買超."},
    {"DIFZero", DIFZeroCross, &IndicatorChoice::MACD, "1", "DIF由下向上穿越零.", "2", "DIF由上向下穿越零."},
    {"MTMZero", MTMZeroCross, &IndicatorChoice::MTM, "1", "MTM由下向上穿越零.", "2", "MTM由上向下穿越零."},
    {"BiasZone", BiasZone, &IndicatorChoice::Bias, "2", "乖離率賣超.", "1", "乖離率買超."},
    {"WRZone", WRZone, &IndicatorChoice::WR, "1", "威廉指標賣超.", "2", "威廉指標買超."},
    {"RSICross", RSICross, &IndicatorChoice::RSI, "1", "6日RSI向上穿越12日RSI.", "2", "6RSI向下穿越12RSI."},
    {"KDCross", KDCross, &IndicatorChoice::KD, "1", "K向上穿越D.", "2", "K向下穿越D."},
    {"MACDCross", MACDCross, &IndicatorChoice::MACD, "1", "DIF向上穿越MACD.", "2", "DIF向下穿越MACD."},
    {"MTMCross", MTMCross, &IndicatorChoice::MTM, "1", "MTM向上穿越MTM均值.", "2", "MTM向下穿越MTM均值."},
};

// Takes UTF-8 because the expected texts are not Latin-1.
QString u(const char* text) { return QString::fromUtf8(text); }

class ReasonRule : public testing::TestWithParam<Rule> {};

TEST_P(ReasonRule, GivesItsTextForItsCodeOnlyWhenItsBoxIsTicked)
{
    const Rule& rule = GetParam();
    const IndicatorPeriods periods;
    // A default IndicatorChoice ticks every box, since with it each rule yields its text.
    IndicatorChoice all;
    IndicatorChoice without;
    without.*rule.box = false;
    // Codes "3", "4" and an empty cell belong to no rule, so they must give nothing on either
    // side. A fresh one-row grid per code means only this rule's cell is set.
    for (const char* code : {"1", "2", "3", "4", ""}) {
        TextGrid g(25, 1);
        g.setCell(rule.column, 1, QString::fromLatin1(code));
        const QString buy = CollectBuyReasons(g, 1, all, periods);
        const QString sell = CollectSellReasons(g, 1, all, periods);
        // The Collect functions return the bare reason text, with no verdict such as "買進訊號."
        // appended.
        EXPECT_EQ(buy, qstrcmp(code, rule.buyCode) == 0 ? u(rule.buyText) : QString()) << "code " << code;
        EXPECT_EQ(sell, qstrcmp(code, rule.sellCode) == 0 ? u(rule.sellText) : QString()) << "code " << code;
        EXPECT_EQ(CollectBuyReasons(g, 1, without, periods), QString());
        EXPECT_EQ(CollectSellReasons(g, 1, without, periods), QString());
        // The check without texts agrees with the texts.
        const SignalRow row = signalRowOf(g, 1);
        // hasReasons works on the numeric SignalRow without building texts, yet must say yes
        // exactly when either text is non-empty.
        EXPECT_EQ(hasReasons(row, all), !buy.isEmpty() || !sell.isEmpty()) << "code " << code;
        EXPECT_FALSE(hasReasons(row, without)) << "code " << code;
    }
    // The cell is trimmed before the comparison.
    TextGrid g(25, 1);
    // For example " 2 " must still match the RSI zone's buy code "2".
    g.setCell(rule.column, 1, QStringLiteral(" %1 ").arg(QLatin1String(rule.buyCode)));
    EXPECT_EQ(CollectBuyReasons(g, 1, all, periods), u(rule.buyText));
}

// Gives the case name in failure messages. The name lambda below uses the same name as the test
// suffix, so names must be unique identifiers.
void PrintTo(const Rule& r, std::ostream* os) { *os << r.name; }

INSTANTIATE_TEST_SUITE_P(EveryRule, ReasonRule, testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cell set to the code of one side.
TextGrid allCodes(bool buy)
{
    TextGrid g(25, 1);
    // Zone and crossing cells take different codes, so each side's row has every rule firing on
    // that side only.
    for (const Rule& rule : kRules) g.setCell(rule.column, 1, QString::fromLatin1(buy ? rule.buyCode : rule.sellCode));
    return g;
}

TEST(Reasons, AllTenOfASideInTableOrderFollowedByTheVerdict)
{
    const IndicatorPeriods periods;
    QString buy;
    QString sell;
    for (const Rule& rule : kRules) {
        buy += u(rule.buyText);
        sell += u(rule.sellText);
    }
    // `{}` ticks every box, so all ten texts appear.
    EXPECT_EQ(plainTexts(allCodes(true), 1, {}, periods).Buy, buy + u("買進訊號."));
    EXPECT_EQ(plainTexts(allCodes(true), 1, {}, periods).Sell, QString());
    EXPECT_EQ(plainTexts(allCodes(false), 1, {}, periods).Sell, sell + u("賣出訊號."));
    EXPECT_EQ(plainTexts(allCodes(false), 1, {}, periods).Buy, QString());
}

TEST(Reasons, CrossingAndZoneOfOneIndicatorBothCount)
{
    TextGrid g(25, 1);
    g.setCell(RSIZone, 1, QStringLiteral("2"));
    g.setCell(KDCross, 1, QStringLiteral("1"));
    EXPECT_EQ(plainTexts(g, 1, {}, IndicatorPeriods()).Buy, u("RSI賣超.K向上穿越D.買進訊號."));
}

TEST(Reasons, ABarCanHaveBothSides)
{
    TextGrid g(25, 1);
    g.setCell(RSIZone, 1, QStringLiteral("2"));
    g.setCell(KDZone, 1, QStringLiteral("1"));
    const BarTexts texts = plainTexts(g, 1, {}, IndicatorPeriods());
    EXPECT_EQ(texts.Buy, u("RSI賣超.買進訊號."));
    EXPECT_EQ(texts.Sell, u("D值買超.賣出訊號."));
}

TEST(Reasons, RelationCodesGiveNoReason)
{
    TextGrid g(25, 1);
    for (int col : {KDRelation, RSIRelation, MACDRelation, MTMRelation})
        for (const char* code : {"1", "2", "3"}) {
            g.setCell(col, 1, QString::fromLatin1(code));
            const BarTexts texts = plainTexts(g, 1, {}, IndicatorPeriods());
            EXPECT_TRUE(texts.Buy.isEmpty() && texts.Sell.isEmpty()) << col << code;
            EXPECT_FALSE(hasReasons(signalRowOf(g, 1), {})) << col << code;
        }
}

TEST(Reasons, TheRSICrossingNamesThePeriodsInForce)
{
    IndicatorPeriods periods;
    // The periods go into the crossing text: "6日RSI…" with the defaults becomes "9日RSI…24日RSI.".
    // The sell text has no "日".
    periods.RSI1 = 9;
    periods.RSI2 = 24;
    TextGrid g(25, 1);
    g.setCell(RSICross, 1, QStringLiteral("1"));
    EXPECT_EQ(CollectBuyReasons(g, 1, {}, periods), u("9日RSI向上穿越24日RSI."));
    g.setCell(RSICross, 1, QStringLiteral("2"));
    EXPECT_EQ(CollectSellReasons(g, 1, {}, periods), u("9RSI向下穿越24RSI."));
}

TEST(Reasons, OnlyTheTickedIndicatorsCount)
{
    IndicatorChoice onlyWR{false, false, false, false, false, true};
    EXPECT_TRUE(onlyWR.any());
    EXPECT_FALSE((IndicatorChoice{false, false, false, false, false, false}.any()));
    EXPECT_EQ(plainTexts(allCodes(true), 1, onlyWR, IndicatorPeriods()).Buy, u("威廉指標賣超.買進訊號."));
    EXPECT_EQ(plainTexts(allCodes(false), 1, onlyWR, IndicatorPeriods()).Sell, u("威廉指標買超.賣出訊號."));
}

// ---- Confirmed by candle patterns -------------------------------------------

struct Confirmed {
    const char* name;
    // Recogniser results as a code followed by a name, "無" for no pattern, or empty for the first
    // bar. The expected texts show the name without its code.
    const char* three;
    const char* two;
    const char* buy;  // with only KD ticked, KD cross "1" and KD zone "1"
    const char* sell;
};

// A bearish three-bar pattern admits sell reasons even beside a bullish two-bar one, which still
// admits the buy side. Too-short results such as "3" admit nothing.
const Confirmed kConfirmed[] = {
    {"BullishTwoBar", "無", "2101貫穿線", "貫穿線.K向上穿越D.買進訊號.", ""},
    // Two admitting patterns: both names, the two-bar one first, and every reason twice.
    {"BothBullish", "3101陽線晨星", "2101貫穿線", "貫穿線陽線晨星.K向上穿越D.K向上穿越D.買進訊號.", ""},
    {"BullishThreeBar", "3101陽線晨星", "無", "陽線晨星.K向上穿越D.買進訊號.", ""},
    // A bearish pattern admits only the sell reasons.
    {"BearishTwoBar", "無", "2001烏雲罩頂", "", "烏雲罩頂.D值買超.賣出訊號."},
    {"BearishThreeBarWhateverTheTwoBar", "3001夜星", "2101貫穿線", "貫穿線.K向上穿越D.買進訊號.",
     "夜星.D值買超.賣出訊號."},
    {"BothBearish", "3001夜星", "2001烏雲罩頂", "", "烏雲罩頂夜星.D值買超.D值買超.賣出訊號."},
    // Continuation patterns, no pattern and no bar before admit nothing.
    {"Continuation", "3201上升三法", "2201上升跳空", "", ""},
    {"NoPattern", "無", "無", "", ""},
    {"FirstBar", "", "", "", ""},
    {"ShortResult", "3", "2", "", ""},
};

class ConfirmedText : public testing::TestWithParam<Confirmed> {};

TEST_P(ConfirmedText, NeedsAReversalPatternPointingTheSameWay)
{
    const Confirmed& c = GetParam();
    TextGrid g(25, 1);
    g.setCell(KDCross, 1, QStringLiteral("1"));
    g.setCell(KDZone, 1, QStringLiteral("1"));
    const IndicatorChoice onlyKD{false, true, false, false, false, false};
    // The three-bar result is passed before the two-bar one.
    const BarTexts texts = confirmedTexts(g, 1, onlyKD, IndicatorPeriods(), u(c.three), u(c.two));
    EXPECT_EQ(texts.Buy, u(c.buy));
    EXPECT_EQ(texts.Sell, u(c.sell));
}

void PrintTo(const Confirmed& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Patterns, ConfirmedText, testing::ValuesIn(kConfirmed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfirmedText, PatternNamesWithoutReasonsMakeNoText)
{
    // An empty grid with every box ticked: patterns alone produce no text.
    const BarTexts texts =
        confirmedTexts(TextGrid(25, 1), 1, {}, IndicatorPeriods(), u("3101陽線晨星"), u("2001烏雲罩頂"));
    EXPECT_TRUE(texts.Buy.isEmpty());
    EXPECT_TRUE(texts.Sell.isEmpty());
}

}  // namespace
