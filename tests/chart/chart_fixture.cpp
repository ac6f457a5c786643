/*
 * Gives chart tests one stock table in a working folder, with scheme "2" colours on the fixture's
 * own shared state. The constructor creates the table before any `addDay` insert can run.
 * `addTradingDays` builds weekday rows through `addDay`, and `view` sizes the four pictures of a
 * chart view on the same stock code.
 */
#include "tests/chart/chart_fixture.h"

#include "chart/color_scheme.h"
#include "platform/date_text.h"
#include "store/stock_table.h"

ChartDb::ChartDb() : db(dir.file(QString::fromLatin1(kDatabaseFile)))
{
    stocktable::ensure(db.ADOConnection1, QString::fromLatin1(kCode));
    shared.ChartColors = *chartColorsForScheme(QStringLiteral("2"), 0xF0F0F0, 0xFFFFE1);
}

void ChartDb::addDay(const QDate& date, double open, double close, double high, double low, double volume, int week,
                     int month)
{
    Query q(db.ADOConnection1);
    q.setSql(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(kCode)),
             {datetext::toIso(date), open, close, high, low, volume, week < 0 ? date.weekNumber() : week,
              month < 0 ? date.month() : month});
    q.execSql();
}

void ChartDb::addTradingDays(const QDate& first, const QDate& last, double start, double step)
{
    double close = start;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5) continue;
        // With start 100 and step 2, the first weekday stores open 99, close 100, high 101 and low
        // 99, and the next weekday closes at 102. Weekend dates skip this line, so they never
        // advance `close`.
        addDay(d, close - step / 2, close, close + 1, close - 1, 1000);
        close += step;
    }
}

ChartView ChartDb::view(PeriodKind kind, int width, int height) const
{
    ChartView v;
    v.Code = QString::fromLatin1(kCode);
    v.Kind = kind;
    v.PaintBox1.resize(width, height);
    v.Image1.resize(width, 20);
    v.Image2.resize(width, 100);
    v.Image3.resize(width, 100);
    return v;
}
