// The worksheet's cost: ten years of daily bars with warm-up loaded and every
// indicator computed with the default periods, as a full chart build does; one
// year of bars computed alike; and the worksheets of 1,800 stocks of one year read
// from a database, each as the analysis window builds it (its days from the
// warm-up's start read for the chart, the bars filled in, every indicator computed)
// and as the stock scan builds it (the one reading of the stock, the bars filled in,
// the signal indicators computed), without drawing.
#include "indicators/indicator_compute.h"
#include "indicators/indicator_periods.h"
#include "indicators/period_bars.h"
#include "indicators/quote_table.h"
#include "platform/date_text.h"
#include "platform/text_grid.h"
#include "signals/category_scan.h"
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

void computeAll(QuoteTable& table, const IndicatorPeriods& p) { computeIndicators(table, kEveryIndicator, p); }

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

ScanDb& scanDb()
{
    static ScanDb scan;
    return scan;
}

// The analysis window's half-year view ending at the year's last day, loaded from
// the warm-up's start before it.
void BM_AnalysisWindowWorksheets(benchmark::State& state)
{
    ScanDb& scan = scanDb();
    QuoteTable table;
    const QuoteTable::Owner owner = QuoteTable::newQuoteOwner();
    const IndicatorPeriods periods;
    const QDate viewEnd(2023, 12, 31);
    const QDate viewStart = viewEnd.addDays(-180);
    const QDate loadStart = viewStart.addDays(-warmUpDays(PeriodKind::Daily));
    for (auto _ : state) {
        for (int s = 0; s < kScanStocks; ++s) {
            const BarLoad load = readBarsOfKind(scan.db, PeriodKind::Daily, scanCode(s), loadStart, viewStart, viewEnd);
            if (!load.Error.isEmpty()) state.SkipWithError("a stock could not be loaded");
            fillQuoteTable(table, load.Bars, owner, scanCode(s));
            computeIndicators(table, kEveryIndicator, periods);
        }
        benchmark::DoNotOptimize(table.KDMax);
    }
}

// The scan's daily range of 180 days, the default indicators ticked.
void BM_ScanWorksheets(benchmark::State& state)
{
    ScanDb& scan = scanDb();
    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{scan.db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    ScanChoice choice;
    choice.DaySpanStep = 180;
    std::vector<LoadedBar> bars;
    for (auto _ : state) {
        for (int s = 0; s < kScanStocks; ++s)
            if (fillScanWorksheet(work, scanCode(s), choice, bars).ScanBarCount <= 0)
                state.SkipWithError("a stock had no bars");
        benchmark::DoNotOptimize(table.lastRow());
    }
}

BENCHMARK(BM_LoadBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisWindowWorksheets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanWorksheets)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    std::printf("analysis_window_worksheets_1800_stocks_250_bars: %.1f ms\n",
                figure("BM_AnalysisWindowWorksheets/iterations:3"));
    std::printf("scan_worksheets_1800_stocks_250_bars: %.1f ms\n", figure("BM_ScanWorksheets/iterations:3"));
    return 0;
}
