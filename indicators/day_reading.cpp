#include "indicators/day_reading.h"

#include "indicators/indicator_periods.h"
#include "indicators/indicator_readings.h"
#include "indicators/quote_columns.h"

namespace {

// A two-line reading: its columns, the zone it is judged with, whether the zone
// is judged on the second line (KD) and the sentences it writes.
struct PairReading {
    int column1;
    int column2;
    ZoneIndicator zone;
    bool zoneOnSecond;
    void (IndicatorReadings::*show)(const QString&, const QString&, const QString&, const QString&);
};

DayReading readPair(IndicatorReadings& readings, const PairReading& p, int row, const BuySellZones& zones)
{
    const tBuySellZone& z = zoneOf(zones, p.zone);
    if (p.zoneOnSecond)
        readings.ClassifyKD(p.column1, p.column2, z.HP, z.LP, z.MP1, z.MP2);
    else
        readings.ClassifyPair(p.column1, p.column2, z.HP, z.LP, z.MP1, z.MP2);
    readings.ReadingIndex = row - 1;
    if (readings.ReadingIndex >= 0 && readings.ReadingIndex < static_cast<int>(readings.ReadingRecords.size())) {
        const tKD& r = readings.ReadingRecords[static_cast<std::size_t>(readings.ReadingIndex)];
        (readings.*p.show)(r.Cross, r.Zone, r.Relation, r.Date);
    }
    return {true, {}};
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
    using R = IndicatorReadings;
    switch (kind) {
    case ReadingKind::None: return {};
    case ReadingKind::KD:
        return readPair(readings, {quotecol::K, quotecol::D, ZoneIndicator::KD, true, &R::ShowKDSignal}, row, zones);
    case ReadingKind::RSI:
        return readPair(readings, {quotecol::RSI1, quotecol::RSI2, ZoneIndicator::RSI, false, &R::ShowRSISignal}, row,
                        zones);
    case ReadingKind::MTM:
        return readPair(readings, {quotecol::MTM, quotecol::MTMAverage, ZoneIndicator::MTM, false, &R::ShowMTMSignal},
                        row, zones);
    case ReadingKind::MACD:
        return readPair(readings, {quotecol::DIF, quotecol::MACD, ZoneIndicator::DIF, false, &R::ShowMACDSignal}, row,
                        zones);
    case ReadingKind::Williams: return {true, readings.ShowWilliamsSignal(row, periods.WR)};
    case ReadingKind::Bias: return {true, readings.ShowBiasSignal(row, periods.Bias)};
    }
    return {};
}
