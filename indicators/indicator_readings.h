#pragma once

#include "state/signal_records.h"

#include <QString>
#include <QStringList>
#include <vector>

class QuoteTable;

// One day of an indicator in plain words: the crossing classification of two
// quote-table columns, and the sentences of the six readings (KD, RSI, MTM, MACD,
// Williams %R, BIAS) written into the memo.
class IndicatorReadings {
public:
    using tKD = ::tKD;

    explicit IndicatorReadings(const QuoteTable& table);

    // Rebuild ReadingRecords from every row of the table; record r is row r + 1.
    // ClassifyKD judges the zone on the second value, ClassifyPair on the first.
    void ClassifyKD(int col1, int col2, double HP, double LP, double MP1, double MP2);
    void ClassifyPair(int col1, int col2, double HP, double LP, double MP1, double MP2);

    // The readings of two lines: values from record ReadingIndex, codes and date as given.
    void ShowKDSignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);
    void ShowRSISignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);
    void ShowMTMSignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);
    void ShowMACDSignal(const QString& cross, const QString& zone, const QString& relation, const QString& date);

    // The readings of one value, from quote-table row `row` (the clicked bar's row)
    // with the window's period. Empty when the memo was written; for a row without
    // a value, what is missing, with the memo left as it was.
    [[nodiscard]] QString ShowWilliamsSignal(int row, int period);
    [[nodiscard]] QString ShowBiasSignal(int row, int period);

    // The memo's text, its lines joined by line breaks.
    QString memoText() const { return Memo1.join(QLatin1Char('\n')); }

    std::vector<tKD> ReadingRecords;
    int ReadingIndex = 0;
    QStringList Memo1;

    // The sentences of one two-line reading; an empty zone sentence is never written.
    struct Sentences {
        const char* valueLine;  // with %1 and %2 for the two values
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
    // Why a one-value reading of the row was not written.
    static QString missingValue(int row, const char* what);

    const QuoteTable& table_;
};
