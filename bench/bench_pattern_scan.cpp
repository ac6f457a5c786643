// The batch pattern scan's search over a whole market: 1,800 securities with ten
// years of daily bars in a generated database, the ten default names, two-bar and
// three-bar, every security read once.
#include "database.h"
#include "date_text.h"
#include "figure_collector.h"
#include "pattern_scan.h"
#include "stock_table.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

constexpr int kStocks = 1800;
const QDate kFirstDay(2016, 1, 4);
const QDate kLastDay(2025, 12, 31);

struct Market {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    QStringList codes;
    int rows = 0;
};

// A random walk per security with candles of every kind (flat days, gaps, long and
// short bodies), one row a weekday, stored as the import stores them.
Market& market()
{
    static Market m = [] {
        Market out;
        out.db = std::make_unique<Database>(QDir(out.dir.path()).filePath(QStringLiteral("stock2002.db")),
                                            Database::OpenMode::Create);
        Database& db = *out.db;
        db.exec(QStringLiteral("CREATE TABLE 證券別 (證券編號 TEXT PRIMARY KEY, 證券名稱 TEXT, 證券類別 TEXT)"));
        std::mt19937 rng(20261214);
        std::uniform_real_distribution<double> step(-0.04, 0.04), body(-0.05, 0.05), shadow(0.0, 0.03);
        std::uniform_int_distribution<int> flat(0, 9);
        Transaction t(db);
        auto security = db.prepare(QStringLiteral("insert into 證券別 values (?1, ?2, '1')"));
        for (int s = 0; s < kStocks; ++s) {
            const QString code = QString::number(1101 + s);
            out.codes << code;
            security->bind(1, code);
            security->bind(2, QStringLiteral("股票%1").arg(s));
            security->run();
            stocktable::create(db, code);
            auto insert = db.prepare(
                QStringLiteral("insert into %1 values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)").arg(stocktable::quoted(code)));
            double close = 10 + 200 * shadow(rng) / 0.03;
            for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1)) {
                if (d.dayOfWeek() > 5) continue;
                const double open = close * (1 + step(rng));
                const double c = flat(rng) == 0 ? open : open * (1 + body(rng));
                const double high = std::max(open, c) * (1 + (flat(rng) < 3 ? 0 : shadow(rng)));
                const double low = std::min(open, c) * (1 - (flat(rng) < 3 ? 0 : shadow(rng)));
                const QVariantList row{datetext::toIso(d), open, c, high, low, 1000 + flat(rng) * 300, d.weekNumber(),
                                       d.month()};
                for (int i = 0; i < row.size(); ++i) insert->bind(i + 1, row[i]);
                insert->run();
                close = c;
                ++out.rows;
            }
        }
        t.commit();
        return out;
    }();
    return m;
}

int g_reads = 0;
std::size_t g_hits = 0;

void scan(benchmark::State& state, ScanBars bars)
{
    Market& m = market();
    const PatternScanRequest request{ScanTargetNames(DefaultScanLines()), bars, m.codes, kFirstDay, kLastDay};
    for (auto _ : state) {
        g_reads = 0;
        const PatternScanResult result = ScanPatterns(*m.db, request, [](const QString&) { ++g_reads; });
        g_hits = result.Hits.size();
        benchmark::DoNotOptimize(result);
    }
}

void BM_ScanTwoBar(benchmark::State& state) { scan(state, ScanBars::Two); }
void BM_ScanThreeBar(benchmark::State& state) { scan(state, ScanBars::Three); }

BENCHMARK(BM_ScanTwoBar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanThreeBar)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    market();
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    std::printf("securities: %d\n", kStocks);
    std::printf("stored_days: %d days\n", market().rows);
    std::printf("securities_read_per_scan: %d\n", g_reads);
    std::printf("three_bar_hits: %zu hits\n", g_hits);
    std::printf("pattern_scan_two_bar_default_names: %.1f ms\n", collector.ms("BM_ScanTwoBar/iterations:3"));
    std::printf("pattern_scan_three_bar_default_names: %.1f ms\n", collector.ms("BM_ScanThreeBar/iterations:3"));
    return 0;
}
