/*
 * Reads, checks and writes the indicator periods kept in one row of indtr. kIndicatorPeriodFields
 * ties each column to its IndicatorPeriods member and caption. readIndicatorSettingTexts pulls the
 * row as texts, periodProblem checks them, and readIndicatorPeriods turns them into numbers or
 * falls back to the defaults. writeIndicatorSettings stores texts back into the row picked by the
 * same row order.
 */
#include "indicators/indicator_periods.h"

#include "platform/message_quote.h"
#include "store/fm_fn_db.h"

// The order matters: periodProblem reads EMA1 and EMA2 at indexes 5 and 6, and
// readIndicatorPeriods pairs text i with entry i.
const IndicatorPeriodField kIndicatorPeriodFields[20] = {
    {"KD", &IndicatorPeriods::KD, "KD指標"},           {"Bias", &IndicatorPeriods::Bias, "乖離率"},
    {"WR", &IndicatorPeriods::WR, "威廉指標"},         {"RSI1", &IndicatorPeriods::RSI1, "短日RSI"},
    {"RSI2", &IndicatorPeriods::RSI2, "長日RSI"},      {"EMA1", &IndicatorPeriods::EMA1, "短日EMA"},
    {"EMA2", &IndicatorPeriods::EMA2, "長日EMA"},      {"MACD", &IndicatorPeriods::MACD, "MACD均日"},
    {"MTM", &IndicatorPeriods::MTM, "動量日"},         {"AVMTM", &IndicatorPeriods::AVMTM, "動量均日"},
    {"MAV1", &IndicatorPeriods::MAV1, "移動平均線1"},  {"MAV2", &IndicatorPeriods::MAV2, "移動平均線2"},
    {"MAV3", &IndicatorPeriods::MAV3, "移動平均線3"},  {"MAV4", &IndicatorPeriods::MAV4, "移動平均線4"},
    {"MAV5", &IndicatorPeriods::MAV5, "移動平均線5"},  {"MAV6", &IndicatorPeriods::MAV6, "移動平均線6"},
    {"SAR", &IndicatorPeriods::SAR, "拋物線指標 SAR"}, {"V1", &IndicatorPeriods::V1, "移動平均量1"},
    {"V2", &IndicatorPeriods::V2, "移動平均量2"},      {"V3", &IndicatorPeriods::V3, "移動平均量3"},
};

namespace {

// The settings row: ID '1' first, then the others in the order they were stored.
const char* const kSettingsRowOrder = " order by ID='1' desc, rowid limit 1";

// The period a text gives, or 0 when it is no whole number from 1 to the longest period.
int periodOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    // Only ASCII digits pass, so a sign, a decimal point or an inner blank gives 0. For example, "
    // 12 " gives 12, while "+5", "1.0" and "0" give 0.
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return 0;
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    return ok && value >= 1 && value <= kMaxIndicatorPeriod ? static_cast<int>(value) : 0;
}

}  // namespace

QString periodProblem(const QStringList& texts)
{
    // Reports only the first bad field. A text missing from the list reads as empty and counts as
    // bad.
    for (int i = 0; i < std::ssize(kIndicatorPeriodFields); ++i) {
        const QString value = texts.value(i);
        if (periodOf(value) == 0)
            return QStringLiteral("%1(%2)的日數%3不是1到%4的整數")
                .arg(QString::fromUtf8(kIndicatorPeriodFields[i].caption),
                     QString::fromLatin1(kIndicatorPeriodFields[i].column), messagetext::quote(value.trimmed()))
                .arg(kMaxIndicatorPeriod);
    }
    const int shortEma = periodOf(texts.value(5));
    const int longEma = periodOf(texts.value(6));
    // Reached only when every period is valid. EMA1 12 with EMA2 26 passes; 26 with 12, or 12 with
    // 12, fails.
    if (shortEma >= longEma) return QStringLiteral("短日EMA(%1)必須小於長日EMA(%2)").arg(shortEma).arg(longEma);
    return {};
}

IndicatorSettingTexts readIndicatorSettingTexts(Database& db)
{
    IndicatorSettingTexts texts;
    Query query(db);
    // ID='1' sorts as 1 for that row and 0 for the others, so descending order puts it first;
    // otherwise the lowest rowid wins.
    query.setSql(QStringLiteral("select * from indtr") + QLatin1String(kSettingsRowOrder));
    query.open();
    if (query.eof()) return texts;
    texts.found = true;
    for (const IndicatorPeriodField& f : kIndicatorPeriodFields)
        texts.periods << query.text(QString::fromLatin1(f.column));
    texts.showType = query.text(QStringLiteral("ShowType"));
    return texts;
}

void writeIndicatorSettings(Database& db, const QStringList& periods, const QString& showType)
{
    QVariantList values;
    QStringList columns;
    for (std::size_t i = 0; i < std::size(kIndicatorPeriodFields); ++i) {
        const QString column = QString::fromLatin1(kIndicatorPeriodFields[i].column);
        columns << column;
        values << periods.value(static_cast<qsizetype>(i));
        // ShowType stands between SAR and V1 in the table.
        if (column == QLatin1String("SAR")) {
            columns << QStringLiteral("ShowType");
            values << showType;
        }
    }
    Query row(db);
    row.setSql(QStringLiteral("select rowid as settingsRow from indtr") + QLatin1String(kSettingsRowOrder));
    row.open();
    const bool found = !row.eof();
    const qint64 rowid = found ? row.integer(QStringLiteral("settingsRow")) : 0;
    row.close();

    Query write(db);
    if (found) {
        values << rowid;
        // Joining with "=?, " and the "=?" after the list give "KD=?, Bias=?, ..., V3=?". The
        // rowid goes last in values to meet the where clause.
        write.setSql(QStringLiteral("Update indtr set %1=? where rowid=?").arg(columns.join(QStringLiteral("=?, "))),
                     values);
    } else {
        // The new row's ID comes first, so there are 22 values and placeholders: "?" for ID plus
        // one ", ?" per column.
        values.prepend(QStringLiteral("1"));
        write.setSql(QStringLiteral("insert into indtr (ID, %1) values (?%2)")
                         .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size())),
                     values);
    }
    write.execSql();
}

IndicatorPeriodsReading readIndicatorPeriods(Database& db)
{
    IndicatorPeriodsReading reading;
    const IndicatorSettingTexts texts = readIndicatorSettingTexts(db);
    if (!texts.found) return reading;
    reading.found = true;
    reading.periods.ShowType = texts.showType;
    reading.problem = periodProblem(texts.periods);
    // On a problem the periods stay at their member defaults. Past this point every text is known
    // to pass periodOf.
    if (!reading.problem.isEmpty()) return reading;
    for (int i = 0; i < std::ssize(kIndicatorPeriodFields); ++i)
        reading.periods.*kIndicatorPeriodFields[i].member = periodOf(texts.periods[i]);
    return reading;
}
