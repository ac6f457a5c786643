// Charts and worksheets of fixture stocks compared byte for byte with the ones
// this program drew when they were recorded: the four pictures of a window's
// chart (price chart, date strip, both sub-panes) and every cell of the worksheet
// after the whole computation, for daily, weekly and monthly views.
#include "chart/chart_view.h"
#include "chart/color_scheme.h"
#include "chart/indicator_panes.h"
#include "chart/price_overlays.h"
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "platform/date_text.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/support/golden_file.h"
#include "tests/support/random_series.h"
#include "tests/support/test_workdir.h"
#include "tests/support/worksheet_dump.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Three stocks of about seven months each: a walk with flat runs and zero
// volumes, one above 5,000 and one below 1.
struct GoldenDb {
    // The constructor opens the database file in the working folder and fills all three stocks
    // once, before any test case reads them.
    GoldenDb() : db(dir.file(QString::fromLatin1(kDatabaseFile)))
    {
        addStock(QStringLiteral("2330"), 1);
        addStock(QStringLiteral("1101"), 4);
        addStock(QStringLiteral("0050"), 5);
    }

    void addStock(const QString& code, int series)
    {
        stocktable::ensure(db.ADOConnection1, code);
        // Only the first 150 bars are stored, whatever length the series has.
        const std::vector<SeriesBar> bars = randomSeries(series + 6 * 40);
        Query q(db.ADOConnection1);
        QDate d(2024, 1, 2);
        // Each pass stores one bar, and the `while` moves a Saturday or Sunday on to Monday, so
        // every row lands on a weekday. 150 rows therefore cover 30 weeks, which is the roughly
        // seven months each stock holds.
        for (std::size_t i = 0; i < bars.size() && i < 150; ++i, d = d.addDays(1)) {
            while (d.dayOfWeek() > 5) d = d.addDays(1);
            const SeriesBar& b = bars[i];
            q.setSql(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)),
                     {datetext::toIso(d), b.open, b.close, b.high, b.low, b.volume, d.weekNumber(), d.month()});
            q.execSql();
        }
    }

    TestWorkdir dir;
    TfmFnDb db;
};

// `span` is passed to `setSpan` before drawing. `upper` and `lower` choose the indicators drawn in
// `Image2` and `Image3`.
struct Case {
    const char* name;
    const char* code;
    PeriodKind kind;
    int span;
    PaneKind upper;
    PaneKind lower;
};

const Case kCases[] = {
    {"walk_daily", "2330", PeriodKind::Daily, 2, PaneKind::KD, PaneKind::Volume},
    {"walk_weekly", "2330", PeriodKind::Weekly, 0, PaneKind::RSI, PaneKind::MACD},
    {"walk_monthly", "2330", PeriodKind::Monthly, 0, PaneKind::Williams, PaneKind::OBV},
    {"high_daily", "1101", PeriodKind::Daily, 1, PaneKind::Bias, PaneKind::MTM},
    {"penny_daily", "0050", PeriodKind::Daily, 1, PaneKind::OBV, PaneKind::OSC},
    {"penny_weekly", "0050", PeriodKind::Weekly, 1, PaneKind::Volume, PaneKind::KD},
    {"high_weekly", "1101", PeriodKind::Weekly, 0, PaneKind::MACD, PaneKind::RSI},
};

// The picture is encoded as PNG into memory. This is used only when golden files are being
// rewritten.
QByteArray png(const Canvas& canvas)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    canvas.image().save(&buffer, "PNG");
    return bytes;
}

// The pixels of a picture in one fixed format, whatever format the PNG came back in.
QByteArray pixels(const QImage& image)
{
    // An RGB32 row is exactly `width * 4` bytes, so copying each scan line gives one packed
    // buffer. That buffer is the same for any source format the decoder chose.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4);
    return out;
}

void expectGolden(const QString& name, const QByteArray& actual)
{
    // In update mode the new bytes become the golden file and nothing is compared.
    if (updatingGolden()) return writeGolden(name, actual);
    const QByteArray golden = readGolden(name);
    // A missing or empty golden file stops this helper before the comparison. `firstDifference`
    // must return an empty string for equal data to pass.
    ASSERT_FALSE(golden.isEmpty()) << name.toStdString();
    EXPECT_EQ(firstDifference(golden, actual).toStdString(), "") << name.toStdString();
}

