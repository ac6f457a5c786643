#pragma once

#include "store/database.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

// A generated database of a whole market, built once per benchmark program:
// 1,800 listed securities with every weekday of ten years. A random walk with
// candles of every kind (gaps, long and short bodies, doji), a few suspended days
// stored with zero prices, and some stocks whose last days lie months before the
// others'.
struct MarketDb {
    static constexpr int kStocks = 1800;
    static inline const QDate kFirstDay{2016, 1, 4};
    static inline const QDate kLastDay{2025, 12, 31};

    MarketDb();

    QTemporaryDir dir;
    Database db;
    QStringList codes;
    QStringList items;  // "code name", as a stock list shows them
    int rows = 0;
};

MarketDb& market();
