#pragma once

#include <QString>

struct IndicatorPeriods;
struct SignalRow;
class TextGrid;

// The indicators whose signals count, as ticked on the buy/sell page.
struct IndicatorChoice {
    bool RSI = true;
    bool KD = true;
    bool MACD = true;
    bool MTM = true;
    bool Bias = true;
    bool WR = true;

    bool any() const { return RSI || KD || MACD || MTM || Bias || WR; }
};

inline const QString kBuyVerdict = QStringLiteral("買進訊號.");
inline const QString kSellVerdict = QStringLiteral("賣出訊號.");

// The reasons one row of the signal table gives for buying or for selling, from the
// ticked indicators only, joined in a fixed order with nothing between them (every
// reason ends with "."); empty when none holds. A cell is trimmed and compared with
// its code exactly, so an empty cell gives no reason. The RSI crossing names the
// two RSI periods.
QString CollectBuyReasons(const TextGrid& signalGrid, int row, const IndicatorChoice& choice,
                          const IndicatorPeriods& periods);
QString CollectSellReasons(const TextGrid& signalGrid, int row, const IndicatorChoice& choice,
                           const IndicatorPeriods& periods);

// The finished texts of one bar, each empty when its side has nothing to say.
struct BarTexts {
    QString Buy;
    QString Sell;
};

// The reasons of each side followed by its verdict; of a grid's row or of a row
// evaluated as numbers.
BarTexts plainTexts(const TextGrid& signalGrid, int row, const IndicatorChoice& choice,
                    const IndicatorPeriods& periods);
BarTexts plainTexts(const SignalRow& row, const IndicatorChoice& choice, const IndicatorPeriods& periods);

// Whether the row gives either side a reason from the ticked indicators: whether
// plainTexts would say anything, without making its texts.
bool hasReasons(const SignalRow& row, const IndicatorChoice& choice);

// The reasons counted only where a reversal candle pattern ending on the bar points
// the same way. `three` and `two` are the results of the three-bar and two-bar
// recognisers for the bar: a 4-character code and the pattern's name, "無" or empty.
// Codes "21" and "31" admit the buy reasons, "20" and "30" the sell reasons; each
// admitting pattern adds its name (the two-bar one first) and one pass of the side's
// reasons, so two admitting patterns list every reason twice. A side's text is its
// names, ".", its reasons and its verdict; names without reasons make no text.
BarTexts confirmedTexts(const TextGrid& signalGrid, int row, const IndicatorChoice& choice,
                        const IndicatorPeriods& periods, const QString& three, const QString& two);
BarTexts confirmedTexts(const SignalRow& row, const IndicatorChoice& choice, const IndicatorPeriods& periods,
                        const QString& three, const QString& two);
