#pragma once

// The period of a chart's bars: one bar per stored day, per week or per month.
// Weekly and monthly bars merge the stored days by their week or month number.
enum class PeriodKind { Daily, Weekly, Monthly };
