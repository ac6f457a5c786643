// Day-file import speed through the same importer the update windows use: one day
// of 1,000 securities into an empty database and into one holding a year, and a
// whole year of 1,800 securities (250 files) imported and then imported again, and
// one file of 2,000, 10,000 and 20,000 new securities; and the year imported as the
// automatic update imports it, whole days only.
// The year's import runs in turn with its floor (import_floor.h) on the same files,
// floor and import alternately, each into a fresh database; the figures of both are
// the least processor time of their runs, with the spread of the runs beside them,
// and the two databases are checked to hold the same dump.
// "--year-db=<path>" keeps copies of the year's database: <path> after the import,
// <path>.again after the re-import and <path>.floor after the floor's run, to
// compare their dumps between versions and with the floor's.
#include "bench/figure_collector.h"
#include "bench/import_floor.h"
#include "store/database.h"
#include "tests/update/day_file_generator.h"
#include "update/day_file_importer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

std::map<std::string, std::pair<double, std::string>> g_figures;
QString g_yearDbCopy;
int g_floorStockDays = 0;
constexpr int kYearRuns = 5;
constexpr int kFilesPerCommit = DayFileImporter::Options().filesPerCommit;

QString schema()
{
    QFile f(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A fresh copy of the shipped database and a folder of generated day files.
struct Workspace {
    QTemporaryDir dir;
    QString dbPath = dir.filePath(QStringLiteral("stock2002.db"));
    QStringList files;

    Workspace()
    {
        Database db(dbPath, Database::OpenMode::Create);
        db.exec(schema());
    }
    void generate(DayFileGenerator& generator, int days, QDate& date, int* stockDays = nullptr)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Doc3"));
        for (int i = 0; i < days; ++i) {
            while (date.dayOfWeek() > 5) date = date.addDays(1);
            const QString path =
                dir.filePath(QStringLiteral("Doc3/") + date.toString(QStringLiteral("yyyyMMdd")) + ".txt");
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(generator.next(date));
            if (stockDays) *stockDays += generator.lastStored();
            files << path;
            date = date.addDays(1);
        }
    }
};

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Wall and processor milliseconds: on a busy machine the processor time is the
// steadier figure.
struct Timing {
    double wallMs;
    double cpuMs;
};

// A copy of the database as it stands, through SQLite, so that the write-ahead log
// is included; outside the timed imports.
void keepCopy(Database& db, const QString& path)
{
    if (path.isEmpty()) return;
    QFile::remove(path);
    auto st = db.prepare(QStringLiteral("vacuum into ?1"));
    st->bind(1, path);
    st->run();
}

Timing importAll(Database& db, const QStringList& files, DayFileImporter::Options options = {})
{
    QElapsedTimer t;
    t.start();
    const double cpu0 = cpuMs();
    DayFileImporter importer(db, nullptr, options);
    for (const QString& f : files) importer.importFile(f);
    // A database file left untidied is no figure of the import.
    if (const QString untidied = importer.finish(); !untidied.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(untidied));
        std::exit(1);
    }
    return {static_cast<double>(t.nsecsElapsed()) / 1e6, cpuMs() - cpu0};
}

void DayFileInto(benchmark::State& state, bool yearBefore)
{
    for (auto _ : state) {
        state.PauseTiming();
        Workspace ws;
        DayFileGenerator generator(999);  // the index and 999 securities
        QDate date(2002, 1, 2);
        if (yearBefore) {
            ws.generate(generator, 250, date);
            Database db(ws.dbPath);
            importAll(db, ws.files);
            ws.files.clear();
        }
        ws.generate(generator, 1, date);
        Database db(ws.dbPath);
        state.ResumeTiming();
        const Timing t = importAll(db, ws.files);
        const std::string name =
            yearBefore ? "import_day_file_1000_codes_year_db" : "import_day_file_1000_codes_empty_db";
        g_figures[name] = {t.wallMs, "ms"};
        g_figures[name + "_cpu"] = {t.cpuMs, "ms"};
    }
}

// The year's 250 files of 1,800 securities, made once, and the number of
// stock-days they store; each run imports them into a fresh database of its own.
struct YearFiles : Workspace {
    int stockDays = 0;
    YearFiles()
    {
        DayFileGenerator generator(1799);
        QDate date(2002, 1, 2);
        generate(generator, 250, date, &stockDays);
    }
    // A database holding the shipped schema alone, the one before of that name removed.
    QString freshDatabase(const QString& name = QStringLiteral("year.db")) const
    {
        const QString path = dir.filePath(name);
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        Database db(path, Database::OpenMode::Create);
        db.exec(schema());
        return path;
    }
};

// Every table's schema and rows in row order, each value with its type: what a
// dump of the database shows.
QString dumpOf(Database& db)
{
    QString dump;
    auto tables = db.prepare(QStringLiteral("select name, sql from sqlite_master order by name"));
    QStringList names;
    while (tables->step()) {
        dump += tables->text(1) + QLatin1Char('\n');
        names << tables->text(0);
    }
    tables->reset();
    for (const QString& name : names) {
        if (!db.tableExists(name)) continue;
        sqlite3* handle = db.handle();
        const QByteArray sql = QStringLiteral("select * from \"%1\" order by rowid").arg(name).toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                dump += QString::number(sqlite3_column_type(st, c)) + QLatin1Char(':') +
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + QLatin1Char('|');
            dump += QLatin1Char('\n');
        }
        sqlite3_finalize(st);
    }
    return dump;
}

// The least, the median and the most of a figure's runs.
struct Spread {
    double least, median, most;
};
Spread spreadOf(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs[runs.size() / 2], runs.back()};
}

