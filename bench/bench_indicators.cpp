// The worksheet's cost: ten years of daily bars with warm-up loaded and every
// indicator computed with the default periods, as a full chart build does; one
// year of bars, as a scan computes each stock; and a scan's whole road, 1,800
// stocks of one year read from a database and computed without drawing.
#include "indicators/indicator_compute.h"
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "indicators/stock_worksheet.h"
#include "platform/date_text.h"
#include "store/database.h"
#include "store/stock_table.h"

#include "bench/figure_collector.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kBars = 3000;
constexpr int kScanBars = 250;
constexpr int kScanStocks = 1800;

void loadBars(QuoteTable& table, int bars = kBars)
{
    double close = 50;
    for (int i = 1; i <= bars; ++i) {
        // A wandering price with a daily range, so no indicator meets a flat window.
        const double open = close;
        close = std::max(5.0, close * (1 + 0.03 * std::sin(i * 0.7) * std::cos(i * 0.13)));
        const double high = std::max(open, close) * 1.01;
        const double low = std::min(open, close) * 0.99;
        table.AddQuoteRow(i, QStringLiteral("2014/01/01"), open, close, high, low, 1000 + (i * 37) % 5000);
    }
}

void computeAll(QuoteTable& table, const IndicatorPeriods& p) { ComputeIndicators(table, kEveryIndicator, p); }

void BM_LoadBars(benchmark::State& state)
{
    QuoteTable table;
    for (auto _ : state) {
        loadBars(table);
        benchmark::DoNotOptimize(table.lastRow());
    }
}

void BM_ComputeAll(benchmark::State& state)
{
    QuoteTable table;
    loadBars(table);
    const IndicatorPeriods periods;
    for (auto _ : state) {
        computeAll(table, periods);
        benchmark::DoNotOptimize(table.KDMax);
    }
}

void BM_FullWorksheet(benchmark::State& state)
{
    QuoteTable table;
    const IndicatorPeriods periods;
    for (auto _ : state) {
        loadBars(table);
        computeAll(table, periods);
        benchmark::DoNotOptimize(table.KDMax);
    }
}

void BM_ScanWorksheet(benchmark::State& state)
{
    QuoteTable table;
    const IndicatorPeriods periods;
    for (auto _ : state) {
        loadBars(table, kScanBars);
        computeAll(table, periods);
        benchmark::DoNotOptimize(table.KDMax);
    }
}

QString scanCode(int i) { return QString::number(100000 + i); }

// A database of 1,800 stocks with a year of trading days each.
struct ScanDb {
    ScanDb() : db(dir.filePath(QStringLiteral("scan.db")), Database::OpenMode::Create)
    {
        QFile schema(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
        schema.open(QIODevice::ReadOnly);
        db.exec(QString::fromUtf8(schema.readAll()));
        Transaction t(db);
        for (int s = 0; s < kScanStocks; ++s) {
            const QString code = scanCode(s);
            stocktable::ensure(db, code);
            auto insert = db.prepare(
                QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)));
            double close = 20 + s % 300;
            QDate d(2023, 1, 2);
            for (int i = 1; i <= kScanBars; ++i, d = d.addDays(1)) {
                while (d.dayOfWeek() > 5) d = d.addDays(1);
                const double open = close;
                close = std::max(5.0, close * (1 + 0.03 * std::sin((i + s) * 0.7) * std::cos(i * 0.13)));
                const QVariantList row{datetext::toIso(d),
                                       open,
                                       close,
                                       std::max(open, close) * 1.01,
                                       std::min(open, close) * 0.99,
                                       1000 + (i * 37 + s) % 5000,
                                       d.weekNumber(),
                                       d.month()};
                insert->reset();
                for (int k = 0; k < row.size(); ++k) insert->bind(k + 1, row[k]);
                insert->run();
            }
        }
        t.commit();
    }

    QTemporaryDir dir;
    Database db;
};

void BM_ScanLoadAndCompute(benchmark::State& state)
{
    static ScanDb scan;
    QuoteTable table;
    const QuoteTable::Owner owner = QuoteTable::newQuoteOwner();
    const IndicatorPeriods periods;
    for (auto _ : state) {
        int failed = 0;
        for (int s = 0; s < kScanStocks; ++s)
            failed += !LoadWorksheet(scan.db, table, owner, scanCode(s), QStringLiteral("D"), QDate(2023, 1, 1),
                                     QDate(2023, 12, 31), kEveryIndicator, periods)
                           .isEmpty();
        if (failed) state.SkipWithError("a stock could not be loaded");
        benchmark::DoNotOptimize(table.KDMax);
    }
}

BENCHMARK(BM_LoadBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanLoadAndCompute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto figure = [&](const char* name) { return collector.ms(name); };
    std::printf("load_3000_bars: %.3f ms\n", figure("BM_LoadBars"));
    std::printf("all_indicators_3000_rows: %.3f ms\n", figure("BM_ComputeAll"));
    std::printf("full_worksheet_3000_bars: %.3f ms\n", figure("BM_FullWorksheet"));
    std::printf("full_worksheet_per_bar: %.3f us\n", figure("BM_FullWorksheet") * 1000.0 / kBars);
    std::printf("full_worksheet_250_bars: %.3f ms\n", figure("BM_ScanWorksheet"));
    std::printf("scan_load_compute_1800_stocks_250_bars: %.1f ms\n", figure("BM_ScanLoadAndCompute/iterations:3"));
    return 0;
}
