#include "signal_table.h"

#include "number_text.h"
#include "quote_table.h"
#include "text_grid.h"

#include <optional>
#include <string_view>

namespace {

// The worksheet columns the table reads.
namespace quotecol {
constexpr int Date = 0;
constexpr int K = 12;
constexpr int D = 13;
constexpr int RSI1 = 14;
constexpr int RSI2 = 15;
constexpr int Bias = 16;
constexpr int WR = 20;
constexpr int MTM = 21;
constexpr int MTMAverage = 23;
constexpr int DIF = 29;
constexpr int MACD = 30;
}  // namespace quotecol

// IdNo − 1 of the zone records the table uses.
constexpr std::size_t kKDZone = 1;
constexpr std::size_t kRSIZone = 3;
constexpr std::size_t kWRZone = 4;
constexpr std::size_t kBiasZone = 5;

using Value = std::optional<double>;

// Every comparison uses the value as its two-decimal text reads back, so that
// 80.004 is 80 and counts as overbought.
Value readValue(const QuoteTable& table, int col, int row)
{
    const Value v = table.value(col, row);
    if (!v) return std::nullopt;
    return numtext::roundTo(*v, 2);
}

std::string_view relationOf(double a, double b)
{
    return a > b ? "1" : a < b ? "2" : "3";
}

std::string_view signOf(double v)
{
    return v > 0 ? "1" : v < 0 ? "2" : "3";
}

// The two-line zone of KD and RSI: limits included.
std::string_view lineZone(double v, const Tfmstk998::tBuySellZone& z)
{
    if (v >= z.HP) return "1";
    if (v <= z.LP) return "2";
    if (z.MP1 <= v && v <= z.MP2) return "3";
    return "4";
}

// The zone of BIAS and Williams %R: limits excluded, nothing outside the three zones.
std::string_view strictZone(double v, const Tfmstk998::tBuySellZone& z)
{
    if (v > z.HP) return "1";
    if (v < z.LP) return "2";
    if (z.MP1 < v && v < z.MP2) return "3";
    return {};
}

// A side or sign carried from row to row: "0" until the first row with values sets
// it. Only a move to "1" or "2" that differs from it is a crossing; "3" (the lines
// touch, the line sits on zero) leaves it where it was.
struct Carried {
    std::string_view code = "0";

    std::string_view cross(std::string_view now)
    {
        if (code == "0") {
            code = now;
            return "4";
        }
        if (now == "3" || now == code) return "4";
        code = now;
        return now;
    }
};

class Writer {
public:
    Writer(TextGrid& grid, int row) : grid_(grid), row_(row) {}

    void value(int col, const Value& v)
    {
        if (!v) return code(col, {});
        char text[numtext::kTextCapacity];
        grid_.setCellUtf8(col, row_, std::string_view(text, numtext::shortest(*v, text)));
    }
    void code(int col, std::string_view c) { grid_.setCellUtf8(col, row_, c); }

private:
    TextGrid& grid_;
    int row_;
};

struct Evaluators {
    Carried kdSide, rsiSide, macdSide, mtmSide;
    Carried difSign, mtmSign;

    // The pair's two values, its crossing and its relation into the columns
    // first, first + 1, first + 2 and first + 4; first + 3 holds its zone or
    // zero crossing, written by the caller.
    void pair(Writer& w, int first, const Value& a, const Value& b, Carried& side)
    {
        w.value(first, a);
        w.value(first + 1, b);
        if (a && b) {
            const std::string_view relation = relationOf(*a, *b);
            w.code(first + 2, side.cross(relation));
            w.code(first + 4, relation);
        } else {
            w.code(first + 2, {});
            w.code(first + 4, {});
        }
    }

    void zeroCross(Writer& w, int col, const Value& v, Carried& sign)
    {
        w.code(col, v ? sign.cross(signOf(*v)) : std::string_view{});
    }
};

}  // namespace

void BuildSignalTable(const QuoteTable& table, const BuySellZones& zones, TextGrid& signalGrid)
{
    const int rows = table.lastRow();
    if (rows < 1) return;
    signalGrid.setMaxCols(signalcol::kCount);
    signalGrid.setMaxRows(rows);
    Evaluators e;
    for (int r = 1; r <= rows; ++r) {
        Writer w(signalGrid, r);
        const auto read = [&](int col) { return readValue(table, col, r); };
        w.code(signalcol::Date, table.grid().cellUtf8(quotecol::Date, r));

        const Value k = read(quotecol::K);
        const Value d = read(quotecol::D);
        e.pair(w, signalcol::K, k, d, e.kdSide);
        w.code(signalcol::KDZone, d ? lineZone(*d, zones[kKDZone]) : std::string_view{});

        const Value rsiShort = read(quotecol::RSI1);
        const Value rsiLong = read(quotecol::RSI2);
        e.pair(w, signalcol::RSIShort, rsiShort, rsiLong, e.rsiSide);
        w.code(signalcol::RSIZone, rsiShort ? lineZone(*rsiShort, zones[kRSIZone]) : std::string_view{});

        const Value dif = read(quotecol::DIF);
        e.pair(w, signalcol::DIF, dif, read(quotecol::MACD), e.macdSide);
        e.zeroCross(w, signalcol::DIFZeroCross, dif, e.difSign);

        const Value mtm = read(quotecol::MTM);
        e.pair(w, signalcol::MTM, mtm, read(quotecol::MTMAverage), e.mtmSide);
        e.zeroCross(w, signalcol::MTMZeroCross, mtm, e.mtmSign);

        const Value bias = read(quotecol::Bias);
        w.value(signalcol::Bias, bias);
        w.code(signalcol::BiasZone, bias ? strictZone(*bias, zones[kBiasZone]) : std::string_view{});

        const Value wr = read(quotecol::WR);
        w.value(signalcol::WR, wr);
        w.code(signalcol::WRZone, wr ? strictZone(*wr, zones[kWRZone]) : std::string_view{});
    }
}
