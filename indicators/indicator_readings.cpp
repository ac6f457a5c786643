/*
 * Turns the quote table's indicator columns into sentences in Memo1. For the two-line indicators,
 * classify first builds one tKD record per table row, holding the rounded values and the crossing,
 * zone and relation codes. A Show…Signal call then turns the record at ReadingIndex into sentences
 * from that indicator's Sentences table, so callers classify and set ReadingIndex before showing.
 * Williams %R and BIAS are read straight from their column for one row. Every Show call clears
 * Memo1 first, so it holds only the last reading.
 */
#include "indicators/indicator_readings.h"

#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "platform/number_text.h"

namespace {

// In order: the value line with two placeholders, the two line names for missing-value messages,
// the two crossing sentences, the high, low and middle zone sentences, then the above, below and
// equal sentences.
const IndicatorReadings::Sentences kKD = {
    "K=%1, D=%2",
    "K",
    "D",
    "K值由下向上穿越D,如果在低檔區,為一買進訊號",
    "K值由上向下穿越D,如果在高檔區,為一賣出訊號",
    "D值大於80,為一買超訊號",
    "D值小於20,為一賣超訊號",
    "D值在40到60間,為一盤整訊號",
    "K大於D,行情看漲",
    "K小於D,行情看跌",
    "K等於D,行情不明",
};

const IndicatorReadings::Sentences kRSI = {
    "短日RSI=%1, 長日RSI=%2",
    "短日RSI",
    "長日RSI",
    "短日RSI由下向上穿越長日RSI,如果在低檔區,為一買進訊號",
    "短日RSI由上向下穿越長日RSI,如果在高檔區,為一賣出訊號",
    "短日RSI值大於80,為一買超訊號",
    "短日RSI值小於20,為一賣超訊號",
    "短日RSI值在40到60間,為一盤整訊號",
    "短日RSI大於長日RSI,行情看漲",
    "短日RSI小於長日RSI,行情看跌",
    "短日RSI等於長日RSI,行情不明",
};

// MTM and MACD have no zone sentences.
const IndicatorReadings::Sentences kMTM = {
    "MTM=%1, MTM均值=%2",
    "MTM",
    "MTM均值",
    "MTM值由下向上穿越MTM均值,如果在低檔區,為一買進訊號",
    "MTM值由上向下穿越MTM均值,如果在高檔區,為一賣出訊號",
    "",
    "",
    "",
    "MTM值大於MTM均值,行情看漲",
    "MTM小於MTM均值,行情看跌",
    "MTM等於MTM均值,行情不明",
};

const IndicatorReadings::Sentences kMACD = {
    "DIF=%1, MACD=%2",
    "DIF",
    "MACD",
    "DIF值由下向上穿越MACD,如果在低檔區,為一買進訊號",
    "DIF值由上向下穿越MACD,如果在高檔區,為一賣出訊號",
    "",
    "",
    "",
    "DIF值大於MACD,買盤較強",
    "DIF小於MACD,賣盤較強",
    "DIF等於MACD,行情不明",
};

QString relationOf(double v1, double v2)
{
    // Relation codes are "1" for the first line above, "2" for below and "3" for equal. classify
    // and showPair compare against these texts.
    if (v1 > v2) return QStringLiteral("1");
    if (v1 < v2) return QStringLiteral("2");
    return QStringLiteral("3");
}

// Whether a row before `row` has a value in the column.
bool valuedBefore(const QuoteTable& table, int col, int row)
{
    for (int r = 1; r < row; ++r)
        if (table.value(col, r)) return true;
    return false;
}

QString zoneOf(double v, double HP, double LP, double MP1, double MP2)
{
    // Tested in this order, so a value at or above HP is high even if it meets a later test too.
    // With HP 80, LP 20, MP1 40 and MP2 60: 85 gives "1", 15 gives "2", 50 gives "3" and 30 gives
    // "4".
    if (v >= HP) return QStringLiteral("1");
    if (v <= LP) return QStringLiteral("2");
    if (v >= MP1 && v <= MP2) return QStringLiteral("3");
    return QStringLiteral("4");
}

struct BiasLimits {
    int period;
    double upper;
    double lower;
    const char* overbought;
    const char* oversold;
};

// Each row holds one period's upper and lower BIAS limits and its two verdicts. ShowBiasSignal
// uses only the row whose period equals the one it is given.
const BiasLimits kBiasLimits[] = {
    {6, 3.5, -3.5, "6 日乖離率在3.5 以上,為一買超訊息,若有持股應賣出",
     "6 日乖離率在 3.5 以下,為一賣超訊息,可以買入股票"},
    {12, 5, -4.5, "12 日乖離在 5 以上,為一買超訊息,若有持股應賣出", "12 日乖離在 4.5 以下,為一賣超訊息,可以買入股票"},
    {24, 8, -7, "24 日乖離在 8 以上,為一買超訊息,若有持股應賣出", "24 日乖離在 7 以下,為一賣超訊息,可以買入股票"},
    {72, 11, -11, "72 日乖離在 11 以上,為一買超訊息,若有持股應賣出", "72 日乖離在 11 以下,為一賣超訊息,可以買入股票"},
};

}  // namespace

