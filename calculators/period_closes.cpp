#include "calculators/period_closes.h"

#include "platform/date_text.h"

#include <QDate>

namespace calc {

namespace {

// Whether a later day starts a new period after the last day taken.
bool startsPeriod(const QDate& last, const QDate& day, SamplingPeriod kind)
{
    switch (kind) {
    case SamplingPeriod::Daily: return true;
    case SamplingPeriod::Weekly: return day.dayOfWeek() == last.dayOfWeek();
    case SamplingPeriod::Monthly: return day.year() != last.year() || day.month() != last.month();
    case SamplingPeriod::Yearly: return day.year() != last.year();
    }
    return true;
}

}  // namespace

std::vector<DatedClose> takePeriods(const std::vector<DatedClose>& days, SamplingPeriod kind)
{
    std::vector<DatedClose> taken;
    QDate last;
    for (const DatedClose& day : days) {
        const QDate date = datetext::parse(day.Date);
        if (!taken.empty() && !startsPeriod(last, date, kind)) continue;
        taken.push_back(day);
        last = date;
    }
    return taken;
}

std::vector<PeriodClose> pairByDate(const std::vector<DatedClose>& marketPeriods,
                                    const std::vector<DatedClose>& stockDays)
{
    // Both lists are in date order, and "yyyy/mm/dd" texts sort as their dates.
    std::vector<PeriodClose> periods;
    periods.reserve(marketPeriods.size());
    std::size_t next = 0;  // the first security day not yet passed
    for (const DatedClose& m : marketPeriods) {
        PeriodClose p{m.Date, m.Close, std::nullopt};
        // The security's last close up to the index day, after the index day taken before.
        while (next < stockDays.size() && stockDays[next].Date <= m.Date) p.Stock = stockDays[next++].Close;
        periods.push_back(std::move(p));
    }
    return periods;
}

}  // namespace calc
