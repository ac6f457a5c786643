// The stock scan over a whole market: 1,800 and 3,600 securities with ten years of
// daily bars each, every stock scanned as the scan window scans it (its last usable
// day, the bar count of the range, the range with its warm-up loaded, the six signal
// indicators computed, the signals evaluated, every bar of the range read with the
// candle patterns confirming), nothing drawn. Spans of 30 and 600 days, each beside
// its kept floor (scan_floor.h): one plain SQLite read of the same rows in the same
// order per stock, its statements kept from scan to scan as the scan keeps its own,
// and the same six indicators with their crossings in doubles. Scan and floor run in
// turn; the figures are the least processor time of the rounds. Run it on one core
// (taskset -c N): it says how many it may use.
// Checked once, untimed: the floor, and an independent floor written apart from
// both (independent_floor.h), find exactly the bars a plain scan gives points on.
// Then the statements a daily, a weekly and a monthly scan of every security
// prepare when each runs again on the same connection, after the first of each.
// The 1,800 securities are the first of the 3,600, day for day.
// "--points=<path>" writes every point of both spans over the 1,800 securities, and
// of a plain, a weekly and a monthly scan, to compare the hits of two versions.
// "--statement-cache" measures instead a market larger than the statement cache.
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "platform/text_grid.h"
#include "signals/category_scan.h"

#include "bench/figure_collector.h"
#include "bench/independent_floor.h"
#include "bench/market_db.h"
#include "bench/scan_floor.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <sched.h>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[2] = {1800, 3600};
constexpr int kSpans[2] = {30, 600};
constexpr int kRepetitions = 7;

// The market of the larger size; the smaller scans its first securities.
MarketDb& wholeMarket() { return market(kSizes[1]); }

struct Securities {
    QStringList codes;
    QStringList items;
    std::vector<std::string> plainCodes;  // made once, outside the timing
};

const Securities& securities(int size)
{
    static std::map<int, Securities> made;
    Securities& s = made[size];
    if (s.codes.isEmpty()) {
        s.codes = wholeMarket().codes.mid(0, size);
        s.items = wholeMarket().items.mid(0, size);
        for (const QString& code : s.codes) s.plainCodes.push_back(code.toStdString());
    }
    return s;
}

// What the scan works in over the market's database, kept for the whole program.
ScanWorkspace& workspace()
{
    static QuoteTable table;
    static TextGrid signalGrid;
    static BuySellZones zones{};
    static const IndicatorPeriods periods;
    static ScanWorkspace work{wholeMarket().db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    return work;
}

ScanOutcome runScan(int size, const ScanChoice& choice, const ScanHooks& hooks)
{
    return scanCategory(workspace(), securities(size).items, choice, hooks);
}

// The figures and checks of a scan count only when it went through every stock: a scan
// that ended otherwise ends the benchmark with status 1, saying why.
void expectFinished(const ScanOutcome& outcome)
{
    if (outcome.End == ScanEnd::Finished) return;
    std::fprintf(stderr, "the scan did not finish: %s %s\n", qPrintable(outcome.FailedItem), qPrintable(outcome.Error));
    std::exit(1);
}

// Figures of one size and span.
struct Counts {
    int points = 0;
    int floorBars = 0;
};
std::map<std::pair<int, int>, Counts> g_counts;

std::string nameOf(const char* what, int size, int span)
{
    return std::string("BM_") + what + "_" + std::to_string(size) + "_Span" + std::to_string(span);
}

void registerRuns(int size, int span)
{
    Counts& counts = g_counts[{size, span}];
    const auto add = [](const std::string& name, auto run) {
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRepetitions);
    };
    add(nameOf("Scan", size, span), [size, span, &counts](benchmark::State& state) {
        ScanChoice choice;
        choice.DaySpanStep = span;
        for (auto _ : state) {
            int points = 0;
            // What the window writes into its grid: a row per point.
            ScanHooks hooks;
            hooks.stockScanned = [&](const QString&, const StockScan& s) {
                points += static_cast<int>(s.Points.size());
            };
            if (runScan(size, choice, hooks).End != ScanEnd::Finished) state.SkipWithError("the scan did not finish");
            counts.points = points;
        }
    });
    add(nameOf("KeptFloor", size, span), [size, span, &counts](benchmark::State& state) {
        static FloorStatements kept;
        for (auto _ : state)
            counts.floorBars = scanFloor(wholeMarket().db, securities(size).codes, span, nullptr, &kept);
    });
}

