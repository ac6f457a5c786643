/*
 * Turns one signal row's codes into buy and sell texts. A rule table pairs each indicator flag
 * with a code column, the codes that count as a buy or a sell reason, and the text each adds.
 * collect walks the table in order, and the plain texts add a verdict to any non-empty reasons.
 * The confirmed texts also need a two-bar or three-bar pattern result of the matching family, and
 * put that pattern's name before the reasons. The grid overloads read the row with signalRowOf and
 * pass it on.
 */
#include "signals/buy_sell_reasons.h"

#include "indicators/indicator_periods.h"
#include "platform/text_grid.h"
#include "signals/signal_table.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// box points at the IndicatorChoice flag that switches the rule on, and column indexes
// SignalRow::codes. A null text means the RSI crossing text, which is built from the periods.
struct ReasonRule {
    bool IndicatorChoice::*box;
    int column;
    char buyCode;
    const char* buyText;
    char sellCode;
    const char* sellText;
};

// The order of this table is the order of the reasons in a text. The Williams %R
// zones read the other way round: its zone "1" is the buy reason.
const ReasonRule kRules[] = {
    {&IndicatorChoice::RSI, signalcol::RSIZone, '2', "RSI賣超.", '1', "RSI買超."},
    {&IndicatorChoice::KD, signalcol::KDZone, '2', "D值賣超.", '1', "D值買超."},
    {&IndicatorChoice::MACD, signalcol::DIFZeroCross, '1', "DIF由下向上穿越零.", '2', "DIF由上向下穿越零."},
    {&IndicatorChoice::MTM, signalcol::MTMZeroCross, '1', "MTM由下向上穿越零.", '2', "MTM由上向下穿越零."},
    {&IndicatorChoice::Bias, signalcol::BiasZone, '2', "乖離率賣超.", '1', "乖離率買超."},
    {&IndicatorChoice::WR, signalcol::WRZone, '1', "威廉指標賣超.", '2', "威廉指標買超."},
    {&IndicatorChoice::RSI, signalcol::RSICross, '1', nullptr, '2', nullptr},
    {&IndicatorChoice::KD, signalcol::KDCross, '1', "K向上穿越D.", '2', "K向下穿越D."},
    {&IndicatorChoice::MACD, signalcol::MACDCross, '1', "DIF向上穿越MACD.", '2', "DIF向下穿越MACD."},
    {&IndicatorChoice::MTM, signalcol::MTMCross, '1', "MTM向上穿越MTM均值.", '2', "MTM向下穿越MTM均值."},
};

// The RSI crossing names both periods; the buy text says "日" after each, the sell text does not.
QString rsiCrossText(bool buy, const IndicatorPeriods& periods)
{
    // With RSI1 6 and RSI2 12, the buy text is "6日RSI向上穿越12日RSI." and the sell text
    // "6RSI向下穿越12RSI.".
    const QString shortDays = QString::number(periods.RSI1);
    const QString longDays = QString::number(periods.RSI2);
    return buy ? shortDays + QStringLiteral("日RSI向上穿越") + longDays + QStringLiteral("日RSI.")
               : shortDays + QStringLiteral("RSI向下穿越") + longDays + QStringLiteral("RSI.");
}

bool holds(const ReasonRule& rule, bool buy, const SignalRow& row, const IndicatorChoice& choice)
{
    // An unticked indicator never holds, whatever its code.
    return choice.*rule.box && row.codes[rule.column] == (buy ? rule.buyCode : rule.sellCode);
}

QString collect(bool buy, const SignalRow& row, const IndicatorChoice& choice, const IndicatorPeriods& periods)
{
    QString reasons;
    for (const ReasonRule& rule : kRules) {
        if (!holds(rule, buy, row, choice)) continue;
        const char* text = buy ? rule.buyText : rule.sellText;
        // Texts are joined without a separator, each ending in its own full stop, in table order.
        reasons += text ? QString::fromUtf8(text) : rsiCrossText(buy, periods);
    }
    return reasons;
}

// Whether a pattern's result text is of the family its first two characters name:
// asked of two results on every bar with a reason, so compared in place.
bool ofFamily(const QString& result, const char* family)
{
    // Only the first two characters are compared, each against one byte of family. A result
    // shorter than two characters belongs to no family.
    return result.size() >= 2 && result[0] == QLatin1Char(family[0]) && result[1] == QLatin1Char(family[1]);
}

QString finished(const QString& reasons, const QString& verdict)
{
    // The verdict is added only when some reason held, so a bar with no reason gives the empty
    // text.
    return reasons.isEmpty() ? QString() : reasons + verdict;
}

}  // namespace

QString CollectBuyReasons(const TextGrid& signalGrid, int row, const IndicatorChoice& choice,
                          const IndicatorPeriods& periods)
{
    return collect(true, signalRowOf(signalGrid, row), choice, periods);
}

QString CollectSellReasons(const TextGrid& signalGrid, int row, const IndicatorChoice& choice,
                           const IndicatorPeriods& periods)
{
    return collect(false, signalRowOf(signalGrid, row), choice, periods);
}

BarTexts plainTexts(const TextGrid& signalGrid, int row, const IndicatorChoice& choice, const IndicatorPeriods& periods)
{
    return plainTexts(signalRowOf(signalGrid, row), choice, periods);
}

BarTexts plainTexts(const SignalRow& row, const IndicatorChoice& choice, const IndicatorPeriods& periods)
{
    return {finished(collect(true, row, choice, periods), kBuyVerdict),
            finished(collect(false, row, choice, periods), kSellVerdict)};
}

bool hasReasons(const SignalRow& row, const IndicatorChoice& choice)
{
    // True as soon as any ticked rule's code matches the buy or the sell code.
    return std::any_of(std::begin(kRules), std::end(kRules), [&](const ReasonRule& rule) {
        return holds(rule, true, row, choice) || holds(rule, false, row, choice);
    });
}

BarTexts confirmedTexts(const TextGrid& signalGrid, int row, const IndicatorChoice& choice,
                        const IndicatorPeriods& periods, const QString& three, const QString& two)
{
    return confirmedTexts(signalRowOf(signalGrid, row), choice, periods, three, two);
}

BarTexts confirmedTexts(const SignalRow& row, const IndicatorChoice& choice, const IndicatorPeriods& periods,
                        const QString& three, const QString& two)
{
    const auto side = [&](bool buy, const char* twoFamily, const char* threeFamily) {
        QString names;
        QString reasons;
        // The two-bar result is checked before the three-bar one, so its name comes first.
        for (const auto& [result, family] : {std::pair{&two, twoFamily}, std::pair{&three, threeFamily}}) {
            if (!ofFamily(*result, family)) continue;
            names += QStringView(*result).mid(4);  // the pattern's name follows its code
            reasons += collect(buy, row, choice, periods);
        }
        // With no matching pattern, or no ticked reason, the reasons stay empty and so does this
        // side's text: a pattern alone makes no text.
        return reasons.isEmpty() ? QString() : names + QLatin1Char('.') + reasons + (buy ? kBuyVerdict : kSellVerdict);
    };
    // The buy side takes families "21" and "31", the sell side "20" and "30". The two-bar families
    // start with 2 and the three-bar families with 3.
    return {side(true, "21", "31"), side(false, "20", "30")};
}
