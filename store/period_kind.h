#pragma once

// The period of a chart's bars: one bar per stored day, per week or per month.
// Weekly and monthly bars merge the stored days by their week or month number.
enum class PeriodKind { Daily, Weekly, Monthly };

// Whether the kind's bars merge days into periods: a daily bar is a day of its own.
// Code that treats daily bars apart asks this, so that a new kind is decided here.
constexpr bool mergesDays(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Daily: return false;
    case PeriodKind::Weekly:
    case PeriodKind::Monthly: return true;
    }
    return false;
}
