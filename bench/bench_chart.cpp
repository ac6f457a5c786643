// The chart's cost on a database holding ten years of daily bars of one stock: a
// query from its first drawing to the redraw the user sees, and one step of the
// pan bar. Each drawing loads the bars with their warm-up, computes the worksheet
// as the sub-panes do, and draws the candles, date strip and overlays offscreen.
#include "chart/chart_view.h"
#include "chart/color_scheme.h"
#include "chart/price_overlays.h"
#include "indicators/indicator_compute.h"
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "platform/date_text.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"

#include "bench/figure_collector.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const QString kCode = QStringLiteral("2330");
const QDate kFirstDay(2013, 1, 2);
const QDate kLastDay(2022, 12, 30);

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<TfmFnDb> db;
    Tfmstk998 shared;
    QuoteTable table;
    SeriesColors colors;
    IndicatorPeriods periods;
    int days = 0;
};

QDate firstDayOf(int years) { return QDate(kLastDay.year() + 1 - years, 1, 2); }

// Daily bars from the second of January `years` years before the last day.
void fill(Fixture& fx, int years)
{
    const QString path = fx.dir.filePath(QString::fromLatin1(kDatabaseFile));
    {
        Database db(path, Database::OpenMode::Create);
        QFile schema(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
        schema.open(QIODevice::ReadOnly);
        db.exec(QString::fromUtf8(schema.readAll()));
        stocktable::ensure(db, kCode);
        Transaction t(db);
        auto insert =
            db.prepare(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(kCode)));
        double close = 60;
        int i = 0;
        for (QDate d = firstDayOf(years); d <= kLastDay; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5) continue;
            ++i;
            // A wandering price with a daily range, so no period is flat.
            const double open = close;
            close = std::max(10.0, close * (1 + 0.025 * std::sin(i * 0.7) * std::cos(i * 0.031)));
            const QVariantList row{datetext::toIso(d),
                                   open,
                                   close,
                                   std::max(open, close) * 1.012,
                                   std::min(open, close) * 0.988,
                                   1000 + (i * 37) % 9000,
                                   d.weekNumber(),
                                   d.month()};
            insert->reset();
            for (int k = 0; k < row.size(); ++k) insert->bind(k + 1, row[k]);
            insert->run();
        }
        t.commit();
        fx.days = i;
    }
    fx.db = std::make_unique<TfmFnDb>(path);
    applyChartScheme(fx.shared.ChartColors, fx.periods.ShowType);
}

Fixture& fixture(int years = kLastDay.year() + 1 - kFirstDay.year())
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture>& f = fixtures[years];
    if (!f) {
        f = std::make_unique<Fixture>();
        fill(*f, years);
    }
    return *f;
}

ChartView windowView()
{
    ChartView v;
    v.PaintBox1.resize(740, 420);
    v.Image1.resize(740, 20);
    v.Image2.resize(740, 130);
    v.Image3.resize(740, 130);
    return v;
}

// Takes the query a benchmark draws; a refused one (no figure to measure) fails the benchmark.
bool queried(benchmark::State& state, ChartView& v, PeriodKind kind, const QDate& first)
{
    if (beginQuery(v, kCode, kind, first, kLastDay)) return true;
    state.SkipWithError("the query was refused");
    return false;
}

// What the two sub-panes and the readout compute over the whole worksheet.
void computeWorksheet(QuoteTable& t, const IndicatorPeriods& p)
{
    computeIndicators(t,
                      {Indicator::VolumeAverages, Indicator::KD, Indicator::RSI, Indicator::Bias, Indicator::Williams,
                       Indicator::MTM, Indicator::MACD, Indicator::OBV},
                      p);
}

OverlayChoice windowOverlays(const IndicatorPeriods& p)
{
    OverlayChoice o;
    o.Average = {true, true, true, true, true, true};
    o.SAR = true;
    o.Periods = {p.MAV1, p.MAV2, p.MAV3, p.MAV4, p.MAV5, p.MAV6};
    o.SARPeriod = p.SAR;
    return o;
}

void drawAll(ChartView& v, Fixture& f, const OverlayChoice& overlays)
{
    drawChart(v, f.db->ADOConnection1, f.shared.chartSlice(), f.table, overlays, f.colors);
    computeWorksheet(f.table, f.periods);
}

// "查詢": the first one-step drawing with the fixed periods, the scroll ranges,
// then the three-step redraw with the window's periods.
void BM_Query(benchmark::State& state)
{
    Fixture& f = fixture();
    ChartView v = windowView();
    OverlayChoice first;
    first.Average = {true, true, true, true, true, true};
    first.SAR = true;
    const OverlayChoice redraw = windowOverlays(f.periods);
    for (auto _ : state) {
        if (!queried(state, v, PeriodKind::Daily, kFirstDay)) break;
        drawAll(v, f, first);
        const ScrollRanges r = scrollRangesOf(f.db->ADOConnection1, v);
        setSpan(v, std::min(2, r.Steps + 1));
        drawAll(v, f, redraw);
        benchmark::DoNotOptimize(v.Bars.size());
    }
}

// One unit of the pan bar on the queried chart.
void BM_ScrollStep(benchmark::State& state)
{
    Fixture& f = fixture();
    ChartView v = windowView();
    if (!queried(state, v, PeriodKind::Daily, kFirstDay)) return;
    setSpan(v, 2);
    const OverlayChoice redraw = windowOverlays(f.periods);
    int back = 0;
    for (auto _ : state) {
        setPan(v, ++back % 200);
        drawAll(v, f, redraw);
        benchmark::DoNotOptimize(v.Bars.size());
    }
}

// The build alone (scale, bar loading with warm-up, candles and date strip).
void BM_BuildChart(benchmark::State& state)
{
    Fixture& f = fixture();
    ChartView v = windowView();
    if (!queried(state, v, PeriodKind::Daily, kFirstDay)) return;
    setSpan(v, 2);
    for (auto _ : state) {
        BuildChart(v, f.db->ADOConnection1, f.shared.chartSlice(), f.table, f.colors.GridColor);
        benchmark::DoNotOptimize(v.Bars.size());
    }
}

// A monthly chart: 2,700 days visible and the whole history as warm-up, on a
// history of state.range(0) years, drawn again over an unchanged database (the
// view keeps the bars of its last drawing).
void BM_MonthlyQueryRedraw(benchmark::State& state)
{
    const int years = static_cast<int>(state.range(0));
    Fixture& f = fixture(years);
    ChartView v = windowView();
    if (!queried(state, v, PeriodKind::Monthly, firstDayOf(years))) return;
    setSpan(v, 2);
    const OverlayChoice redraw = windowOverlays(f.periods);
    for (auto _ : state) {
        drawAll(v, f, redraw);
        benchmark::DoNotOptimize(v.Bars.size());
    }
}

BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyQueryRedraw)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the labels need the font machinery
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto figure = [&](const std::string& name) { return collector.ms(name); };
    std::printf("stored_days: %d days\n", fixture().days);
    std::printf("query_to_drawn_chart: %.3f ms\n", figure("BM_Query"));
    std::printf("scroll_step_redraw: %.3f ms\n", figure("BM_ScrollStep"));
    std::printf("build_chart_daily_90_days: %.3f ms\n", figure("BM_BuildChart"));
    for (const int years : {2, 5, 10, 20})
        std::printf("monthly_redraw_full_history_%d_years: %.3f ms\n", years,
                    figure("BM_MonthlyQueryRedraw/" + std::to_string(years)));
    return 0;
}
