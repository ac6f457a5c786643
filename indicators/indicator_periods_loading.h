#pragma once

#include "indicators/indicator_periods.h"

class QWidget;

// Reads `indtr` through the data module's general query, as every window that needs
// the periods does. When the stored row is not usable the user is told that the
// defaults are used instead.
IndicatorPeriodsReading loadIndicatorPeriods(QWidget* parent = nullptr);
