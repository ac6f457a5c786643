#pragma once

#include "store/database.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

// A generated database of a whole market, built once per benchmark program and
// size: 1,800 listed securities (or as many as asked for) with every weekday of ten
// years. The securities are generated one after another from one seed, so a larger
// market begins with the securities of a smaller one, day for day. A random walk with
// candles of every kind (gaps, long and short bodies, doji), a few suspended days
// stored with zero prices, and some stocks whose last days lie months before the
// others'.
struct MarketDb {
    static constexpr int kStocks = 1800;
    static inline const QDate kFirstDay{2016, 1, 4};
    static inline const QDate kLastDay{2025, 12, 31};

    // With QUORVIA_BENCH_MARKETS naming a folder, the market is kept there and a
    // market built before by the same program is opened rather than built again;
    // otherwise it lives in a temporary folder for the run.
    explicit MarketDb(int stocks = kStocks, const QDate& firstDay = kFirstDay);

    QTemporaryDir dir;
    Database db;
    QStringList codes;
    QStringList items;  // "code name", as a stock list shows them
    int rows = 0;
};

MarketDb& market(int stocks = MarketDb::kStocks);
