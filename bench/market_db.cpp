/*
 * Builds, or reopens, a generated market database with one table per security code holding weekday
 * bars from a random walk, plus one row per security in the securities table. The constructor
 * always fills `codes` and `items` first. It then either reads the row count stored in the
 * `market_built` marker table or runs the schema script and generates every stock's rows inside
 * one transaction. The marker is written last, so a kept file that has it is treated as complete.
 * `market()` keeps one `MarketDb` per size for the rest of the process.
 */
#include "bench/market_db.h"

#include "platform/date_text.h"
#include "store/stock_table.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace {

// The file name carries the stock count and first day, so markets of different sizes or starts can
// sit side by side in a kept folder.
QString marketPath(const QTemporaryDir& dir, int stocks, const QDate& firstDay)
{
    const QString kept = qEnvironmentVariable("QUORVIA_BENCH_MARKETS");
    const QString name = QStringLiteral("market-%1-%2.db").arg(stocks).arg(firstDay.toString(Qt::ISODate));
    return kept.isEmpty() ? dir.filePath(name) : QDir(kept).filePath(name);
}

}  // namespace

// `dir` is declared before `db`, so the temporary folder already exists when `db`'s initializer
// asks `marketPath` for a path inside it.
MarketDb::MarketDb(int stocks, const QDate& firstDay)
    : db(marketPath(dir, stocks, firstDay), Database::OpenMode::Create)
{
    // Codes run upward from 1000, so stock 5 is "1005".
    for (int s = 0; s < stocks; ++s) {
        codes << QString::number(1000 + s);
        items << codes.back() + QLatin1Char(' ') + QStringLiteral("股票") + QString::number(s);
    }
    // A market built before to the end: its securities and days are there.
    if (db.tableExists(QStringLiteral("market_built"))) {
        // Reads the single row count stored at the end of the earlier build.
        auto count = db.prepare(QStringLiteral("select rows from market_built"));
        count->step();
        rows = static_cast<int>(count->integer(0));
        count->reset();
        return;
    }
    QFile schema(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
    schema.open(QIODevice::ReadOnly);
    db.exec(QString::fromUtf8(schema.readAll()));
    // A fixed seed makes every build draw the same numbers. Each stock's draws follow the previous
    // stock's, which is what makes a larger market begin with a smaller one's stocks.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> step(-0.04, 0.04), body(-0.04, 0.04), shadow(0.0, 0.02);
    std::uniform_int_distribution<int> pick(0, 99);
    Transaction t(db);
    auto security = db.prepare(QStringLiteral("insert into 證券別 values (?1, ?2, '1')"));
    for (int s = 0; s < stocks; ++s) {
        const QString& code = codes[s];
        const QString name = QStringLiteral("股票") + QString::number(s);
        security->bind(1, code);
        security->bind(2, name);
        security->run();
        stocktable::ensure(db, code);
        auto insert =
            db.prepare(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)));
        // Stocks 0, 50, 100 and so on stop 120 days before `kLastDay`.
        const QDate last = s % 50 == 0 ? kLastDay.addDays(-120) : kLastDay;
        // The walk's first price depends on the index, e.g. stock 405 starts at 15.
        double close = 10 + (s % 400);
        for (QDate d = firstDay; d <= last; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5) continue;
            // `pick` gives 0 to 99, so about one day in a hundred is suspended. A suspended day
            // stores zero prices and volume, and `close` keeps the last traded value for the next
            // day's open.
            const bool suspended = pick(rng) == 0;
            double open = close * (1 + step(rng));
            double high = 0, low = 0, volume = 0, todayClose = 0;
            if (!suspended) {
                // Five days in a hundred close at the open. Other closes are floored at 1.0.
                todayClose = pick(rng) < 5 ? open : std::max(1.0, open * (1 + body(rng)));
                high = std::max(open, todayClose) * (1 + (pick(rng) < 20 ? 0 : shadow(rng)));
                low = std::min(open, todayClose) * (1 - (pick(rng) < 20 ? 0 : shadow(rng)));
                // Volumes range from 100 to 100 + 99 × 37 = 3763.
                volume = 100 + pick(rng) * 37;
                close = todayClose;
            } else {
                open = 0;
            }
            // The values follow the insert's column order. Prices are rounded to cents before
            // storing.
            const QVariantList row{datetext::toIso(d),
                                   std::round(open * 100) / 100,
                                   std::round(todayClose * 100) / 100,
                                   std::round(high * 100) / 100,
                                   std::round(low * 100) / 100,
                                   volume,
                                   d.weekNumber(),
                                   d.month()};
            insert->reset();
            for (int k = 0; k < row.size(); ++k) insert->bind(k + 1, row[k]);
            insert->run();
            ++rows;
        }
    }
    // The marker is created inside the same transaction, so it is committed together with the
    // rows.
    db.exec(QStringLiteral("create table market_built (rows integer); insert into market_built values (%1)").arg(rows));
    t.commit();
}

// Markets are built with the default first day and kept until the program ends. A repeated size
// returns the same object.
MarketDb& market(int stocks)
{
    static std::map<int, std::unique_ptr<MarketDb>> markets;
    std::unique_ptr<MarketDb>& m = markets[stocks];
    if (!m) m = std::make_unique<MarketDb>(stocks);
    return *m;
}