IndicatorReadings::IndicatorReadings(QuoteTable& table) : table_(table) {}

void IndicatorReadings::ClassifyKD(int col1, int col2, double HP, double LP, double MP1, double MP2)
{
    classify(col1, col2, HP, LP, MP1, MP2, false);
}

void IndicatorReadings::ClassifyPair(int col1, int col2, double HP, double LP, double MP1, double MP2)
{
    classify(col1, col2, HP, LP, MP1, MP2, true);
}

void IndicatorReadings::classify(int col1, int col2, double HP, double LP, double MP1, double MP2, bool zoneOnFirst)
{
    // Rebuilds from scratch, so record i always belongs to table row i + 1, whichever rows lack
    // values.
    ReadingRecords.clear();
    const int last = table_.lastRow();
    ReadingRecords.reserve(static_cast<std::size_t>(last));
    // The side the lines lie on; none until the first row with both values sets it.
    QString side;
    for (int row = 1; row <= last; ++row) {
        // A value is compared as its two-decimal text reads back.
        const auto read = [&](int col) -> std::optional<double> {
            const std::optional<double> v = table_.value(col, row);
            // Rounding first makes 50.004 and 50.001 both 50, so the lines count as equal, just as
            // their two-decimal texts read.
            return v ? std::optional(numtext::roundTo(*v, 2)) : std::nullopt;
        };
        const std::optional<double> value1 = read(col1);
        const std::optional<double> value2 = read(col2);
        tKD record;
        record.Row = QString::number(row);
        record.Date = table_.cell(quotecol::Date, row);
        if (value1) record.Value1 = numtext::shortest(*value1);
        if (value2) record.Value2 = numtext::shortest(*value2);
        // A row missing either value keeps empty Cross, Zone and Relation and leaves side
        // unchanged.
        if (value1 && value2) {
            const double v1 = *value1;
            const double v2 = *value2;
            const QString relation = relationOf(v1, v2);
            record.Cross = QStringLiteral("4");
            // The first row with both values only sets the side and reports no crossing ("4").
            // After that, an equal relation never moves the side: relations 1, 3, 1 give no
            // crossing, while 1, 3, 2 give "2" on the third row.
            if (side.isEmpty()) {
                side = relation;
            } else if (relation != QLatin1String("3") && relation != side) {
                // Only a move to the other side crosses; touching and returning does not.
                side = relation;
                record.Cross = relation;
            }
            // ClassifyKD passes false, so KD is judged on its second line; ClassifyPair judges on
            // the first.
            record.Zone = zoneOf(zoneOnFirst ? v1 : v2, HP, LP, MP1, MP2);
            record.Relation = relation;
        }
        ReadingRecords.push_back(std::move(record));
    }
}

void IndicatorReadings::showPair(const Sentences& s, const QString& cross, const QString& zone, const QString& relation,
                                 const QString& date)
{
    // An index outside the records reads as an empty record and goes down the missing-value path.
    const bool known = ReadingIndex >= 0 && ReadingIndex < static_cast<int>(ReadingRecords.size());
    const tKD record = known ? ReadingRecords[static_cast<std::size_t>(ReadingIndex)] : tKD{};
    if (record.Value1.isEmpty() || record.Value2.isEmpty()) {
        // The lines the day lacks, and whether any earlier day had them.
        QStringList names;
        // before stays true only if no earlier record has any of the missing lines. That picks the
        // message blaming too little earlier data over the one blaming unmoving prices.
        bool before = true;
        const auto missing = [&](QString tKD::*value, const char* name) {
            if (!(record.*value).isEmpty()) return;
            names << QString::fromUtf8(name);
            for (int i = 0; known && i < ReadingIndex; ++i)
                if (!(ReadingRecords[static_cast<std::size_t>(i)].*value).isEmpty()) before = false;
        };
        missing(&tKD::Value1, s.name1);
        missing(&tKD::Value2, s.name2);
        showMissing(date, names.join(QStringLiteral("與")), before);
        return;
    }
    Memo1.clear();
    Memo1 << date;
    // The values shown come from the record, while cross, zone and relation come from the caller.
    Memo1 << QString::fromUtf8(s.valueLine).arg(record.Value1, record.Value2);
    if (cross == QLatin1String("1")) Memo1 << QString::fromUtf8(s.crossUp);
    if (cross == QLatin1String("2")) Memo1 << QString::fromUtf8(s.crossDown);
    // Zone "4", an unknown code or an empty sentence (MTM, MACD) adds no line; likewise crossing
    // "4" adds nothing.
    const char* zoneSentence = zone == QLatin1String("1")   ? s.zoneHigh
                               : zone == QLatin1String("2") ? s.zoneLow
                               : zone == QLatin1String("3") ? s.zoneMiddle
                                                            : "";
    if (*zoneSentence) Memo1 << QString::fromUtf8(zoneSentence);
    if (relation == QLatin1String("1")) Memo1 << QString::fromUtf8(s.above);
    if (relation == QLatin1String("2")) Memo1 << QString::fromUtf8(s.below);
    if (relation == QLatin1String("3")) Memo1 << QString::fromUtf8(s.equal);
}

