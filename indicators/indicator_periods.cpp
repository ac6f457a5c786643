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

IndicatorSettingTexts ReadIndicatorSettingTexts(Database& db)
{
    IndicatorSettingTexts texts;
    Query query(db);
    query.setSql(QStringLiteral("select * from indtr"));
    query.open();
    if (query.eof()) return texts;
    texts.found = true;
    for (const IndicatorPeriodField& f : kIndicatorPeriodFields)
        texts.periods << query.text(QString::fromLatin1(f.column));
    texts.showType = query.text(QStringLiteral("ShowType"));
    return texts;
}

void WriteIndicatorSettings(Database& db, const QStringList& periods, const QString& showType)
{
    QVariantList values;
    QStringList assignments;
    for (std::size_t i = 0; i < std::size(kIndicatorPeriodFields); ++i) {
        const QString column = QString::fromLatin1(kIndicatorPeriodFields[i].column);
        assignments << column + QStringLiteral("=?");
        values << periods.value(static_cast<qsizetype>(i));
        // ShowType stands between SAR and V1 in the table.
        if (column == QLatin1String("SAR")) {
            assignments << QStringLiteral("ShowType=?");
            values << showType;
        }
    }
    Query query(db);
    query.setSql(QStringLiteral("Update indtr set %1 where ID='1'").arg(assignments.join(QStringLiteral(", "))),
                 values);
    query.execSql();
}

IndicatorPeriodsReading readIndicatorPeriods(Database& db)
{
    IndicatorPeriodsReading reading;
    const IndicatorSettingTexts texts = ReadIndicatorSettingTexts(db);
    if (!texts.found) return reading;
    reading.found = true;
    reading.periods.ShowType = texts.showType;
    reading.problem = periodProblem(texts.periods);
    if (!reading.problem.isEmpty()) return reading;
    for (int i = 0; i < std::ssize(kIndicatorPeriodFields); ++i)
        reading.periods.*kIndicatorPeriodFields[i].member = periodOf(texts.periods[i]);
    return reading;
}
