// Whole worksheets compared byte for byte with the ones this program made when
// they were recorded: a few fixture series in full, 500 made-up series of every
// awkward kind by a digest each, and 1,000 series loaded one after another into
// one table, with the number every cell reads as.
#include "indicators/indicator_compute.h"
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "tests/support/golden_file.h"
#include "tests/support/random_series.h"
#include "tests/support/worksheet_dump.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every computation of the worksheet, in the order a full chart build runs them.
void computeAll(QuoteTable& t, const IndicatorPeriods& p)
{
    t.CalcPriceMA(p.MAV1, 8);
    t.CalcPriceMA(p.MAV2, 9);
    t.CalcPriceMA(p.MAV3, 10);
    t.CalcPriceMA(p.MAV4, 17);
    t.CalcPriceMA(p.MAV5, 18);
    t.CalcPriceMA(p.MAV6, 19);
    t.CalcVolumeMA(p.V1, 40);
    t.CalcVolumeMA(p.V2, 41);
    t.CalcVolumeMA(p.V3, 42);
    t.CalcKD(p.KD, 3);
    t.CalcRSI(p.RSI1, 14);
    t.CalcRSI(p.RSI2, 15);
    t.CalcBias(p.Bias, 16);
    t.CalcWilliams(p.WR, 20);
    t.CalcMTM(p.MTM, 21);
    t.CalcMTMAverage(p.AVMTM, p.MTM, 23);
    t.CalcSAR(p.SAR, 25);
    t.CalcMACD(p.EMA1, p.EMA2, 26, 9);
    t.CalcOBV(32);
}

// Short periods for the odd series, so that every warm-up boundary is met early.
IndicatorPeriods periodsFor(int index)
{
    IndicatorPeriods p;
    if (index % 2 == 0) return p;
    const int k = index % 7;
    p.KD = 2 + k;
    p.Bias = 1 + k;
    p.WR = 3 + k;
    p.RSI1 = 1 + k;
    p.RSI2 = 4 + k;
    p.EMA1 = 2 + k;
    p.EMA2 = 5 + 2 * k;
    p.MTM = 1 + k;
    p.AVMTM = 2 + k;
    p.MAV1 = 1 + k;
    p.MAV2 = 3;
    p.MAV4 = 7 + k;
    p.SAR = 1 + k;
    p.V1 = 1;
    p.V3 = 3 + k;
    return p;
}

void loadSeries(QuoteTable& table, int index)
{
    const std::vector<SeriesBar> bars = randomSeries(index);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const SeriesBar& b = bars[i];
        table.AddQuoteRow(static_cast<int>(i) + 1, QStringLiteral("2024/01/02"), b.open, b.close, b.high, b.low,
                          b.volume);
    }
}

QByteArray worksheetOf(int index)
{
    QuoteTable table;
    loadSeries(table, index);
    computeAll(table, periodsFor(index));
    return worksheetDump(table);
}

// What every cell of the table reads as, bit for bit ("-" for no number).
QByteArray valuesDump(const QuoteTable& table)
{
    QByteArray out;
    for (int row = 0; row <= table.lastRow(); ++row)
        for (int col = 0; col <= QuoteTable::kColumns; ++col) {
            const std::optional<double> v = table.value(col, row);
            if (!v) {
                out += '-';
                continue;
            }
            char bits[sizeof(double)];
            std::memcpy(bits, &*v, sizeof bits);
            out.append(bits, sizeof bits);
        }
    return out;
}

TEST(WorksheetGolden, FixtureSeriesInFull)
{
    // The first short series of each kind in full text, so that a difference
    // shows its cell.
    for (int kind = 0; kind < 6; ++kind) {
        int index = kind;
        while (randomSeries(index).size() > 90) index += 6;
        const QString name = QStringLiteral("worksheets/series_%1.txt").arg(index);
        const QByteArray dump = worksheetOf(index);
        if (updatingGolden()) {
            writeGolden(name, dump);
            continue;
        }
        const QByteArray golden = readGolden(name);
        ASSERT_FALSE(golden.isEmpty()) << name.toStdString();
        EXPECT_EQ(firstDifference(golden, dump).toStdString(), "") << name.toStdString();
    }
}

TEST(WorksheetGolden, FiveHundredRandomSeriesByDigest)
{
    QByteArray digests;
    for (int index = 0; index < 500; ++index) {
        const QByteArray dump = worksheetOf(index);
        digests +=
            QByteArray::number(index) + ' ' + QCryptographicHash::hash(dump, QCryptographicHash::Sha256).toHex() + '\n';
    }
    const QString name = QStringLiteral("worksheets/random_500.sha256");
    if (updatingGolden()) return writeGolden(name, digests);
    const QByteArray golden = readGolden(name);
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(firstDifference(golden, digests).toStdString(), "");
}

TEST(WorksheetGolden, AThousandSeriesLoadedIntoOneTable)
{
    // One table refilled series after series, long after short and short after
    // long, as the windows and the scan refill theirs: no load may leave a trace
    // in the next one, and every cell must read back as the number its text gives.
    QuoteTable table;
    QByteArray digests;
    for (int index = 0; index < 1000; ++index) {
        loadSeries(table, index);
        computeIndicators(table, kEveryIndicator, periodsFor(index));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(worksheetDump(table));
        hash.addData(valuesDump(table));
        digests += QByteArray::number(index) + ' ' + hash.result().toHex() + '\n';
    }
    const QString name = QStringLiteral("worksheets/reused_table_1000.sha256");
    if (updatingGolden()) return writeGolden(name, digests);
    const QByteArray golden = readGolden(name);
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(firstDifference(golden, digests).toStdString(), "");
}

}  // namespace
