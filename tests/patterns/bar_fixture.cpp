/*
 * Turns a list of fixture days into chart bars for code 2330, filling a negative high or low from
 * the body's ends.
 */
#include "tests/patterns/bar_fixture.h"

#include <QDate>
#include <algorithm>

StkDataList barsOf(std::initializer_list<FixtureDay> days)
{
    StkDataList bars;
    QDate date(2024, 1, 2);
    for (const FixtureDay& d : days) {
        StkData::tStkData b;
        b.Code = QStringLiteral("2330");
        b.Date = date.toString(QStringLiteral("yyyy/MM/dd"));
        b.Open = d.open;
        b.Close = d.close;
        b.High = d.high < 0 ? std::max(d.open, d.close) : d.high;
        b.Low = d.low < 0 ? std::min(d.open, d.close) : d.low;
        // X runs 5, 15, 25 and so on; Row counts from 1.
        b.X = 5 + 10.0 * bars.size();
        b.Row = static_cast<int>(bars.size()) + 1;
        bars.push_back(b);
        date = date.addDays(1);
    }
    return bars;
}
