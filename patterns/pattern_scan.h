#pragma once

#include "chart/bar_data.h"
#include "patterns/pattern_recognizers.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Database;

// The batch pattern scan: the daily rows of every stock of a list, between two
// dates, searched for two-bar or three-bar patterns given by name.

// Which recogniser a scan runs: "二根" or "三根".
enum class ScanBars { Two, Three };

// A stock's scan rows: its days from `first` to `last` whose open, close, high, low
// and volume do not round to 0.00, in date order, rounded. Throws DbError when the
// code names no table.
StkDataList LoadScanRows(Database& db, const QString& code, const QDate& first, const QDate& last);

// The recognisers on scan rows, row `scanRow` (0 the first) being the pattern's
// last day. The result text is the pattern's name alone, "無" when none fits, and
// "" when the rows the pattern needs before `scanRow` are missing; the other modes
// give "" and report nothing.
QString FindKType2Row(const StkDataList& rows, int scanRow, RecognizerMode mode);
QString FindKType3Row(const StkDataList& rows, int scanRow, RecognizerMode mode);

// The lines a new scan window's name list starts with: ten three-bar names.
QStringList defaultScanLines();

// The names a list of lines asks for: every line trimmed, in order. A blank line
// and "無" are left out: they are what the recognisers give where no pattern can be
// or none fits, so they would report row after row without a pattern.
QStringList scanTargetNames(const QStringList& lines);

struct PatternScanRequest {
    QStringList Names;  // as scanTargetNames gives them; a name twice reports twice
    ScanBars Bars = ScanBars::Two;
    QStringList Codes;  // whole codes, in list order
    QDate First;
    QDate Last;
};

struct PatternHit {
    QString Code;
    QString Date;  // "yyyy/mm/dd" of the pattern's last day
    QString Name;
};

// A stock that was not searched, and why.
struct PatternScanFailure {
    QString Code;
    QString Reason;
};

// A stock some of whose stored rows were skipped as no day (stock_days.h).
struct PatternScanSkip {
    QString Code;
    int Rows = 0;
};

struct [[nodiscard]] PatternScanResult {
    // Ordered by name, then stock, then day: the order of searching name by name.
    std::vector<PatternHit> Hits;
    std::vector<PatternScanFailure> Failures;
    std::vector<PatternScanSkip> Skipped;  // in list order
    StkDataList LastRows;                  // the rows of the last stock read
};

// Searches every stock of the request, each read once and every one of its rows
// tested, the last included. A code that is not a listed security is not read and
// comes back as a failure, and so does a stock whose table cannot be read; the
// others are searched all the same. `stockStarted` is told of each code before it
// is read. With no names nothing is read.
PatternScanResult scanPatterns(Database& db, const PatternScanRequest& request,
                               const std::function<void(const QString& code)>& stockStarted = {});
