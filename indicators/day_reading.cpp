#include "indicators/day_reading.h"

#include "indicators/indicator_periods.h"
#include "indicators/indicator_readings.h"
#include "indicators/quote_columns.h"

namespace {

// A two-line reading: its columns, the zone it is judged with, whether the zone
// is judged on the second line (KD) and the sentences it writes.
struct PairReading {
    ReadingKind kind;
    int column1;
    int column2;
    ZoneIndicator zone;
    bool zoneOnSecond;
    void (IndicatorReadings::*show)(const QString&, const QString&, const QString&, const QString&);
};

const PairReading kPairReadings[] = {
    {ReadingKind::KD, quotecol::K, quotecol::D, ZoneIndicator::KD, true, &IndicatorReadings::ShowKDSignal},
    {ReadingKind::RSI, quotecol::RSI1, quotecol::RSI2, ZoneIndicator::RSI, false, &IndicatorReadings::ShowRSISignal},
    {ReadingKind::MTM, quotecol::MTM, quotecol::MTMAverage, ZoneIndicator::MTM, false,
     &IndicatorReadings::ShowMTMSignal},
    {ReadingKind::MACD, quotecol::DIF, quotecol::MACD, ZoneIndicator::DIF, false, &IndicatorReadings::ShowMACDSignal},
};

const PairReading* pairReadingOf(ReadingKind kind)
{
    for (const PairReading& p : kPairReadings)
        if (p.kind == kind) return &p;
    return nullptr;
}

void readPair(IndicatorReadings& readings, const PairReading& p, int row, const BuySellZones& zones)
{
    const tBuySellZone& z = zoneOf(zones, p.zone);
    if (p.zoneOnSecond)
        readings.ClassifyKD(p.column1, p.column2, z.HP, z.LP, z.MP1, z.MP2);
    else
        readings.ClassifyPair(p.column1, p.column2, z.HP, z.LP, z.MP1, z.MP2);
    readings.ReadingIndex = row - 1;
    if (readings.ReadingIndex < 0 || readings.ReadingIndex >= static_cast<int>(readings.ReadingRecords.size())) return;
    const tKD& r = readings.ReadingRecords[static_cast<std::size_t>(readings.ReadingIndex)];
    (readings.*p.show)(r.Cross, r.Zone, r.Relation, r.Date);
}

}  // namespace

ReadingKind readingKindOfItem(int item)
{
    return item > 0 && item < kReadingKindCount ? static_cast<ReadingKind>(item) : ReadingKind::None;
}

int readingItemOf(ReadingKind kind) { return static_cast<int>(kind); }

DayReading readDay(IndicatorReadings& readings, ReadingKind kind, int row, const BuySellZones& zones,
                   const IndicatorPeriods& periods)
{
    if (kind == ReadingKind::Williams) return {true, readings.ShowWilliamsSignal(row, periods.WR)};
    if (kind == ReadingKind::Bias) return {true, readings.ShowBiasSignal(row, periods.Bias)};
    const PairReading* pair = pairReadingOf(kind);
    if (!pair) return {};
    readPair(readings, *pair, row, zones);
    return {true, {}};
}
