#include "indicators/tick_rounding.h"

#include "platform/number_text.h"

#include <QString>
#include <cmath>

namespace {

// The exchange rounds on the written price: the last digit kept by the band's
// format is compared with 0.4 of the tick, and the text is cut there. The
// threshold is a double product, so 0.05 * 0.4 and 0.1 * 0.4 land just above 0.02
// and 0.04 and the digits 2 and 4 of those bands round down.
double cutAndRaise(const QString& kept, const QString& remainderText, double tick, double raise)
{
    const double base = numtext::parseOr(kept, 0);
    const double remainder = numtext::parseOr(remainderText, 0);
    return remainder >= tick * 0.4 ? base + raise : base;
}

}  // namespace

double RoundToTick(double price)
{
    if (!std::isfinite(price)) return price;  // nothing to round; the band texts need digits
    if (price < 5) return numtext::roundTo(price, 2);
    if (price < 15) {
        const QString t = numtext::formatFixed(price, 2);
        return cutAndRaise(t.chopped(1), QStringLiteral("0.0") + t.back(), 0.05, 0.05);
    }
    if (price < 50) {
        const QString t = numtext::formatFixed(price, 2);
        return cutAndRaise(t.chopped(1), QStringLiteral("0.0") + t.back(), 0.1, 0.1);
    }
    if (price < 150) {
        const QString t = numtext::formatFixed(price, 1);
        return cutAndRaise(t.chopped(2), QStringLiteral("0.") + t.back(), 0.5, 0.5);
    }
    if (price < 1000) return numtext::roundTo(price, 0);
    const QString t = numtext::formatFixed(price, 0);
    return cutAndRaise(t.chopped(1) + QLatin1Char('0'), QString(t.back()), 5, 5);
}