// The bars a plain scan (no candle patterns) gives points on, as "code<TAB>yyyy/mm/dd".
QStringList plainScanBars(int span)
{
    ScanChoice choice;
    choice.DaySpanStep = span;
    choice.WithPatterns = false;
    QStringList scanBars;
    ScanHooks hooks;
    hooks.stockScanned = [&](const QString& item, const StockScan& s) {
        const QString code = item.section(QLatin1Char(' '), 0, 0);
        for (std::size_t i = 0; i < s.Points.size(); ++i)
            if (i == 0 || s.Points[i].Bar != s.Points[i - 1].Bar)
                scanBars << code + QLatin1Char('\t') + s.Points[i].Date;
    };
    expectFinished(runScan(kSizes[0], choice, hooks));
    return scanBars;
}

// Whether a floor's bars with a reason are the bars a plain scan gives a point on,
// stock by stock and date by date.
bool floorsFindThePlainScansBars(int span)
{
    const Securities& s = securities(kSizes[0]);
    const QStringList scanBars = plainScanBars(span);
    QStringList floorBars;
    scanFloor(wholeMarket().db, s.codes, span, &floorBars);
    std::vector<std::string> listed;
    independentScanFloor(wholeMarket().db.handle(), s.plainCodes, span, &listed);
    QStringList independentBars;
    for (const std::string& bar : listed) independentBars << QString::fromStdString(bar);
    const bool own = floorBars == scanBars;
    const bool independent = independentBars == scanBars;
    const auto missing = [](const QStringList& from, const QStringList& in) {
        const QSet<QString> there(in.begin(), in.end());
        return static_cast<int>(
            std::count_if(from.begin(), from.end(), [&](const QString& bar) { return !there.contains(bar); }));
    };
    std::printf("independent_floor_bars_not_in_plain_scan_span_%d: %d bars\n", span,
                missing(independentBars, scanBars));
    std::printf("plain_scan_bars_not_in_independent_floor_span_%d: %d bars\n", span,
                missing(scanBars, independentBars));
    std::printf("floor_same_bars_as_plain_scan_span_%d: %s\n", span, own ? "yes" : "no");
    std::printf("independent_floor_same_bars_as_plain_scan_span_%d: %s\n", span, independent ? "yes" : "no");
    return own && independent;
}

// How many statements a daily, a weekly and a monthly scan of every security
// prepare when each runs again on one connection, after the first of each kind.
struct RepeatedScan {
    const char* kind;
    quint64 statements;
};
std::vector<RepeatedScan> statementsOfRepeatedScans()
{
    const struct {
        const char* name;
        PeriodKind kind;
    } kinds[] = {{"daily", PeriodKind::Daily}, {"weekly", PeriodKind::Weekly}, {"monthly", PeriodKind::Monthly}};
    const auto scan = [](PeriodKind kind) {
        ScanChoice choice;
        choice.Kind = kind;
        expectFinished(runScan(kSizes[1], choice, {}));
    };
    for (const auto& k : kinds) scan(k.kind);
    std::vector<RepeatedScan> repeated;
    for (const auto& k : kinds) {
        const quint64 before = wholeMarket().db.statementsPrepared();
        scan(k.kind);
        repeated.push_back({k.name, wholeMarket().db.statementsPrepared() - before});
    }
    return repeated;
}

// The cores this process may run on.
int coresAllowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

// Every point of the scans, one line each: the stock, the date, the side and the text.
void writePoints(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    struct Run {
        const char* name;
        PeriodKind kind;
        int span;
        bool patterns;
    };
    for (const Run& run : {Run{"D30K", PeriodKind::Daily, 30, true}, Run{"D600K", PeriodKind::Daily, 600, true},
                           Run{"D600", PeriodKind::Daily, 600, false}, Run{"W", PeriodKind::Weekly, 30, true},
                           Run{"M", PeriodKind::Monthly, 30, false}}) {
        ScanChoice choice;
        choice.Kind = run.kind;
        choice.DaySpanStep = run.span;
        choice.WithPatterns = run.patterns;
        ScanHooks hooks;
        hooks.stockScanned = [&](const QString& item, const StockScan& s) {
            for (const BSPoint& p : s.Points)
                out << run.name << '\t' << item << '\t' << p.Date << '\t' << (p.Kind == BSKind::Buy ? 'B' : 'S') << '\t'
                    << p.Text << '\n';
        };
        expectFinished(runScan(kSizes[0], choice, hooks));
    }
}

