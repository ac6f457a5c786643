// The stock scan over a whole market: 1,800 securities with ten years of daily bars
// each, every stock scanned as the scan window scans it (its last usable day, the
// bar count of the range, the range with its warm-up loaded, the six signal
// indicators computed, the signal table built, every bar of the range read with the
// candle patterns confirming), nothing drawn. Spans of 30 and 600 days.
#include "category_scan.h"
#include "database.h"
#include "date_text.h"
#include "indicator_periods.h"
#include "quote_table.h"
#include "stock_table.h"
#include "text_grid.h"

#include "figure_collector.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int kStocks = 1800;
const QDate kFirstDay(2016, 1, 4);
const QDate kLastDay(2025, 12, 31);

// A database of 1,800 securities with every weekday of ten years: a random walk
// with candles of every kind (gaps, long and short bodies, doji), a few
// suspended days stored with zero prices, and some stocks whose last days lie
// months before the others'.
struct MarketDb {
    MarketDb() : db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create)
    {
        QFile schema(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
        schema.open(QIODevice::ReadOnly);
        db.exec(QString::fromUtf8(schema.readAll()));
        std::mt19937 rng(20261214);
        std::uniform_real_distribution<double> step(-0.04, 0.04), body(-0.04, 0.04), shadow(0.0, 0.02);
        std::uniform_int_distribution<int> pick(0, 99);
        Transaction t(db);
        for (int s = 0; s < kStocks; ++s) {
            const QString code = QString::number(1000 + s);
            items << code + QStringLiteral(" 股票") + QString::number(s);
            stocktable::ensure(db, code);
            auto insert = db.prepare(
                QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)));
            const QDate last = s % 50 == 0 ? kLastDay.addDays(-120) : kLastDay;
            double close = 10 + (s % 400);
            for (QDate d = kFirstDay; d <= last; d = d.addDays(1)) {
                if (d.dayOfWeek() > 5) continue;
                const bool suspended = pick(rng) == 0;
                double open = close * (1 + step(rng));
                double high = 0, low = 0, volume = 0, todayClose = 0;
                if (!suspended) {
                    todayClose = pick(rng) < 5 ? open : std::max(1.0, open * (1 + body(rng)));
                    high = std::max(open, todayClose) * (1 + (pick(rng) < 20 ? 0 : shadow(rng)));
                    low = std::min(open, todayClose) * (1 - (pick(rng) < 20 ? 0 : shadow(rng)));
                    volume = 100 + pick(rng) * 37;
                    close = todayClose;
                } else {
                    open = 0;
                }
                const QVariantList row{datetext::toIso(d), std::round(open * 100) / 100,
                                       std::round(todayClose * 100) / 100, std::round(high * 100) / 100,
                                       std::round(low * 100) / 100, volume, d.weekNumber(), d.month()};
                insert->reset();
                for (int k = 0; k < row.size(); ++k) insert->bind(k + 1, row[k]);
                insert->run();
            }
        }
        t.commit();
    }

    QTemporaryDir dir;
    Database db;
    QStringList items;
};

MarketDb& market()
{
    static MarketDb m;
    return m;
}

struct ScanCount {
    int stocks = 0;
    int points = 0;
};
ScanCount g_counts[2];

void scan(benchmark::State& state, int span, ScanCount& counts)
{
    MarketDb& m = market();
    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{m.db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    ScanChoice choice;
    choice.DaySpanStep = span;
    for (auto _ : state) {
        counts = {};
        // What the window writes into its grid: a row per stock and per point.
        ScanHooks hooks;
        hooks.stockStarted = [&](const QString&) { ++counts.stocks; };
        hooks.stockScanned = [&](const QString&, const StockScan& s) {
            counts.points += static_cast<int>(s.Points.size());
        };
        const ScanOutcome outcome = ScanCategory(work, m.items, choice, hooks);
        if (outcome.End != ScanEnd::Finished) state.SkipWithError("the scan did not finish");
    }
}

void BM_ScanSpan30(benchmark::State& state) { scan(state, 30, g_counts[0]); }
void BM_ScanSpan600(benchmark::State& state) { scan(state, 600, g_counts[1]); }

BENCHMARK(BM_ScanSpan30)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanSpan600)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    market();
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    std::printf("scan_1800_stocks_span_30: %.1f ms\n", collector.ms("BM_ScanSpan30/iterations:3"));
    std::printf("scan_1800_stocks_span_600: %.1f ms\n", collector.ms("BM_ScanSpan600/iterations:3"));
    std::printf("points_span_30: %d points\n", g_counts[0].points);
    std::printf("points_span_600: %d points\n", g_counts[1].points);
    return 0;
}