void expectGoldenPicture(const QString& name, const Canvas& canvas)
{
    // Pixels are compared instead of PNG bytes, so encoder settings cannot fail the test. The size
    // is checked on its own because `pixels` flattens rows: two shapes with equal pixel counts
    // could otherwise match.
    if (updatingGolden()) return writeGolden(name, png(canvas));
    const QImage golden = QImage::fromData(readGolden(name), "PNG");
    ASSERT_FALSE(golden.isNull()) << name.toStdString();
    EXPECT_EQ(golden.size(), canvas.image().size()) << name.toStdString();
    EXPECT_TRUE(pixels(golden) == pixels(canvas.image())) << name.toStdString();
}

TEST(ChartGolden, PicturesAndWorksheetOfFixtureStocks)
{
    // One database serves every case. Each case gets fresh shared state and a fresh quote table,
    // so no case inherits values computed by another.
    GoldenDb fx;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Tfmstk998 shared;
        shared.ChartColors = *chartColorsForScheme(QStringLiteral("2"), 0xF0F0F0, 0xFFFFE1);
        QuoteTable table;
        const IndicatorPeriods periods;
        const SeriesColors colors;
        ChartView v;
        v.PaintBox1.resize(320, 160);
        v.Image1.resize(320, 20);
        v.Image2.resize(320, 80);
        v.Image3.resize(320, 80);
        // The query runs before `setSpan` and `drawChart`, so the view already holds its code,
        // period kind and date range when it is drawn.
        ASSERT_TRUE(beginQuery(v, QString::fromLatin1(c.code), c.kind, QDate(2024, 1, 2), QDate(2024, 8, 30)));
        setSpan(v, c.span);
        OverlayChoice overlays;
        overlays.Average = {true, true, true, true, true, true};
        overlays.SAR = true;
        overlays.Periods = {periods.MAV1, periods.MAV2, periods.MAV3, periods.MAV4, periods.MAV5, periods.MAV6};
        overlays.SARPeriod = periods.SAR;
        ASSERT_TRUE(drawChart(v, fx.db.ADOConnection1, shared.chartSlice(), table, overlays, colors));
        // The first visible row and bar width are read from the view after `drawChart`, and the
        // sub-panes draw from the table that call filled.
        const PaneSource source{table, shared.chartSlice(), v.FirstVisibleRow, v.BarWidth, periods, colors};
        drawSubPane(SubPane::Upper, c.upper, source, v.Image2);
        drawSubPane(SubPane::Lower, c.lower, source, v.Image3);

        // For example, the first case writes `charts/walk_daily_PaintBox1.png` and
        // `charts/walk_daily_worksheet.txt`.
        const QString base = QStringLiteral("charts/%1_").arg(QString::fromLatin1(c.name));
        expectGoldenPicture(base + QStringLiteral("PaintBox1.png"), v.PaintBox1);
        expectGoldenPicture(base + QStringLiteral("Image1.png"), v.Image1);
        expectGoldenPicture(base + QStringLiteral("Image2.png"), v.Image2);
        expectGoldenPicture(base + QStringLiteral("Image3.png"), v.Image3);

        // The rest of the worksheet, as the readout and the readings see it.
        table.CalcVolumeMA(periods.V1, 40);
        table.CalcVolumeMA(periods.V2, 41);
        table.CalcVolumeMA(periods.V3, 42);
        table.CalcKD(periods.KD, 3);
        table.CalcRSI(periods.RSI1, 14);
        table.CalcRSI(periods.RSI2, 15);
        table.CalcBias(periods.Bias, 16);
        table.CalcWilliams(periods.WR, 20);
        table.CalcMTM(periods.MTM, 21);
        table.CalcMTMAverage(periods.AVMTM, periods.MTM, 23);
        table.CalcMACD(periods.EMA1, periods.EMA2, 26, 9);
        table.CalcOBV(32);
        // The dump is taken after every calculation above, so the worksheet golden covers all
        // computed columns, not only those the panes needed.
        expectGolden(base + QStringLiteral("worksheet.txt"), worksheetDump(table));
    }
}

}  // namespace
