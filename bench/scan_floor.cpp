#include "bench/scan_floor.h"

#include "platform/date_text.h"
#include "platform/number_text.h"
#include "store/database.h"
#include "store/stock_table.h"

#include <sqlite3.h>

#include <QDate>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kWarmUpDays = 360;
constexpr int kKD = 9, kRSI1 = 6, kRSI2 = 12, kBias = 12, kWR = 12, kMTM = 12, kMTMAverage = 10;
constexpr int kEMA1 = 12, kEMA2 = 26, kSignal = 9;

struct Rows {
    std::vector<double> close, high, low;
    std::vector<datetext::IsoDay> date;
    std::size_t rangeStart = 0;  // the first row of the scan range
    void clear()
    {
        close.clear();
        high.clear();
        low.clear();
        date.clear();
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

// The stock's rows as the scan reads them: oldest first through the date index
// from the warm-up's start up to the last usable day (the last whose stored open
// and close are above 0), which the statement finds first, newest first. That day
// is the last row read; the range's start is computed from it once, and the
// warm-up rows before it are found among the kept dates.
void readRows(sqlite3* db, const QString& code, int span, Rows& rows, FloorStatements* kept)
{
    rows.clear();
    const std::string table = stocktable::quoted(code).toStdString();
    const std::string last =
        "(select 日期 from " + table + " where 開盤價 > 0 and 收盤價 > 0 order by 日期 desc limit 1)";
    const std::string sql = "select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量 from " + table + " where 日期 >= date(" +
                            last + ", '-" + std::to_string(span + kWarmUpDays) + " days') and 日期 <= " + last +
                            " order by 日期";
    sqlite3_stmt* st = nullptr;
    if (kept)
        st = kept->get(db, sql);
    else
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    std::optional<datetext::IsoDay> lastDay;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string_view date(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        lastDay.emplace(date);
        const double open = cents(sqlite3_column_double(st, 1));
        const double close = cents(sqlite3_column_double(st, 2));
        const double high = cents(sqlite3_column_double(st, 3));
        const double low = cents(sqlite3_column_double(st, 4));
        const double volume = cents(sqlite3_column_double(st, 5));
        if (open == 0 || close == 0 || high == 0 || low == 0 || volume == 0) continue;
        rows.close.push_back(close);
        rows.high.push_back(high);
        rows.low.push_back(low);
        rows.date.emplace_back(date);
    }
    if (lastDay) {
        const QDate day = QDate::fromString(QString::fromLatin1(lastDay->view().data(), 10), Qt::ISODate);
        const datetext::IsoDay rangeStart(day.addDays(-span).toString(Qt::ISODate).toStdString());
        rows.rangeStart = static_cast<std::size_t>(std::lower_bound(rows.date.begin(), rows.date.end(), rangeStart) -
                                                   rows.date.begin());
    }
    if (kept)
        sqlite3_reset(st);
    else
        sqlite3_finalize(st);
}

// The indicators of every row as the worksheet's cells read back (the rounding of
// each written text included, where a later step goes on from it); NaN where a
// row has none.
struct Columns {
    std::vector<double> k, d, rsi1, rsi2, bias, wr, mtm, mtmAverage, dif, macd;
    std::vector<double> typical;  // MACD's typical prices
};

// What a written text reads back as: "0.00" or the shortest form; NaN for no value.
double fixed(double v) { return numtext::fixedValue(v, 2); }
double shortestOf(double v) { return numtext::shortestValue(v); }

// The close's change from the row before as a fraction, from its signed "0.00" percentage.
double change(const Rows& r, std::size_t i)
{
    const double previous = r.close[i - 1], current = r.close[i];
    if (current == previous) return 0;
    const bool rise = current > previous;
    const double percent = cents((rise ? current - previous : previous - current) / previous * 100);
    return (rise ? percent : -percent) * 0.01;
}

void rsi(const Rows& r, int n, std::vector<double>& out)
{
    const std::size_t rows = r.close.size();
    out.assign(rows, NAN);
    if (rows < static_cast<std::size_t>(n) + 1) return;
    double up = 0, down = 0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        const double c = change(r, i);
        (c > 0 ? up : down) += std::fabs(c);
    }
    out[n] = up + down != 0 ? fixed(up * 100 / (up + down)) : NAN;
    up /= n;
    down /= n;
    for (std::size_t i = n + 1; i < rows; ++i) {
        const double c = change(r, i);
        up = ((n - 1) * up + (c > 0 ? c : 0)) / n;
        down = ((n - 1) * down + (c < 0 ? -c : 0)) / n;
        out[i] = up + down != 0 ? fixed(up * 100 / (up + down)) : NAN;
    }
}

// KD and Williams %R over windows of highs and lows.
void windows(const Rows& r, Columns& c)
{
    const std::size_t rows = r.close.size();
    double k = 50, d = 50;
    for (std::size_t i = 0; i < rows; ++i) {
        if (i + 1 >= kKD) {
            const std::size_t from = i + 1 - kKD;
            const double high = *std::max_element(r.high.begin() + from, r.high.begin() + i + 1);
            const double low = *std::min_element(r.low.begin() + from, r.low.begin() + i + 1);
            // The first row seeds both with 50; a flat window carries them on.
            if (i + 1 > kKD && high != low) {
                const double rsv = shortestOf((r.close[i] - low) * 100 / (high - low));
                k = shortestOf(k * 2 / 3 + rsv / 3);
                d = shortestOf(d * 2 / 3 + k / 3);
            }
            c.k[i] = k;
            c.d[i] = d;
        }
        if (i + 1 >= kWR) {
            const std::size_t from = i + 1 - kWR;
            const double high = *std::max_element(r.high.begin() + from, r.high.begin() + i + 1);
            const double low = *std::min_element(r.low.begin() + from, r.low.begin() + i + 1);
            c.wr[i] = high != low ? fixed(100 - (r.close[i] - low) * 100 / (high - low)) : NAN;
        }
    }
}

// BIAS, and the momentum with its average of the written momentum values.
void averages(const Rows& r, Columns& c)
{
    const std::size_t rows = r.close.size();
    double sum = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        if (i < kBias) {
            sum += r.close[i];
            if (i + 1 < kBias) continue;
            const double first = shortestOf(sum / kBias);  // the first average is read back from its text
            c.bias[i] = first == first && first != 0 ? fixed((r.close[i] - first) * 100 / first) : NAN;
            continue;
        }
        sum = sum - r.close[i - kBias] + r.close[i];
        const double average = sum / kBias;
        c.bias[i] = average != 0 ? fixed((r.close[i] - average) * 100 / average) : NAN;
    }
    for (std::size_t i = kMTM - 1; i < rows; ++i) c.mtm[i] = fixed(r.close[i] - r.close[i + 1 - kMTM]);
    const std::size_t firstFull = kMTM + kMTMAverage - 2;
    double mtmSum = 0;
    for (std::size_t i = kMTM - 1; i < rows; ++i) {
        if (i <= firstFull) {
            mtmSum += c.mtm[i];
            if (i == firstFull) c.mtmAverage[i] = fixed(mtmSum / kMTMAverage);
            continue;
        }
        mtmSum = mtmSum - c.mtm[i - kMTMAverage] + c.mtm[i];
        c.mtmAverage[i] = fixed(mtmSum / kMTMAverage);
    }
}

