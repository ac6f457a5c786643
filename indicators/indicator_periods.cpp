#include "indicator_periods.h"

#include "fm_fn_db.h"

const IndicatorPeriodField kIndicatorPeriodFields[20] = {
    {"KD", &IndicatorPeriods::KD},       {"Bias", &IndicatorPeriods::Bias}, {"WR", &IndicatorPeriods::WR},
    {"RSI1", &IndicatorPeriods::RSI1},   {"RSI2", &IndicatorPeriods::RSI2}, {"EMA1", &IndicatorPeriods::EMA1},
    {"EMA2", &IndicatorPeriods::EMA2},   {"MACD", &IndicatorPeriods::MACD}, {"MTM", &IndicatorPeriods::MTM},
    {"AVMTM", &IndicatorPeriods::AVMTM}, {"MAV1", &IndicatorPeriods::MAV1}, {"MAV2", &IndicatorPeriods::MAV2},
    {"MAV3", &IndicatorPeriods::MAV3},   {"MAV4", &IndicatorPeriods::MAV4}, {"MAV5", &IndicatorPeriods::MAV5},
    {"MAV6", &IndicatorPeriods::MAV6},   {"SAR", &IndicatorPeriods::SAR},   {"V1", &IndicatorPeriods::V1},
    {"V2", &IndicatorPeriods::V2},       {"V3", &IndicatorPeriods::V3},
};

namespace {

int periodOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return 0;
    bool ok = false;
    const int value = t.toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

bool isValidPeriodText(const QString& text)
{
    return periodOf(text) >= 1;
}

QString periodProblem(const QStringList& texts)
{
    for (int i = 0; i < std::ssize(kIndicatorPeriodFields); ++i) {
        const QString value = texts.value(i);
        if (!isValidPeriodText(value))
            return QStringLiteral("%1 的日數「%2」不是1以上的整數")
                .arg(QString::fromLatin1(kIndicatorPeriodFields[i].column), value.trimmed());
    }
    const int shortEma = periodOf(texts.value(5));
    const int longEma = periodOf(texts.value(6));
    if (shortEma >= longEma)
        return QStringLiteral("短日EMA(%1)必須小於長日EMA(%2)").arg(shortEma).arg(longEma);
    return {};
}

IndicatorPeriodsReading readIndicatorPeriods(Query& query)
{
    IndicatorPeriodsReading reading;
    query.setSql(QStringLiteral("select * from indtr"));
    query.open();
    if (query.eof()) {
        query.close();
        return reading;
    }
    reading.found = true;
    QStringList texts;
    for (const IndicatorPeriodField& f : kIndicatorPeriodFields) texts << query.text(QString::fromLatin1(f.column));
    reading.periods.ShowType = query.text(QStringLiteral("ShowType"));
    query.close();
    reading.problem = periodProblem(texts);
    if (!reading.problem.isEmpty()) return reading;
    for (int i = 0; i < std::ssize(kIndicatorPeriodFields); ++i)
        reading.periods.*kIndicatorPeriodFields[i].member = periodOf(texts[i]);
    return reading;
}
