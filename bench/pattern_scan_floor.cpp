/*
 * Provides a lower bound for the batch pattern scan. It reads each code's table with a raw SQLite
 * statement, keeps the bars that have no zero after rounding to cents, and runs the two-bar or
 * three-bar recogniser over them. The per-pattern counts of asked names act as weights: each found
 * pattern adds its count to the total and lists that many lines. A table whose dates are not
 * ascending ends the whole call with -1, even when earlier codes already produced hits.
 */
#include "bench/pattern_scan_floor.h"

#include "patterns/bar_patterns.h"
#include "platform/date_text.h"
#include "platform/number_text.h"
#include "store/database.h"
#include "store/stock_days.h"
#include "store/stock_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

int patternScanFloor(Database& db, const QStringList& codes, const QStringList& names, bool threeBar, QStringList* hits)
{
    // How many times each pattern's name is asked for.
    const std::vector<BarPattern>& patterns = threeBar ? threeBarPatterns() : twoBarPatterns();
    std::vector<int> asked(patterns.size());
    // Duplicates count: a name asked twice gives 2, so each of its hits is counted and listed
    // twice.
    for (std::size_t p = 0; p < patterns.size(); ++p) asked[p] = static_cast<int>(names.count(patterns[p].Name));
    const bool anyAsked = std::any_of(asked.begin(), asked.end(), [](int n) { return n > 0; });
    std::vector<StockDay> days;
    std::vector<datetext::IsoDay> dates;
    std::vector<int> found;
    int hitCount = 0;
    for (const QString& code : codes) {
        const std::string sql = "select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量 from " +
                                stocktable::quoted(code).toStdString() + " NOT INDEXED";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr);
        days.clear();
        dates.clear();
        while (sqlite3_step(st) == SQLITE_ROW) {
            StockDay d;
            d.Open = numtext::roundTo(sqlite3_column_double(st, 1), 2);
            d.Close = numtext::roundTo(sqlite3_column_double(st, 2), 2);
            d.High = numtext::roundTo(sqlite3_column_double(st, 3), 2);
            d.Low = numtext::roundTo(sqlite3_column_double(st, 4), 2);
            d.Volume = numtext::roundTo(sqlite3_column_double(st, 5), 2);
            // A dropped day is left out of both `days` and `dates`, which keeps them index-aligned
            // for the hit listing below.
            if (d.Open == 0 || d.Close == 0 || d.High == 0 || d.Low == 0 || d.Volume == 0) continue;
            days.push_back(d);
            // Only the first ten characters, the ISO day, are kept.
            dates.emplace_back(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), 10));
        }
        sqlite3_finalize(st);
        // The scan's check that the stored order is date order; the generated tables are.
        if (!std::is_sorted(dates.begin(), dates.end())) return -1;
        // With no asked pattern, tables are still read and their order checked, but nothing is
        // matched and the count stays 0.
        if (!anyAsked) continue;
        if (threeBar)
            matchEveryThreeBar(days, found);
        else
            matchEveryTwoBar(days, found);
        for (std::size_t i = 0; i < found.size(); ++i) {
            // A negative entry is skipped. Any other entry is an index into `patterns`.
            if (found[i] < 0) continue;
            const auto p = static_cast<std::size_t>(found[i]);
            hitCount += asked[p];
            if (!hits) continue;
            for (int n = 0; n < asked[p]; ++n)
                *hits << code + QLatin1Char('\t') + datetext::textOfIsoDay(dates[i].view()) + QLatin1Char('\t') +
                             patterns[p].Name;
        }
    }
    return hitCount;
}