void macd(const Rows& r, Columns& c)
{
    const std::size_t rows = r.close.size();
    if (rows < kEMA2) return;
    const double a1 = 2.0 / (kEMA1 + 1.0), a2 = 2.0 / (kEMA2 + 1.0), am = 2.0 / (kSignal + 1.0);
    std::vector<double>& typical = c.typical;
    typical.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) typical[i] = fixed(0.5 * r.close[i] + 0.25 * r.high[i] + 0.25 * r.low[i]);
    double sum = 0, shortEma = 0;
    for (std::size_t i = 0; i < kEMA2; ++i) {
        sum += typical[i];
        if (i + 1 == kEMA1) shortEma = fixed(sum / kEMA1);
    }
    double longEma = fixed(sum / kEMA2);
    double signal = 0, difSum = 0;
    for (std::size_t i = kEMA1; i < rows; ++i) {
        const std::size_t row = i + 1;
        shortEma = shortEma + (typical[i] - shortEma) * a1;
        double dif = 0;
        if (row == kEMA2) {
            dif = fixed(fixed(shortEma) - longEma);
        } else if (row > kEMA2) {
            longEma = longEma + (typical[i] - longEma) * a2;
            dif = fixed(shortEma - longEma);
        }
        if (row < kEMA2) continue;
        c.dif[i] = dif;
        if (row < kEMA2 + kSignal - 1) {
            difSum += dif;
            continue;
        }
        signal = row == kEMA2 + kSignal - 1 ? (difSum + dif) / kSignal : signal + (dif - signal) * am;
        c.macd[i] = fixed(signal);
    }
}

void compute(const Rows& r, Columns& c)
{
    const std::size_t rows = r.close.size();
    for (auto* v : {&c.k, &c.d, &c.bias, &c.wr, &c.mtm, &c.mtmAverage, &c.dif, &c.macd}) v->assign(rows, NAN);
    windows(r, c);
    rsi(r, kRSI1, c.rsi1);
    rsi(r, kRSI2, c.rsi2);
    averages(r, c);
    macd(r, c);
}

// The bars of the range with a reason on either side; their rows into `listed` when given.
int crossings(const Rows& r, const Columns& c, std::vector<std::size_t>* listed)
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
        const bool reason = zone || kdCross || rsiCross || macdCross || mtmCross || difCross || mtmZero;
        bars += reason;
        if (reason && listed) listed->push_back(i);
    }
    return bars;
}

}  // namespace

FloorStatements::~FloorStatements()
{
    for (const auto& [sql, st] : kept_) sqlite3_finalize(st);
}

sqlite3_stmt* FloorStatements::get(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt*& st = kept_[sql];
    if (!st) sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    return st;
}

int scanFloor(Database& db, const QStringList& codes, int span, QStringList* reasonBars, FloorStatements* kept)
{
    Rows rows;
    Columns columns;
    std::vector<std::size_t> listed;
    int bars = 0;
    // One read transaction for every stock, as the scan reads them: no lock taken
    // and left for each statement.
    ReadTransaction reading(db);
    for (const QString& code : codes) {
        readRows(db.handle(), code, span, rows, kept);
        compute(rows, columns);
        listed.clear();
        bars += crossings(rows, columns, reasonBars ? &listed : nullptr);
        for (const std::size_t i : listed)
            *reasonBars << code + QLatin1Char('\t') + datetext::textOfIsoDay(rows.date[i].view());
    }
    reading.finish();
    return bars;
}