// The year imported by the floor and by the importer in turn, each run on a fresh
// database, then imported again by the importer (every day replaced), and imported
// as the update imports it (whole days, each refused without its index); the floor's
// and the imports' figures, and whether their databases hold the same dump (false when
// either differs).
bool yearInTurn(int runs)
{
    YearFiles ws;
    std::vector<double> floorMs, importMs, ratios, wholeMs;
    bool sameDump = true;
    bool wholeSameDump = true;
    QString importDump;
    for (int run = 0; run < runs; ++run) {
        QString floorDump;
        {
            Database db(ws.freshDatabase());
            const double cpu0 = cpuMs();
            g_floorStockDays = importFloor(db, ws.files, kFilesPerCommit);
            floorMs.push_back(cpuMs() - cpu0);
            keepCopy(db, g_yearDbCopy.isEmpty() ? QString() : g_yearDbCopy + QStringLiteral(".floor"));
            if (run == 0) floorDump = dumpOf(db);
        }
        Database db(ws.freshDatabase());
        const Timing first = importAll(db, ws.files);
        importMs.push_back(first.cpuMs);
        ratios.push_back(first.cpuMs / floorMs.back());
        if (run == 0) {
            importDump = dumpOf(db);
            sameDump = importDump == floorDump;
        }
        keepCopy(db, g_yearDbCopy);
        const Timing again = importAll(db, ws.files);  // mode 0: every day replaced
        if (!g_yearDbCopy.isEmpty()) keepCopy(db, g_yearDbCopy + QStringLiteral(".again"));
        g_figures["import_year_250_files_1800_codes"] = {first.wallMs / 1000, "s"};
        g_figures["import_year_stock_days_per_second"] = {ws.stockDays / (first.wallMs / 1000), "stock-days/s"};
        g_figures["reimport_year_mode0"] = {again.wallMs / 1000, "s"};
        g_figures["reimport_year_mode0_cpu"] = {again.cpuMs / 1000, "s"};

        // Throws, ending the benchmark, should a generated day be refused.
        Database wholeDb(ws.freshDatabase(QStringLiteral("whole_days.db")));
        DayFileImporter::Options wholeDays;
        wholeDays.wholeDays = true;
        wholeMs.push_back(importAll(wholeDb, ws.files, wholeDays).cpuMs);
        if (run == 0) wholeSameDump = dumpOf(wholeDb) == importDump;
    }
    const Spread floor = spreadOf(floorMs), import = spreadOf(importMs), ratio = spreadOf(ratios);
    g_figures["import_year_stock_days"] = {static_cast<double>(ws.stockDays), "stock-days"};
    g_figures["import_year_floor_stock_days"] = {static_cast<double>(g_floorStockDays), "stock-days"};
    g_figures["import_year_stock_days_per_cpu_second"] = {ws.stockDays / (import.least / 1000), "stock-days/s"};
    g_figures["import_year_least_cpu"] = {import.least / 1000, "s"};
    g_figures["import_year_median_cpu"] = {import.median / 1000, "s"};
    g_figures["import_year_most_cpu"] = {import.most / 1000, "s"};
    g_figures["import_year_floor_cpu"] = {floor.least / 1000, "s"};
    g_figures["import_year_floor_median_cpu"] = {floor.median / 1000, "s"};
    g_figures["import_year_floor_most_cpu"] = {floor.most / 1000, "s"};
    g_figures["import_year_over_floor"] = {import.least / floor.least, "x"};
    g_figures["import_year_over_floor_run_least"] = {ratio.least, "x"};
    g_figures["import_year_over_floor_run_median"] = {ratio.median, "x"};
    g_figures["import_year_over_floor_run_most"] = {ratio.most, "x"};
    g_figures["import_year_floor_same_dump"] = {sameDump ? 1.0 : 0.0, "(1 yes)"};
    const Spread whole = spreadOf(wholeMs);
    g_figures["import_year_whole_days_least_cpu"] = {whole.least / 1000, "s"};
    g_figures["import_year_whole_days_over_import"] = {whole.least / import.least, "x"};
    g_figures["import_year_whole_days_same_dump"] = {wholeSameDump ? 1.0 : 0.0, "(1 yes)"};
    return sameDump && wholeSameDump;
}

// One day file whose codes are all new: every code costs its `證券別` row, its table,
// its index and its stock-day.
void OneFileOfNewCodes(benchmark::State& state)
{
    const int codes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Workspace ws;
        DayFileGenerator generator(codes - 1);  // the index and codes - 1 securities
        QDate date(2002, 1, 2);
        ws.generate(generator, 1, date);
        Database db(ws.dbPath);
        state.ResumeTiming();
        const Timing t = importAll(db, ws.files);
        const std::string name = "import_one_file_" + std::to_string(codes) + "_new_codes";
        g_figures[name] = {t.wallMs / 1000, "s"};
        g_figures[name + "_cpu"] = {t.cpuMs / 1000, "s"};
    }
}

}  // namespace

BENCHMARK(OneFileOfNewCodes)->Arg(2000)->Arg(10000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DayFileInto, EmptyDatabase, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DayFileInto, YearDatabase, true)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Known before the runs, which keep the copies.
    const std::string keep = "--year-db=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(keep, 0) == 0) g_yearDbCopy = QString::fromLocal8Bit(argv[i] + keep.size());
    FigureCollector collector;
    runTakingTurns(argc, argv, keep, collector);
    const bool sameDumps = yearInTurn(kYearRuns);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    g_figures["peak_memory"] = {static_cast<double>(usage.ru_maxrss) / 1024, "MB"};
    for (const auto& [name, figure] : g_figures)
        std::printf("%s: %.6g %s\n", name.c_str(), figure.first, figure.second.c_str());
    return sameDumps ? 0 : 1;
}
