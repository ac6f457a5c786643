#pragma once

#include "indicators/indicator_compute.h"
#include "indicators/quote_table.h"

#include <QDate>
#include <QString>
#include <span>

class Database;

// One security's worksheet as a scan needs it: its bars of kind "D", "W" or "M"
// from `first` to `last` filled into the table as `owner`'s rows, then the kinds
// asked for computed. Nothing is drawn and no shared state is touched, so a loop
// can run it over any number of securities. Empty when done; otherwise why the
// security could not be loaded (the table is then left empty), for the caller
// to record before it goes on with the next one.
QString LoadWorksheet(Database& db, QuoteTable& table, QuoteTable::Owner owner, const QString& code,
                      const QString& kind, const QDate& first, const QDate& last, std::span<const Indicator> kinds,
                      const IndicatorPeriods& periods);
