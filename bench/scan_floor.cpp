#include "bench/scan_floor.h"

#include "platform/number_text.h"
#include "store/database.h"
#include "store/stock_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpDays = 360;
constexpr int kKD = 9, kRSI1 = 6, kRSI2 = 12, kBias = 12, kWR = 12, kMTM = 12, kMTMAverage = 10;
constexpr int kEMA1 = 12, kEMA2 = 26, kSignal = 9;

struct Rows {
    std::vector<double> close, high, low;
    std::size_t rangeStart = 0;  // the first row of the scan range
    void clear()
    {
        close.clear();
        high.clear();
        low.clear();
        rangeStart = 0;
    }
};

double cents(double v) { return numtext::roundTo(v, 2); }

// A pair's side and a line's sign carried from row to row: 0 until the first row.
struct Side {
    int side = 0;
    bool cross(int now)
    {
        if (side == 0) {
            side = now;
            return false;
        }
        if (now == 3 || now == side) return false;
        side = now;
        return true;
    }
};

int relation(double a, double b) { return a > b ? 1 : a < b ? 2 : 3; }

void readRows(sqlite3* db, const QString& code, int span, Rows& rows)
{
    rows.clear();
    const std::string table = stocktable::quoted(code).toStdString();
    const std::string last = "(select 日期 from " + table + " where 收盤價>0 and 開盤價>0 order by 日期 desc limit 1)";
    // The last column tells a row of the scan range from a warm-up row.
    const std::string sql = "select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量, 日期>=date(" + last + ", ?2) from " +
                            table + " where 日期>=date(" + last + ", ?1) and 日期<=" + last + " order by 日期";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    const std::string back = "-" + std::to_string(span + kWarmUpDays) + " days";
    const std::string rangeBack = "-" + std::to_string(span) + " days";
    sqlite3_bind_text(st, 1, back.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, rangeBack.c_str(), -1, SQLITE_TRANSIENT);
    bool inRange = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double open = cents(sqlite3_column_double(st, 1));
        const double close = cents(sqlite3_column_double(st, 2));
        const double high = cents(sqlite3_column_double(st, 3));
        const double low = cents(sqlite3_column_double(st, 4));
        const double volume = cents(sqlite3_column_double(st, 5));
        if (open == 0 || close == 0 || high == 0 || low == 0 || volume == 0) continue;
        if (!inRange && sqlite3_column_int(st, 6) == 1) {
            inRange = true;
            rows.rangeStart = rows.close.size();
        }
        rows.close.push_back(close);
        rows.high.push_back(high);
        rows.low.push_back(low);
    }
    if (!inRange) rows.rangeStart = rows.close.size();
    sqlite3_finalize(st);
}

// The indicators of every row; NaN where a row has none.
struct Columns {
    std::vector<double> k, d, rsi1, rsi2, bias, wr, mtm, mtmAverage, dif, macd;
};

void rsi(const Rows& r, int n, std::vector<double>& out)
{
    const std::size_t rows = r.close.size();
    out.assign(rows, NAN);
    if (rows < static_cast<std::size_t>(n) + 1) return;
    double up = 0, down = 0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        const double c = cents((r.close[i] - r.close[i - 1]) / r.close[i - 1] * 100) * 0.01;
        (c > 0 ? up : down) += std::fabs(c);
    }
    out[n] = up + down != 0 ? up * 100 / (up + down) : NAN;
    up /= n;
    down /= n;
    for (std::size_t i = n + 1; i < rows; ++i) {
        const double c = cents((r.close[i] - r.close[i - 1]) / r.close[i - 1] * 100) * 0.01;
        up = ((n - 1) * up + (c > 0 ? c : 0)) / n;
        down = ((n - 1) * down + (c < 0 ? -c : 0)) / n;
        out[i] = up + down != 0 ? up * 100 / (up + down) : NAN;
    }
}

