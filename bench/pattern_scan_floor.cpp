#include "bench/pattern_scan_floor.h"

#include "patterns/bar_patterns.h"
#include "platform/date_text.h"
#include "platform/number_text.h"
#include "store/database.h"
#include "store/stock_days.h"
#include "store/stock_table.h"

#include <sqlite3.h>

#include <string>
#include <vector>

int PatternScanFloor(Database& db, const QStringList& codes, const QDate& first, const QDate& last, bool threeBar)
{
    const std::string from = datetext::toIso(first).toStdString();
    const std::string to = datetext::toIso(last).toStdString();
    std::vector<StockDay> days;
    std::vector<int> found;
    int ends = 0;
    for (const QString& code : codes) {
        const std::string sql = "select 開盤價, 收盤價, 最高價, 最低價, 總量 from " +
                                stocktable::quoted(code).toStdString() + " where 日期>=?1 and 日期<=?2 order by 日期";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, from.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to.c_str(), -1, SQLITE_STATIC);
        days.clear();
        while (sqlite3_step(st) == SQLITE_ROW) {
            StockDay d;
            d.Open = numtext::roundTo(sqlite3_column_double(st, 0), 2);
            d.Close = numtext::roundTo(sqlite3_column_double(st, 1), 2);
            d.High = numtext::roundTo(sqlite3_column_double(st, 2), 2);
            d.Low = numtext::roundTo(sqlite3_column_double(st, 3), 2);
            d.Volume = numtext::roundTo(sqlite3_column_double(st, 4), 2);
            if (d.Open == 0 || d.Close == 0 || d.High == 0 || d.Low == 0 || d.Volume == 0) continue;
            days.push_back(d);
        }
        sqlite3_finalize(st);
        if (threeBar)
            MatchEveryThreeBar(days, found);
        else
            MatchEveryTwoBar(days, found);
        for (const int f : found) ends += f >= 0;
    }
    return ends;
}
