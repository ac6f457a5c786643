/*
 * Builds the stored data the scan tests need: a weekday calendar, one security's rows in the
 * database, and seeded random price histories. storeSecurity uses tradingDay to date each entry
 * and writes both the 證券別 row and the security's own table.
 */
#include "tests/patterns/scan_fixture.h"

#include "platform/date_text.h"
#include "store/database.h"
#include "store/stock_table.h"

#include <QVariantList>
#include <algorithm>
#include <random>

QDate tradingDay(const QDate& first, int count)
{
    // Qt numbers Saturday 6 and Sunday 7, so a weekend start moves to Monday, and each step skips
    // weekends: a Friday with count 1 gives the following Monday.
    QDate d = first;
    while (d.dayOfWeek() > 5) d = d.addDays(1);
    for (int i = 0; i < count; ++i) {
        d = d.addDays(1);
        while (d.dayOfWeek() > 5) d = d.addDays(1);
    }
    return d;
}

void storeSecurity(Database& db, const QString& code, const QString& name, const QDate& first,
                   const std::vector<StoredDay>& days)
{
    auto security = db.prepare(QStringLiteral("insert into 證券別 values (?1, ?2, '1')"));
    security->bind(1, code);
    security->bind(2, name);
    security->run();
    // The table is created before the insert is prepared against its quoted name.
    stocktable::create(db, code);
    auto insert = db.prepare(
        QStringLiteral("insert into %1 values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)").arg(stocktable::quoted(code)));
    for (std::size_t i = 0; i < days.size(); ++i) {
        const FixtureDay& p = days[i].prices;
        const QDate d = tradingDay(first, static_cast<int>(i));
        // A negative high or low counts as unset and becomes the larger or smaller of open and
        // close, a candle with no shadow.
        const double high = p.high < 0 ? std::max(p.open, p.close) : p.high;
        const double low = p.low < 0 ? std::min(p.open, p.close) : p.low;
        // Columns are bound in table order: ISO date, open, close, high, low, volume, ISO week
        // number and month.
        const QVariantList row{datetext::toIso(d), p.open,         p.close,  high, low,
                               days[i].volume,     d.weekNumber(), d.month()};
        for (int c = 0; c < row.size(); ++c) insert->bind(c + 1, row[c]);
        insert->run();
    }
}

std::vector<StoredDay> randomDays(unsigned seed, int count)
{
    // A fixed seed gives the same days on every run.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> step(-0.04, 0.04), body(-0.05, 0.05), shadow(0.0, 0.03);
    std::uniform_int_distribution<int> flat(0, 9);
    std::vector<StoredDay> days;
    double close = 50;
    for (int i = 0; i < count; ++i) {
        const double open = close * (1 + step(rng));
        // One draw in ten gives a flat day with close equal to open. Otherwise the close moves up
        // to 5% from the open, which itself steps up to 4% from the previous close, starting at
        // 50.
        const double c = flat(rng) == 0 ? open : open * (1 + body(rng));
        // Each shadow is absent with a chance of 3 in 10 and otherwise reaches up to 3% beyond the
        // body.
        const double high = std::max(open, c) * (1 + (flat(rng) < 3 ? 0 : shadow(rng)));
        const double low = std::min(open, c) * (1 - (flat(rng) < 3 ? 0 : shadow(rng)));
        days.push_back({{open, c, high, low}});
        close = c;
    }
    return days;
}
