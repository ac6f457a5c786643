#include "indicators/tick_rounding.h"

#include "indicators/tick_bands.h"
#include "platform/number_text.h"

#include <QString>
#include <cmath>

double RoundToTick(double price)
{
    if (!std::isfinite(price)) return price;  // nothing to round; the band texts need digits
    const TickBand* band = &kTickBands[0];
    for (const TickBand& b : kTickBands)
        if (price >= static_cast<double>(b.fromCents) / 100) band = &b;
    // A tick of one unit of the written price's last digit: the written price is on it.
    constexpr std::int64_t kCentsOfLastDigit[] = {100, 10, 1};  // by the decimals written
    if (band->tickCents == kCentsOfLastDigit[band->decimals]) return numtext::roundTo(price, band->decimals);
    // The exchange rounds on the written price: the last digit is cut, and the tick is
    // added when that digit is at least 0.4 of the tick. The threshold is a double
    // product, so 0.05 * 0.4 and 0.1 * 0.4 land just above 0.02 and 0.04 and the
    // digits 2 and 4 of those bands round down. The sum is the double sum.
    QString written = numtext::formatFixed(price, band->decimals);
    const int digit = written.back().digitValue();
    written.back() = QLatin1Char('0');
    const double base = numtext::parseOr(written, 0);
    const double tick = static_cast<double>(band->tickCents) / 100;
    const double remainder = digit / std::pow(10.0, band->decimals);
    return remainder >= tick * 0.4 ? base + tick : base;
}
