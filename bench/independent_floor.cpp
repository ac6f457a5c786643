#include "bench/independent_floor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// What the "0.00" text of the value reads back as: the exact value rounded, halves
// away from zero. The product in long double is exact, where one in double may
// itself round to a half or away from one.
double cents(double v) { return static_cast<double>(std::round(static_cast<long double>(v) * 100)) / 100; }

// What fifteen significant digits of the value read back as, where the worksheet
// writes a value that way and goes on from the text.
double fifteenDigits(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return std::strtod(text, nullptr);
}

int relation(double a, double b) { return a > b ? 1 : a < b ? 2 : 3; }

// Whether the relation of a pair changed side since the last row that had one.
bool crossed(double a, double b, int& side)
{
    if (std::isnan(a) || std::isnan(b)) return false;
    const int now = relation(cents(a), cents(b));
    const bool cross = side != 0 && now != 3 && now != side;
    if (side == 0 || cross) side = now;
    return cross;
}

// Days since 1970-01-01 of a "yyyy-mm-dd" text (the civil calendar's day count).
long long dayNumber(const char* iso)
{
    const auto digits = [iso](int at, int count) {
        int v = 0;
        for (int i = at; i < at + count; ++i) v = v * 10 + (iso[i] - '0');
        return v;
    };
    const int m = digits(5, 2), d = digits(8, 2);
    const int y = digits(0, 4) - (m <= 2);
    const int era = y / 400, yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097LL + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

}  // namespace

