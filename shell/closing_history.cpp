#include "closing_history.h"

#include "number_text.h"

namespace {

struct Bar {
    QString date;
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
};

QString price(double value)
{
    return numtext::formatFixed(value, 2);
}

// Appends a row and returns its close, which the next row's change measures against.
void append(std::vector<HistoryRow>& rows, const Bar& bar, const QString& volume, double previousClose)
{
    const QString change = rows.empty() ? QString() : price((bar.close - previousClose) / previousClose);
    rows.push_back({bar.date, price(bar.open), price(bar.close), price(bar.high), price(bar.low), change, volume});
}

Bar rounded(const HistoryDay& day)
{
    return {day.date, numtext::roundTo(day.open, 2), numtext::roundTo(day.close, 2), numtext::roundTo(day.high, 2),
            numtext::roundTo(day.low, 2)};
}

bool anyZeroPrice(const Bar& bar)
{
    return bar.open == 0 || bar.close == 0 || bar.high == 0 || bar.low == 0;
}

std::vector<HistoryRow> daily(const std::vector<HistoryDay>& days)
{
    std::vector<HistoryRow> rows;
    double previousClose = 0;
    for (const HistoryDay& day : days) {
        const Bar bar = rounded(day);
        const QString volume = numtext::formatFixed(day.volume, 0);
        if (anyZeroPrice(bar) || volume == QLatin1String("0")) continue;
        append(rows, bar, volume, previousClose);
        previousClose = bar.close;
    }
    return rows;
}

std::vector<HistoryRow> periods(const std::vector<HistoryDay>& days)
{
    std::vector<HistoryRow> rows;
    double previousClose = 0;
    Bar period;
    qint64 key = 0;
    double volumeSum = 0;
    int dayCount = 0;
    auto writePeriod = [&] {
        append(rows, period, numtext::formatFixed(volumeSum / dayCount, 0), previousClose);
        previousClose = period.close;
    };
    for (const HistoryDay& day : days) {
        const Bar bar = rounded(day);
        const double volume = numtext::roundTo(day.volume, 2);
        if (anyZeroPrice(bar) || volume == 0 || day.periodKey == 0) continue;
        if (dayCount > 0 && day.periodKey == key) {
            period.close = bar.close;
            if (bar.high > period.high) period.high = bar.high;
            if (bar.low < period.low) period.low = bar.low;
            period.date = bar.date;
            volumeSum += volume;
            ++dayCount;
            continue;
        }
        if (dayCount > 0) writePeriod();
        period = bar;
        key = day.periodKey;
        volumeSum = volume;
        dayCount = 1;
    }
    if (dayCount > 0) writePeriod();
    return rows;
}

}  // namespace

std::vector<HistoryRow> buildHistory(const std::vector<HistoryDay>& days, HistoryView view)
{
    return view == HistoryView::Daily ? daily(days) : periods(days);
}
