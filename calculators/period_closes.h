#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace calc {

// The periods of the Beta window, in the order of its "資料時間" choice. Unlike a
// chart's `::PeriodKind`, which merges stored days into bars by their week or month
// number, a sampling period keeps one day to stand for each period (`takePeriods`),
// and it has years too.
enum class SamplingPeriod { Daily, Weekly, Monthly, Yearly };

// One stored close of a table, its date "yyyy/mm/dd".
struct DatedClose {
    QString Date;
    double Close = 0;
};

// One period of the close grid: the index's close on the period's date and the
// security's last close of the period, none when it did not trade in it.
struct PeriodClose {
    QString Date;
    double Market = 0;
    std::optional<double> Stock;
};

// The days that represent the periods, from days in date order: the first day is
// always taken; then every day on the weekday of the first (weekly), the first day
// of each later month, a month being a year and a month (monthly), or the first
// day of each later year (yearly). Daily takes every day.
std::vector<DatedClose> takePeriods(const std::vector<DatedClose>& days, SamplingPeriod kind);

// The index's period days, each with the security's last close on or before that
// day and after the index day taken before it: pairing by date keeps one missing
// day from shifting every later close, and a security that did not trade on the
// sampled day still gives its period the close it had then.
std::vector<PeriodClose> pairByDate(const std::vector<DatedClose>& marketPeriods,
                                    const std::vector<DatedClose>& stockDays);

}  // namespace calc