IndependentFloorCount independentScanFloor(sqlite3* db, const std::vector<std::string>& codes, int span,
                                           std::vector<std::string>* reasonBars)
{
    IndependentFloorCount count;
    std::vector<double> c, h, l, k, d, r1, r2, bias, wr, mtm, mtmAvg, dif, macd;
    std::vector<long long> day;
    std::vector<std::string> dates;  // only when the bars are listed
    // Every stock read in one transaction, as the scan reads them.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& code : codes) {
        const std::string table = "\"" + code + "\"";
        const std::string last =
            "(select 日期 from " + table + " where 開盤價>0 and 收盤價>0 order by 日期 desc limit 1)";
        const std::string sql = "select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量 from " + table +
                                " where 日期>=date(" + last + ", '-" + std::to_string(span + 360) +
                                " days') and 日期<=" + last + " order by 日期";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        c.clear();
        h.clear();
        l.clear();
        day.clear();
        dates.clear();
        long long lastDay = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            lastDay = dayNumber(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            double v[5];
            for (int i = 0; i < 5; ++i) v[i] = cents(sqlite3_column_double(st, i + 1));
            if (v[0] == 0 || v[1] == 0 || v[2] == 0 || v[3] == 0 || v[4] == 0) continue;
            c.push_back(v[1]);
            h.push_back(v[2]);
            l.push_back(v[3]);
            day.push_back(lastDay);
            if (reasonBars) dates.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        const std::size_t n = c.size();
        count.rows += static_cast<long long>(n);
        for (auto* col : {&k, &d, &r1, &r2, &bias, &wr, &mtm, &mtmAvg, &dif, &macd}) col->assign(n, NAN);

        // KD (9) and Williams %R (12) over the window's high and low.
        double kv = 50, dv = 50;
        for (std::size_t i = 8; i < n; ++i) {
            const double hi = *std::max_element(&h[i - 8], &h[i] + 1), lo = *std::min_element(&l[i - 8], &l[i] + 1);
            if (i > 8 && hi != lo) {
                kv = fifteenDigits(kv * 2 / 3 + fifteenDigits((c[i] - lo) * 100 / (hi - lo)) / 3);
                dv = fifteenDigits(dv * 2 / 3 + kv / 3);
            }
            k[i] = kv;
            d[i] = dv;
            if (i < 11) continue;
            const double hi12 = *std::max_element(&h[i - 11], &h[i] + 1),
                         lo12 = *std::min_element(&l[i - 11], &l[i] + 1);
            if (hi12 != lo12) wr[i] = cents(100 - (c[i] - lo12) * 100 / (hi12 - lo12));
        }
        // RSI of 6 and 12 days from the "0.00" percentage changes.
        for (const auto& [days, out] : {std::pair{6, &r1}, std::pair{12, &r2}}) {
            double up = 0, down = 0;
            for (std::size_t i = 1; i < n; ++i) {
                const double change =
                    (c[i] >= c[i - 1] ? 1 : -1) * cents(std::fabs(c[i] - c[i - 1]) / c[i - 1] * 100) * 0.01;
                if (i <= static_cast<std::size_t>(days)) {
                    (change > 0 ? up : down) += std::fabs(change);
                    if (i < static_cast<std::size_t>(days)) continue;
                    if (up + down != 0) (*out)[i] = cents(up * 100 / (up + down));
                    up /= days;
                    down /= days;
                    continue;
                }
                up = ((days - 1) * up + std::max(change, 0.0)) / days;
                down = ((days - 1) * down + std::max(-change, 0.0)) / days;
                if (up + down != 0) (*out)[i] = cents(up * 100 / (up + down));
            }
        }
        // BIAS (12), MTM (12) and its average (10).
        double sum = 0, mtmSum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i >= 12) sum -= c[i - 12];
            sum += c[i];
            // The first average is read back from its text, the later ones are not.
            const double average = i == 11 ? fifteenDigits(sum / 12) : sum / 12;
            if (i >= 11 && average != 0) bias[i] = cents((c[i] - average) * 100 / average);
            if (i >= 11) mtm[i] = cents(c[i] - c[i - 11]);
            // The average's sum runs on from row to row, as the worksheet keeps it.
            if (i > 20)
                mtmSum = mtmSum - mtm[i - 10] + mtm[i];
            else if (i >= 11)
                mtmSum += mtm[i];
            if (i >= 20) mtmAvg[i] = cents(mtmSum / 10);
        }
        // MACD: EMAs of 12 and 26 days of the typical price, their difference and its EMA of 9.
        if (n >= 26) {
            std::vector<double> t(n);
            for (std::size_t i = 0; i < n; ++i) t[i] = cents(0.5 * c[i] + 0.25 * h[i] + 0.25 * l[i]);
            double s = 0, e12 = 0;
            for (std::size_t i = 0; i < 26; ++i) {
                s += t[i];
                if (i == 11) e12 = cents(s / 12);
            }
            double e26 = cents(s / 26), signal = 0, difSum = 0;
            for (std::size_t i = 12; i < n; ++i) {
                e12 += (t[i] - e12) * (2.0 / 13);
                if (i < 25) continue;
                if (i > 25) e26 += (t[i] - e26) * (2.0 / 27);
                dif[i] = i == 25 ? cents(cents(e12) - e26) : cents(e12 - e26);
                if (i < 33) {
                    difSum += dif[i];
                    continue;
                }
                signal = i == 33 ? (difSum + dif[i]) / 9 : signal + (dif[i] - signal) * (2.0 / 10);
                macd[i] = cents(signal);
            }
        }
        // Crossings over every row, reasons over the range.
        int kd = 0, rsi = 0, mac = 0, mom = 0, difSide = 0, mtmSide = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const bool cross = crossed(k[i], d[i], kd) | crossed(r1[i], r2[i], rsi) | crossed(dif[i], macd[i], mac) |
                               crossed(mtm[i], mtmAvg[i], mom) | crossed(dif[i], 0, difSide) |
                               crossed(mtm[i], 0, mtmSide);
            if (day[i] < lastDay - span) continue;
            const double dd = cents(d[i]), rr = cents(r1[i]), b = cents(bias[i]), w = cents(wr[i]);
            const bool zone = dd >= 80 || dd <= 20 || rr >= 80 || rr <= 20 || b > 5 || b < -4.5 || w > 80 || w < 20;
            count.reasonBars += zone || cross;
            if (reasonBars && (zone || cross)) {
                std::string date = dates[i];
                std::replace(date.begin(), date.end(), '-', '/');
                reasonBars->push_back(code + '\t' + date);
            }
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return count;
}