void compute(const Rows& r, Columns& c)
{
    const std::size_t rows = r.close.size();
    for (auto* v : {&c.k, &c.d, &c.bias, &c.wr, &c.mtm, &c.mtmAverage, &c.dif, &c.macd}) v->assign(rows, NAN);
    double k = 50, d = 50;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t from = i + 1 >= kKD ? i + 1 - kKD : 0;
        const double high = *std::max_element(r.high.begin() + from, r.high.begin() + i + 1);
        const double low = *std::min_element(r.low.begin() + from, r.low.begin() + i + 1);
        if (i + 1 >= kKD && high != low) {
            const double rsv = (r.close[i] - low) * 100 / (high - low);
            k = k * 2 / 3 + rsv / 3;
            d = d * 2 / 3 + k / 3;
            c.k[i] = k;
            c.d[i] = d;
        }
        const std::size_t wrFrom = i + 1 >= kWR ? i + 1 - kWR : 0;
        const double wrHigh = *std::max_element(r.high.begin() + wrFrom, r.high.begin() + i + 1);
        const double wrLow = *std::min_element(r.low.begin() + wrFrom, r.low.begin() + i + 1);
        if (i + 1 >= kWR && wrHigh != wrLow) c.wr[i] = 100 - (r.close[i] - wrLow) * 100 / (wrHigh - wrLow);
        if (i + 1 >= kMTM) c.mtm[i] = r.close[i] - r.close[i + 1 - kMTM];
    }
    rsi(r, kRSI1, c.rsi1);
    rsi(r, kRSI2, c.rsi2);
    double sum = 0, mtmSum = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        sum += r.close[i];
        if (i >= kBias) sum -= r.close[i - kBias];
        if (i + 1 >= kBias) c.bias[i] = (r.close[i] - sum / kBias) * 100 / (sum / kBias);
        if (i + 1 >= kMTM) {
            mtmSum += c.mtm[i];
            if (i + 1 >= kMTM + kMTMAverage) mtmSum -= c.mtm[i - kMTMAverage];
            if (i + 2 >= kMTM + kMTMAverage) c.mtmAverage[i] = mtmSum / kMTMAverage;
        }
    }
    double shortEma = 0, longEma = 0, signal = 0, typicalSum = 0, difSum = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const double typical = cents(0.5 * r.close[i] + 0.25 * r.high[i] + 0.25 * r.low[i]);
        const std::size_t row = i + 1;
        if (row <= kEMA2) typicalSum += typical;
        if (row == kEMA1)
            shortEma = typicalSum / kEMA1;
        else if (row > kEMA1)
            shortEma += (typical - shortEma) * 2 / (kEMA1 + 1);
        if (row == kEMA2)
            longEma = typicalSum / kEMA2;
        else if (row > kEMA2)
            longEma += (typical - longEma) * 2 / (kEMA2 + 1);
        if (row < kEMA2) continue;
        const double dif = cents(shortEma - longEma);
        c.dif[i] = dif;
        if (row < kEMA2 + kSignal - 1) {
            difSum += dif;
        } else {
            signal =
                row == kEMA2 + kSignal - 1 ? (difSum + dif) / kSignal : signal + (dif - signal) * 2 / (kSignal + 1);
            c.macd[i] = signal;
        }
    }
}

// The bars of the range with a reason on either side.
int crossings(const Rows& r, const Columns& c)
{
    Side kd, rsiPair, macd, mtm, difSign, mtmSign;
    int bars = 0;
    const auto pair = [](double a, double b, Side& s, bool& crossed) {
        if (std::isnan(a) || std::isnan(b)) return 0;
        const int rel = relation(cents(a), cents(b));
        crossed = s.cross(rel);
        return rel;
    };
    for (std::size_t i = 0; i < r.close.size(); ++i) {
        bool kdCross = false, rsiCross = false, macdCross = false, mtmCross = false, difCross = false, mtmZero = false;
        pair(c.k[i], c.d[i], kd, kdCross);
        pair(c.rsi1[i], c.rsi2[i], rsiPair, rsiCross);
        pair(c.dif[i], c.macd[i], macd, macdCross);
        pair(c.mtm[i], c.mtmAverage[i], mtm, mtmCross);
        pair(c.dif[i], 0, difSign, difCross);
        pair(c.mtm[i], 0, mtmSign, mtmZero);
        if (i < r.rangeStart) continue;
        const double d = cents(c.d[i]), rsi = cents(c.rsi1[i]), bias = cents(c.bias[i]), wr = cents(c.wr[i]);
        const bool zone = d >= 80 || d <= 20 || rsi >= 80 || rsi <= 20 || bias > 5 || bias < -4.5 || wr > 80 || wr < 20;
        bars += zone || kdCross || rsiCross || macdCross || mtmCross || difCross || mtmZero;
    }
    return bars;
}

}  // namespace

int ScanFloor(Database& db, const QStringList& codes, int span)
{
    Rows rows;
    Columns columns;
    int bars = 0;
    for (const QString& code : codes) {
        readRows(db.handle(), code, span, rows);
        compute(rows, columns);
        bars += crossings(rows, columns);
    }
    return bars;
}
