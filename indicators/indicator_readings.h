#pragma once

#include "state/signal_records.h"

#include <QString>
#include <QStringList>
#include <vector>

class QuoteTable;

// One day of an indicator in plain words: the crossing classification of two
// quote-table columns, and the sentences of the six readings (KD, RSI, MTM, MACD,
// Williams %R, BIAS) written into the memo.
//
// A day without the indicator's value is told in words naming its date, never read
// as a number: a day before the indicator's first value has too few days before it
// ("2002/01/03 還沒有K與D的值..."); a later one lies in a span whose prices did not
// move, which leaves Williams %R and RSI without a value.
class IndicatorReadings {
public:
    using tKD = ::tKD;

    // The table the readings read, and which a reading computes its columns in.
    explicit IndicatorReadings(QuoteTable& table);
    QuoteTable& table() { return table_; }

    // Rebuild ReadingRecords from every row of the table; record r is row r + 1.
    // ClassifyKD judges the zone on the second value, ClassifyPair on the first.
    // A row without both values has no codes, and the values it has; the lines'
    // side is first set, without a crossing, by the first row with both values.
    void ClassifyKD(int col1, int col2, double HP, double LP, double MP1, double MP2);
    void ClassifyPair(int col1, int col2, double HP, double LP, double MP1, double MP2);

    // The readings of two lines: values from record ReadingIndex, codes and date as
    // given; a record without both values says which the day has not.
    void ShowKDSignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);
    void ShowRSISignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);
    void ShowMTMSignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);
    void ShowMACDSignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);

    // The readings of one value, from quote-table row `row` (the clicked bar's row)
    // with the window's period; a row without the value says so.
    void ShowWilliamsSignal(int row, int period);
    void ShowBiasSignal(int row, int period);

    // The memo's text, its lines joined by line breaks.
    QString memoText() const { return Memo1.join(QLatin1Char('\n')); }

    std::vector<tKD> ReadingRecords;
    int ReadingIndex = 0;
    QStringList Memo1;

    // The sentences of one two-line reading; an empty zone sentence is never written.
    struct Sentences {
        const char* valueLine;  // with %1 and %2 for the two values
        const char* name1;      // the two lines, as a day without them names them
        const char* name2;
        const char* crossUp;
        const char* crossDown;
        const char* zoneHigh;
        const char* zoneLow;
        const char* zoneMiddle;
        const char* above;
        const char* below;
        const char* equal;
    };

private:
    void classify(int col1, int col2, double HP, double LP, double MP1, double MP2, bool zoneOnFirst);
    void showPair(const Sentences& s, const QString& cross, const QString& zone, const QString& relation,
                  const QString& date);
    // The memo of a day without the values named: `before` when no earlier row had
    // them either.
    void showMissing(const QString& date, const QString& names, bool before);

    QuoteTable& table_;
};