void IndicatorReadings::ShowKDSignal(const QString& cross, const QString& zone, const QString& relation,
                                     const QString& date)
{
    showPair(kKD, cross, zone, relation, date);
}

void IndicatorReadings::ShowRSISignal(const QString& cross, const QString& zone, const QString& relation,
                                      const QString& date)
{
    showPair(kRSI, cross, zone, relation, date);
}

void IndicatorReadings::ShowMTMSignal(const QString& cross, const QString& zone, const QString& relation,
                                      const QString& date)
{
    showPair(kMTM, cross, zone, relation, date);
}

void IndicatorReadings::ShowMACDSignal(const QString& cross, const QString& zone, const QString& relation,
                                       const QString& date)
{
    showPair(kMACD, cross, zone, relation, date);
}

void IndicatorReadings::showMissing(const QString& date, const QString& names, bool before)
{
    Memo1.clear();
    // before is true when no earlier row had the value, so the message blames too little earlier
    // data. Otherwise the value could be computed before, and the message blames prices that did
    // not move within the period.
    if (before)
        Memo1 << QStringLiteral("%1 還沒有%2的值:之前的資料不足以計算").arg(date.trimmed(), names);
    else
        Memo1 << QStringLiteral("%1 沒有%2的值:期間內價格沒有變動,無法計算").arg(date.trimmed(), names);
}

void IndicatorReadings::ShowWilliamsSignal(int row, int period)
{
    const std::optional<double> value = table_.value(quotecol::Williams, row);
    if (!value) {
        showMissing(table_.cell(quotecol::Date, row), QStringLiteral("威廉指標"),
                    !valuedBefore(table_, quotecol::Williams, row));
        return;
    }
    const double v = *value;
    // Tested top down: 95 is severe overbought, 85 overbought, 5 severe oversold, 15 oversold and
    // 60 buyers stronger. 50 or 30 give sellers stronger.
    const char* verdict = v >= 90   ? "WR在90 以上,嚴重買超,若有持股應賣出"
                          : v >= 80 ? "WR在80 以上代表買超,宜賣出"
                          : v <= 10 ? "WR在10 以下,嚴重賣超,可以大膽買入股票"
                          : v <= 20 ? "WR在20 以下代表賣超,宜買進"
                          : v > 50  ? "WR>50 時,一般代表買盤較強"
                                    : "WR<50時,一般代表賣盤較強";
    Memo1.clear();
    Memo1 << table_.cell(quotecol::Date, row);
    Memo1 << QString::number(period) + QStringLiteral(" 日威廉WR=") + numtext::shortest(v);
    Memo1 << QString::fromUtf8(verdict);
}

void IndicatorReadings::ShowBiasSignal(int row, int period)
{
    const std::optional<double> value = table_.value(quotecol::Bias, row);
    if (!value) {
        showMissing(table_.cell(quotecol::Date, row), QStringLiteral("乖離率"),
                    !valuedBefore(table_, quotecol::Bias, row));
        return;
    }
    const double v = *value;
    // Stays as the out-of-range verdict when the period has no row in kBiasLimits.
    QString verdict = QStringLiteral("此乖離率不在系統分析範圍,所以無法做解析");
    for (const BiasLimits& limits : kBiasLimits) {
        if (limits.period != period) continue;
        // The upper limit itself counts as overbought and the lower one as oversold. For period
        // 12, 5 and -4.5 give those verdicts, and 0 gives the neutral one.
        if (v >= limits.upper)
            verdict = QString::fromUtf8(limits.overbought);
        else if (v > limits.lower)
            verdict = QStringLiteral("乖離指標沒有在買超關卡之上或賣超關卡之下,無買賣訊息");
        else
            verdict = QString::fromUtf8(limits.oversold);
    }
    Memo1.clear();
    Memo1 << table_.cell(quotecol::Date, row);
    Memo1 << QString::number(period) + QStringLiteral(" 日乖離率=") + numtext::shortest(v);
    Memo1 << verdict;
}
