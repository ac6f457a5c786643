/*
 * Values a stream of uneven payments typed into one row of a grid. readStream reads the row's
 * leading run of filled cells. The future- and present-value sums compound or discount each
 * payment by its position. solveStreamValue picks one of these sums by annuity kind, and
 * SolveStreamRate hands one to the shared rate search. Geometric filling, NPV and the rates of an
 * NPV profile build on the same sums.
 */
#include "calculators/payment_stream.h"

#include "platform/text_grid.h"

#include <algorithm>
#include <cmath>

namespace calc {

int CountRowCells(const TextGrid& grid, int row)
{
    int column = 1;
    while (column <= grid.maxCols() && !grid.cell(column, row).trimmed().isEmpty()) ++column;
    return column - 1;
}

StreamRead readStream(const TextGrid& grid, int row)
{
    StreamRead read;
    const int count = CountRowCells(grid, row);
    read.payments.reserve(count);
    for (int column = 1; column <= count; ++column) {
        const Entry entry = readEntry(grid.cell(column, row), EntryStyle::Fraction);
        // Reading stops at the first unreadable cell. The payments read before it are kept, and
        // faultColumn is 1-based.
        if (!entry.ok()) {
            read.faultColumn = column;
            read.fault = entry;
            return read;
        }
        read.payments.push_back(entry.value);
    }
    return read;
}

double StreamFutureValue(const std::vector<double>& payments, bool atBeginning, double rate)
{
    const auto m = static_cast<double>(payments.size());
    double sum = 0;
    for (std::size_t j = 1; j <= payments.size(); ++j)
        sum += payments[j - 1] * std::pow(1 + rate, m - static_cast<double>(j) + (atBeginning ? 1 : 0));
    return sum;
}

double StreamPresentValue(const std::vector<double>& payments, bool atBeginning, double rate)
{
    double sum = 0;
    for (std::size_t j = 1; j <= payments.size(); ++j)
        sum += payments[j - 1] * std::pow(1 + rate, (atBeginning ? 1.0 : 0.0) - static_cast<double>(j));
    return sum;
}

Solved solveStreamValue(const std::vector<double>& payments, AnnuityKind kind, double rate)
{
    const bool beginning = paysAtBeginning(kind);
    const double value = isFutureValue(kind) ? StreamFutureValue(payments, beginning, rate)
                                             : StreamPresentValue(payments, beginning, rate);
    // A rate of -1 discounts by zero; above it only the sum can overflow.
    if (rate <= -1 && !std::isfinite(value))
        return Solved::undefined(1, leavesUndefined(QStringLiteral("利率"), annuityValueName(kind)));
    return resultOf(value, annuityValueName(kind));
}

Solved SolveStreamRate(const std::vector<double>& payments, AnnuityKind kind, double value)
{
    // These faults carry field 0, since they concern the row of payments rather than a field.
    if (payments.empty()) return Solved::undefined(0, QStringLiteral("第1期付款不得為空白!"));
    if (std::all_of(payments.begin(), payments.end(), [](double p) { return p == 0; }))
        return Solved::undefined(0, QStringLiteral("付款不得全為0!"));
    const bool future = isFutureValue(kind);
    const bool beginning = paysAtBeginning(kind);
    // paidOut is true when no payment is positive, that is, when every payment is zero or
    // negative.
    const bool paidOut = std::none_of(payments.begin(), payments.end(), [](double p) { return p > 0; });
    return searchAnnuityRate(
        kind, paidOut,
        [&](double rate) {
            return future ? StreamFutureValue(payments, beginning, rate)
                          : StreamPresentValue(payments, beginning, rate);
        },
        value, 2);
}

GeometricFill geometricPayments(double first, double ratio, double count, int limit)
{
    GeometricFill fill;
    // The count is compared as a double, so 2.5 gives 3 payments; `limit` caps them regardless.
    for (int k = 0; k < limit && k < count; ++k) {
        const double payment = first * std::pow(1 + ratio, k);
        // On overflow, the payments filled so far are dropped, and the 1-based index of the first
        // payment that is not finite comes back.
        if (!std::isfinite(payment)) return {{}, k + 1};
        fill.payments.push_back(payment);
    }
    return fill;
}

// NPV discounts the first flow once, as payments made at period end.
double StreamNPV(const std::vector<double>& flows, double rate) { return StreamPresentValue(flows, false, rate); }

std::vector<double> npvProfileRates()
{
    // Each rate is the one before plus 0.05, so the later ones carry the rounding of the
    // repeated sum (0.15000000000000002); twenty of them, 0 to 0.95.
    std::vector<double> rates;
    double rate = 0;
    for (int k = 0; k < 20; ++k, rate += 0.05) rates.push_back(rate);
    return rates;
}

QString npvProfilesUndrawable() { return QStringLiteral("淨現值超出可計算的範圍, 無法繪出圖形!"); }

QString npvProfilesTooNarrow() { return QStringLiteral("各淨現值的差距小於圖形可分辨的範圍, 無法繪出圖形!"); }

}  // namespace calc
