#pragma once

#include "chart/bar_data.h"
#include "patterns/kline_readings.h"

#include <QString>
#include <QStringList>

// The fifty single-candle classes: from open, close, high and low alone, a class
// code ("1A" .. "12A"), a name and a strength text. All three are empty for a
// candle whose high is below its body or whose low is above it.
struct CandleClass {
    QString Code;
    QString Name;
    QString Strength;
};

// The prices are rounded to two decimals first.
CandleClass classifyCandle(double open, double close, double high, double low);

// One candle standing for the last n bars up to `last`: the open of the first of
// them, the close of `last`, their highest high and lowest low. The caller makes
// sure that the n bars exist.
struct Candle {
    double Open = 0;
    double Close = 0;
    double High = 0;
    double Low = 0;
};
Candle VirtualKLine(const StkDataList& bars, int last, int n);

// The reading of a candle for a K-line page: the class and the lines of the page's
// box. The single candle's page shows the date and code given and the stored prices
// of `selected`; a virtual candle's page shows the candle's rounded prices.
struct CandleReading {
    CandleClass Class;
    QStringList Lines;
};
CandleReading readCandle(const StkData::tStkData& selected, const QString& code, const QString& date, double open,
                         double close, double high, double low, CandlePage page);

// The first line of a virtual candle's page ("二根k線合成之虛擬K線"); empty for
// the single candle's page.
QString virtualPageCaption(CandlePage page);

// Classifies the candle and writes the page's box and pattern code into the target.
void ClassifyKLine(KLineReadingTarget& target, const StkData::tStkData& selected, const QString& code,
                   const QString& date, double open, double close, double high, double low, CandlePage page);
