/*
 * Maps the analysis window's choice items to reading kinds and reads one day. readDay checks the
 * row first. For a two-line kind, readPair computes the indicator over the whole table, classifies
 * every row against the kind's zone, picks the day's record and passes it to the kind's Show
 * method. The one-value kinds compute their column and hand the row and period straight to their
 * Show method.
 */
#include "indicators/day_reading.h"

#include "indicators/indicator_compute.h"
#include "indicators/indicator_periods.h"
#include "indicators/indicator_readings.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"

namespace {

// A two-line reading: the computation of its columns (the one a pane of the same
// indicator runs), its columns, the zone it is judged with, whether the zone is
// judged on the second line (KD) and the sentences it writes.
struct PairReading {
    Indicator computation;
    int column1;
    int column2;
    ZoneIndicator zone;
    bool zoneOnSecond;
    void (IndicatorReadings::*show)(const QString&, const QString&, const QString&, const QString&);
};

void readPair(IndicatorReadings& readings, const PairReading& p, int row, const BuySellZones& zones,
              const IndicatorPeriods& periods)
{
    computeIndicator(readings.table(), p.computation, periods);
    // zoneOf picks the kind's zone from the shared records, and its four limits are passed in the
    // order HP, LP, MP1, MP2.
    const tBuySellZone& z = zoneOf(zones, p.zone);
    // ClassifyKD judges the zone on the second column (D), ClassifyPair on the first.
    if (p.zoneOnSecond)
        readings.ClassifyKD(p.column1, p.column2, z.HP, z.LP, z.MP1, z.MP2);
    else
        readings.ClassifyPair(p.column1, p.column2, z.HP, z.LP, z.MP1, z.MP2);
    // classify writes one record per table row starting at row 1, so row r's record sits at index
    // r - 1. readDay has already kept row within 1 to lastRow.
    readings.ReadingIndex = row - 1;
    const tKD& r = readings.ReadingRecords[static_cast<std::size_t>(readings.ReadingIndex)];
    (readings.*p.show)(r.Cross, r.Zone, r.Relation, r.Date);
}

}  // namespace

ReadingKind readingKindOfItem(int item)
{
    // Items 1 to 6 are the kinds themselves, 6 being Bias. Item 0, negatives and 7 or more give
    // None.
    return item > 0 && item < kReadingKindCount ? static_cast<ReadingKind>(item) : ReadingKind::None;
}

int readingItemOf(ReadingKind kind) { return static_cast<int>(kind); }

bool readDay(IndicatorReadings& readings, ReadingKind kind, int row, const BuySellZones& zones,
             const IndicatorPeriods& periods)
{
    QuoteTable& table = readings.table();
    // An out-of-range row returns before anything is computed.
    if (row < 1 || row > table.lastRow()) return false;
    using R = IndicatorReadings;
    using I = Indicator;
    switch (kind) {
    case ReadingKind::None: return false;
    case ReadingKind::KD:
        readPair(readings, {I::KD, quotecol::K, quotecol::D, ZoneIndicator::KD, true, &R::ShowKDSignal}, row, zones,
                 periods);
        return true;
    case ReadingKind::RSI:
        readPair(readings, {I::RSI, quotecol::RSI1, quotecol::RSI2, ZoneIndicator::RSI, false, &R::ShowRSISignal}, row,
                 zones, periods);
        return true;
    case ReadingKind::MTM:
        readPair(readings, {I::MTM, quotecol::MTM, quotecol::MTMAverage, ZoneIndicator::MTM, false, &R::ShowMTMSignal},
                 row, zones, periods);
        return true;
    case ReadingKind::MACD:
        readPair(readings, {I::MACD, quotecol::DIF, quotecol::MACD, ZoneIndicator::DIF, false, &R::ShowMACDSignal}, row,
                 zones, periods);
        return true;
    case ReadingKind::Williams:
        computeIndicator(table, I::Williams, periods);
        readings.ShowWilliamsSignal(row, periods.WR);
        return true;
    case ReadingKind::Bias:
        computeIndicator(table, I::Bias, periods);
        readings.ShowBiasSignal(row, periods.Bias);
        return true;
    }
    return false;
}
