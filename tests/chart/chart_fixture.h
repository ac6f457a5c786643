#pragma once

#include "chart/chart_view.h"
#include "indicators/quote_table.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/support/test_workdir.h"

#include <QDate>
#include <QString>

// A working folder with one stock table, the data module on it, a shared state of
// its own (scheme "2": white ground, red and black candles) and a quote table.
class ChartDb {
public:
    static constexpr const char* kCode = "2330";

    ChartDb();

    // One stored day; week and month numbers default to the date's own.
    void addDay(const QDate& date, double open, double close, double high, double low, double volume, int week = -1,
                int month = -1);
    // Trading days (Monday to Friday) from `first` to `last` with the close
    // rising by `step` a day from `start`; high and low one above and below.
    void addTradingDays(const QDate& first, const QDate& last, double start, double step);

    // A view on the fixture's stock sized like a window's chart.
    ChartView view(PeriodKind kind, int width = 600, int height = 300) const;

    TestWorkdir dir;
    TfmFnDb db;
    Tfmstk998 shared;
    QuoteTable table;
};