// A market larger than the statement cache: a daily scan of span 30 over 8,400
// securities (three years of days each, more than the scan loads), scan after scan
// on one connection, with the cache of 8,192 statements and with one that holds a
// statement for every security. For each: the least processor time of the rounds
// (taken in turn), the statements each scan prepares, and the memory SQLite holds
// for the connection's statements after the scans.
void measureStatementCache()
{
    constexpr int kStocks = 8400;
    constexpr int kRounds = 5;
    MarketDb wide(kStocks, MarketDb::kLastDay.addYears(-3));
    const QString path = wide.db.path();
    struct Cache {
        const char* name;
        std::size_t statements;
        std::unique_ptr<Database> db;
        double leastMs = 0;
        quint64 prepared = 0;
    };
    Cache caches[] = {{"cache_8192", 8192, nullptr}, {"cache_16384", 16384, nullptr}};
    for (Cache& c : caches) c.db = std::make_unique<Database>(path, Database::OpenMode::ExistingOnly, c.statements);
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    for (int round = 0; round <= kRounds; ++round) {
        for (Cache& c : caches) {
            QuoteTable table;
            TextGrid signalGrid;
            BuySellZones zones{};
            const IndicatorPeriods periods;
            ScanWorkspace work{*c.db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
            const quint64 before = c.db->statementsPrepared();
            const double start = cpuMs();
            expectFinished(scanCategory(work, wide.items, ScanChoice{}, {}));
            const double ms = cpuMs() - start;
            if (round == 0) continue;  // the first scan prepares every statement either way
            c.leastMs = round == 1 ? ms : std::min(c.leastMs, ms);
            c.prepared = c.db->statementsPrepared() - before;
        }
    }
    for (const Cache& c : caches) {
        long long bytes = 0;
        int held = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(c.db->handle(), nullptr); st;
             st = sqlite3_next_stmt(c.db->handle(), st)) {
            bytes += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_MEMUSED, 0);
            ++held;
        }
        std::printf("scan_%d_stocks_span_30_%s_cpu: %.1f ms\n", kStocks, c.name, c.leastMs);
        std::printf("statements_prepared_by_a_repeated_scan_%s: %llu statements\n", c.name,
                    static_cast<unsigned long long>(c.prepared));
        std::printf("statements_held_%s: %d statements\n", c.name, held);
        std::printf("statement_memory_%s: %.1f MB\n", c.name, bytes / 1e6);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--statement-cache") {
        measureStatementCache();
        return 0;
    }
    for (const int size : kSizes) securities(size);
    for (const int size : kSizes)
        for (const int span : kSpans) registerRuns(size, span);
    // "--rounds-only": the timed rounds alone, nothing checked after them, for a profile of them.
    const auto roundsOnly = std::find(argv + 1, argv + argc, std::string("--rounds-only"));
    const bool checks = roundsOnly == argv + argc;
    if (!checks) std::rotate(roundsOnly, roundsOnly + 1, argv + argc--);
    FigureCollector collector;
    const QString pointsPath = QString::fromLocal8Bit(runTakingTurns(argc, argv, "--points=", collector));
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("cores_allowed: %d\n", coresAllowed());
    std::printf("rounds: %d\n", kRepetitions);
    for (const int size : kSizes) {
        for (const int span : kSpans) {
            const double scan = collector.minCpuMs(nameOf("Scan", size, span));
            const double kept = collector.minCpuMs(nameOf("KeptFloor", size, span));
            const Counts& c = g_counts[{size, span}];
            std::printf("scan_%d_stocks_span_%d_cpu: %.1f ms\n", size, span, scan);
            std::printf("kept_floor_%d_stocks_span_%d_cpu: %.1f ms\n", size, span, kept);
            std::printf("scan_over_kept_floor_%d_stocks_span_%d: %.2f x\n", size, span, ratio(scan, kept));
            std::printf("points_%d_stocks_span_%d: %d points\n", size, span, c.points);
            std::printf("floor_bars_with_a_reason_%d_stocks_span_%d: %d bars\n", size, span, c.floorBars);
        }
    }
    if (!checks) return 0;
    for (const RepeatedScan& r : statementsOfRepeatedScans())
        std::printf("statements_prepared_by_a_repeated_%s_scan_of_%d_stocks: %llu statements\n", r.kind, kSizes[1],
                    static_cast<unsigned long long>(r.statements));
    bool same = true;
    for (const int span : kSpans) same = floorsFindThePlainScansBars(span) && same;
    if (!pointsPath.isEmpty()) writePoints(pointsPath);
    return same ? 0 : 1;
}
