#include "signals/signal_table.h"

#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "platform/number_text.h"
#include "platform/text_grid.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

bool has(double v) { return v == v; }

// Every comparison uses the value as its two-decimal text reads back, so that
// 80.004 is 80 and counts as overbought; NaN for an empty cell.
double readValue(const QuoteTable& table, int col, int row)
{
    const std::optional<double> v = table.value(col, row);
    return v ? numtext::roundTo(*v, 2) : kNone;
}

char relationOf(double a, double b) { return a > b ? '1' : a < b ? '2' : '3'; }

char signOf(double v) { return v > 0 ? '1' : v < 0 ? '2' : '3'; }

// The two-line zone of KD and RSI: limits included.
char lineZone(double v, const tBuySellZone& z)
{
    if (v >= z.HP) return '1';
    if (v <= z.LP) return '2';
    if (z.MP1 <= v && v <= z.MP2) return '3';
    return '4';
}

// The zone of BIAS and Williams %R: limits excluded, nothing outside the three zones.
char strictZone(double v, const tBuySellZone& z)
{
    if (v > z.HP) return '1';
    if (v < z.LP) return '2';
    if (z.MP1 < v && v < z.MP2) return '3';
    return '\0';
}

// A side or sign carried from row to row: '0' until the first row with values sets
// it. Only a move to '1' or '2' that differs from it is a crossing; '3' (the lines
// touch, the line sits on zero) leaves it where it was.
struct Carried {
    char code = '0';

    char cross(char now)
    {
        if (code == '0') {
            code = now;
            return '4';
        }
        if (now == '3' || now == code) return '4';
        code = now;
        return now;
    }
};

// Where the rows before `first` leave a side or sign: the last '1' or '2' of a row
// with values; '3' when every row with values had the lines touching (the first
// such row set it); '0' when no row had values. `relationAt` gives '\0' for a row
// without values.
template <class RelationAt>
Carried carriedBefore(int first, RelationAt&& relationAt)
{
    bool valued = false;
    for (int r = first - 1; r >= 1; --r) {
        const char c = relationAt(r);
        if (c == '\0') continue;
        if (c != '3') return {c};
        valued = true;
    }
    return {valued ? '3' : '0'};
}

// The columns of one of the four pairs: its two values, crossing, relation, and the
// zone or zero crossing that the caller fills.
struct PairColumns {
    int first;        // the worksheet column of the first value
    int second;       // of the second value
    int signalFirst;  // the signal column of the first value; + 1 the second, + 2 the crossing, + 4 the relation
};

constexpr PairColumns kKD{quotecol::K, quotecol::D, signalcol::K};
constexpr PairColumns kRSI{quotecol::RSI1, quotecol::RSI2, signalcol::RSIShort};
constexpr PairColumns kMACD{quotecol::DIF, quotecol::MACD, signalcol::DIF};
constexpr PairColumns kMTM{quotecol::MTM, quotecol::MTMAverage, signalcol::MTM};

constexpr int kValueColumns[] = {signalcol::K,    signalcol::D,    signalcol::RSIShort, signalcol::RSILong,
                                 signalcol::DIF,  signalcol::MACD, signalcol::MTM,      signalcol::MTMAverage,
                                 signalcol::Bias, signalcol::WR};

bool isValueColumn(int col)
{
    return std::find(std::begin(kValueColumns), std::end(kValueColumns), col) != std::end(kValueColumns);
}

void pair(SignalRow& row, const PairColumns& p, double a, double b, Carried& side)
{
    row.values[p.signalFirst] = a;
    row.values[p.signalFirst + 1] = b;
    if (!has(a) || !has(b)) return;
    const char relation = relationOf(a, b);
    row.codes[p.signalFirst + 2] = side.cross(relation);
    row.codes[p.signalFirst + 4] = relation;
}

}  // namespace

