/*
 * Reads the period settings through the data module's connection and warns the user on each call
 * whose stored row was refused.
 */
#include "indicators/indicator_periods_loading.h"

#include "platform/messages.h"
#include "store/fm_fn_db.h"

IndicatorPeriodsReading loadIndicatorPeriods(QWidget* parent)
{
    IndicatorPeriodsReading reading = readIndicatorPeriods(fmFnDb->ADOConnection1);
    if (!reading.problem.isEmpty())
        messages::warning(QStringLiteral("技術指標慣用日設定有誤:%1,改用預設值。").arg(reading.problem), parent);
    return reading;
}
