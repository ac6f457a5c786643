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

// The `indtr` columns of the periods, in the table's order, with their members.
struct IndicatorPeriodField {
    const char* column;
    int IndicatorPeriods::*member;
};
extern const IndicatorPeriodField kIndicatorPeriodFields[20];

// A period text is usable when it is a whole number of at least 1 (blanks around allowed).
bool isValidPeriodText(const QString& text);

// The fault of a set of period texts, given in the order of kIndicatorPeriodFields:
// a period that is not a whole number of at least 1, or a short EMA period not below
// the long one (the MACD seeds need it). Empty when the set is usable.
QString periodProblem(const QStringList& texts);

// The row of `indtr` read into periods.
struct IndicatorPeriodsReading {
    IndicatorPeriods periods;  // the defaults when the row is missing or not usable
    bool found = false;        // whether `indtr` has a row at all
    QString problem;           // why the stored row was replaced by the defaults; empty when it was not
};

// Reads `indtr`. A row holding a period that is not a whole
// number of at least 1, or a short EMA period not below the long one, is replaced
// as a whole by the defaults (the scheme number is kept as stored).
IndicatorPeriodsReading readIndicatorPeriods(Database& db);

// The stored row of `indtr` as texts: the periods in the order of
// kIndicatorPeriodFields and the scheme number; `found` is false without a row.
struct IndicatorSettingTexts {
    bool found = false;
    QStringList periods;
    QString showType;
};
IndicatorSettingTexts ReadIndicatorSettingTexts(Database& db);
// Writes the row back: the period texts in the order of kIndicatorPeriodFields.
void WriteIndicatorSettings(Database& db, const QStringList& periods, const QString& showType);