void evaluateSignals(const QuoteTable& table, const BuySellZones& zones, int first, std::vector<SignalRow>& rows)
{
    rows.clear();
    const int last = table.lastRow();
    first = std::max(first, 1);
    if (first > last) return;
    const auto read = [&table](int col, int r) { return readValue(table, col, r); };
    const auto sideBefore = [&](const PairColumns& p) {
        return carriedBefore(first, [&](int r) {
            const double a = read(p.first, r);
            const double b = read(p.second, r);
            return has(a) && has(b) ? relationOf(a, b) : '\0';
        });
    };
    const auto signBefore = [&](int col) {
        return carriedBefore(first, [&](int r) {
            const double v = read(col, r);
            return has(v) ? signOf(v) : '\0';
        });
    };
    Carried kdSide = sideBefore(kKD), rsiSide = sideBefore(kRSI), macdSide = sideBefore(kMACD),
            mtmSide = sideBefore(kMTM);
    Carried difSign = signBefore(quotecol::DIF), mtmSign = signBefore(quotecol::MTM);

    // The ten columns are read first, each in one pass down its cells.
    const auto count = static_cast<std::size_t>(last - first) + 1;
    constexpr int kRead[] = {quotecol::K,    quotecol::D,   quotecol::RSI1,       quotecol::RSI2, quotecol::DIF,
                             quotecol::MACD, quotecol::MTM, quotecol::MTMAverage, quotecol::Bias, quotecol::Williams};
    std::array<std::vector<double>, std::size(kRead)> columns;
    for (std::size_t c = 0; c < std::size(kRead); ++c) {
        std::vector<double>& values = columns[c];
        values.resize(count);
        table.values(kRead[c], first, values, kNone, 2);
    }
    const auto& [k, dColumn, rsi1, rsi2, difColumn, macd, mtmColumn, mtmAverage, biasColumn, wrColumn] = columns;

    rows.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        SignalRow& row = rows[i];
        row.codes.fill('\0');
        const double d = dColumn[i];
        pair(row, kKD, k[i], d, kdSide);
        if (has(d)) row.codes[signalcol::KDZone] = lineZone(d, zoneOf(zones, ZoneIndicator::KD));

        const double rsiShort = rsi1[i];
        pair(row, kRSI, rsiShort, rsi2[i], rsiSide);
        if (has(rsiShort)) row.codes[signalcol::RSIZone] = lineZone(rsiShort, zoneOf(zones, ZoneIndicator::RSI));

        const double dif = difColumn[i];
        pair(row, kMACD, dif, macd[i], macdSide);
        if (has(dif)) row.codes[signalcol::DIFZeroCross] = difSign.cross(signOf(dif));

        const double mtm = mtmColumn[i];
        pair(row, kMTM, mtm, mtmAverage[i], mtmSide);
        if (has(mtm)) row.codes[signalcol::MTMZeroCross] = mtmSign.cross(signOf(mtm));

        const double bias = biasColumn[i];
        row.values[signalcol::Bias] = bias;
        if (has(bias)) row.codes[signalcol::BiasZone] = strictZone(bias, zoneOf(zones, ZoneIndicator::BIAS));

        const double wr = wrColumn[i];
        row.values[signalcol::WR] = wr;
        if (has(wr)) row.codes[signalcol::WRZone] = strictZone(wr, zoneOf(zones, ZoneIndicator::WR));
    }
}

void BuildSignalTable(const QuoteTable& table, const BuySellZones& zones, TextGrid& signalGrid)
{
    const int rows = table.lastRow();
    if (rows < 1) return;
    std::vector<SignalRow> evaluated;
    evaluateSignals(table, zones, 1, evaluated);
    signalGrid.setMaxCols(signalcol::kCount);
    signalGrid.setMaxRows(rows);
    for (int r = 1; r <= rows; ++r) {
        const SignalRow& row = evaluated[static_cast<std::size_t>(r - 1)];
        signalGrid.setCellUtf8(signalcol::Date, r, table.grid().cellUtf8(quotecol::Date, r));
        for (int col = signalcol::Date + 1; col <= signalcol::kCount; ++col) {
            if (!isValueColumn(col)) {
                const char& code = row.codes[col];
                signalGrid.setCellUtf8(col, r, code ? std::string_view(&code, 1) : std::string_view());
            } else if (has(row.values[col])) {
                char text[numtext::kTextCapacity];
                signalGrid.setCellUtf8(col, r, std::string_view(text, numtext::shortest(row.values[col], text)));
            } else {
                signalGrid.setCellUtf8(col, r, {});
            }
        }
    }
}

SignalRow signalRowOf(const TextGrid& signalGrid, int row)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    SignalRow codes;
    codes.values.fill(kNone);
    for (int col = signalcol::Date + 1; col <= signalcol::kCount; ++col) {
        if (isValueColumn(col)) continue;
        std::string_view text = signalGrid.cellUtf8(col, row);
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && blank(text.back())) text.remove_suffix(1);
        if (text.size() == 1) codes.codes[col] = text.front();
    }
    return codes;
}
