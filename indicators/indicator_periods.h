#pragma once

#include <QString>
#include <QStringList>

class Database;

// The periods of every indicator and the colour scheme, as one row of `indtr`
// holds them. The member initialisers are the program's defaults.
struct IndicatorPeriods {
    int KD = 9;
    int Bias = 12;
    int WR = 12;
    int RSI1 = 6;
    int RSI2 = 12;
    int EMA1 = 12;
    int EMA2 = 26;
    int MACD = 9;
    int MTM = 12;
    int AVMTM = 10;
    int MAV1 = 5;
    int MAV2 = 10;
    int MAV3 = 12;
    int MAV4 = 66;
    int MAV5 = 132;
    int MAV6 = 200;
    int SAR = 6;
    int V1 = 5;
    int V2 = 10;
    int V3 = 20;
    QString ShowType = QStringLiteral("3");  // the scheme number as stored

    bool operator==(const IndicatorPeriods&) const = default;
};

// The `indtr` columns of the periods, in the table's order, with their members and
// the names the settings window gives them.
struct IndicatorPeriodField {
    const char* column;
    int IndicatorPeriods::*member;
    const char* caption;  // UTF-8
};
extern const IndicatorPeriodField kIndicatorPeriodFields[20];

// The longest period the program computes: every bound that a period reaches then
// stays far inside the int range, and a worksheet of ten years holds no more rows.
inline constexpr int kMaxIndicatorPeriod = 9999;

// The fault of a set of period texts, given in the order of kIndicatorPeriodFields:
// a period that is not a whole number from 1 to kMaxIndicatorPeriod (blanks around
// allowed), or a short EMA period not below the long one (the MACD seeds need it).
// Empty when the set is usable.
[[nodiscard]] QString periodProblem(const QStringList& texts);

// The row of `indtr` read into periods.
struct [[nodiscard]] IndicatorPeriodsReading {
    IndicatorPeriods periods;  // the defaults when the row is missing or not usable
    bool found = false;        // whether `indtr` has a row at all
    QString problem;           // why the stored row was replaced by the defaults; empty when it was not
};

// Reads `indtr`. A row that periodProblem refuses is replaced as a whole by the
// defaults (the scheme number is kept as stored).
IndicatorPeriodsReading readIndicatorPeriods(Database& db);

// The settings row of `indtr` is the one with ID '1', else the first row stored:
// it is read and written alike, so that what is saved is what is read back.
// The stored row as texts: the periods in the order of kIndicatorPeriodFields and
// the scheme number; `found` is false without a row.
struct IndicatorSettingTexts {
    bool found = false;
    QStringList periods;
    QString showType;
};
IndicatorSettingTexts readIndicatorSettingTexts(Database& db);
// Writes the settings row: the period texts in the order of kIndicatorPeriodFields.
// An empty table gets the row with ID '1'. Throws DbError when it cannot be written.
void writeIndicatorSettings(Database& db, const QStringList& periods, const QString& showType);
