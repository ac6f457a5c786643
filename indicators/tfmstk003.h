#pragma once

#include "indicators/indicator_readings.h"
#include "platform/form.h"

// "指標分析": makes the indicator readings that the analysis windows copy from its
// memo into their panel. Created hidden at start-up and never shown.
class Tfmstk003 : public Form, public IndicatorReadings {
    Q_OBJECT
public:
    explicit Tfmstk003(QWidget* parent = nullptr);
};

extern Tfmstk003* fmstk003;
