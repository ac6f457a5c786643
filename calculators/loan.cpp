/*
 * Computes loan payments: the level payment of an ordinary loan, its period-by-period amortisation
 * rows, and the payments of a variable-rate loan split into rate segments. Typed segment periods
 * are checked one at a time by segmentFault against the segments already accepted.
 * SolveVariableLoan then rechecks the whole set and chains segmentPayment through it, each segment
 * starting from the balance the one before carries. All period texts pass through wholePeriods,
 * which bounds them by kMaxLoanPeriods.
 */
#include "calculators/loan.h"

#include "platform/number_text.h"

#include <cmath>

namespace calc {
namespace {

// A typed whole number of periods from 1 to the cap; nothing otherwise.
std::optional<int> wholePeriods(const QString& text)
{
    const std::optional<double> value = numtext::parse(text.trimmed());
    // 12.5, 0 and 1201 all give nothing; a NaN fails the first comparison. Past these checks the
    // value fits in an int.
    if (!value || *value != std::floor(*value) || *value < 1 || *value > kMaxLoanPeriods) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

Solved LoanPayment(double amount, double rate, double periods)
{
    if (periods <= 0) return Solved::undefined(3, QStringLiteral("期間欄位須大於0!"));
    // At a rate of −1 or below, log1p is −infinity or NaN, so the payment cannot be computed.
    if (rate <= -1)
        return Solved::undefined(2, leavesUndefined(QStringLiteral("利率"), QStringLiteral("每期應付金額")));
    const QString payment = QStringLiteral("每期應付金額");
    if (rate == 0) return resultOf(amount / periods, payment);
    // −expm1(−n × log1p(r)) equals 1 − (1 + r)^−n but keeps its digits at tiny rates. For 1000 at
    // 0.1 over 2 periods, the factor is about 1.7355 and the payment about 576.19.
    return resultOf(amount / (-std::expm1(-periods * std::log1p(rate)) / rate), payment);
}

std::vector<AmortisationRow> amortisationRows(double opening, double rate, double payment, int count)
{
    std::vector<AmortisationRow> rows;
    // A count of 0 or below reserves nothing and yields no rows.
    rows.reserve(count > 0 ? count : 0);
    double balance = opening;
    for (int k = 1; k <= count; ++k) {
        AmortisationRow row;
        row.opening = balance;
        row.interest = balance * rate;
        // Nothing is rounded. For 1000 at 0.1 paying 576.19, row 1 has interest 100, principal
        // 476.19 and closing 523.81; row 2 closes near 0, not exactly 0.
        row.principal = payment - row.interest;
        row.payment = payment;
        row.closing = balance - row.principal;
        rows.push_back(row);
        balance = row.closing;
    }
    return rows;
}

QString segmentPeriodText(const QString& first, const QString& last) { return first + QStringLiteral(" - ") + last; }

std::optional<std::pair<QString, QString>> splitSegmentPeriods(const QString& text)
{
    const qsizetype hyphen = text.indexOf(QLatin1Char('-'));
    // A missing hyphen (−1), or one in the first place, gives nothing.
    if (hyphen < 1) return std::nullopt;
    // The one character before the hyphen and the one after it are dropped unchecked: "1 - 12"
    // splits into "1" and "12".
    return std::make_pair(text.left(hyphen - 1), text.mid(hyphen + 2));
}

SegmentPayment segmentPayment(double opening, double rate, int totalPeriods, const RateSegment& segment)
{
    // For N = 12 and a segment from 1 to 6, 12 periods remain to run and 6 payments remain due
    // after it.
    const double toRun = totalPeriods - segment.first + 1;
    const double dueAfter = totalPeriods - segment.last;
    if (rate == 0) {
        const double payment = opening / toRun;
        return {payment, payment * dueAfter};
    }
    const double logGrowth = std::log1p(rate);
    const double payment = opening / (-std::expm1(-toRun * logGrowth) / rate);
    // The carried balance is the present value, at this segment's rate, of the payments still due
    // after the segment ends.
    return {payment, payment * -std::expm1(-dueAfter * logGrowth) / rate};
}

QString segmentFault(const QString& firstText, const QString& lastText, const QString& totalText,
                     const std::vector<RateSegment>& before)
{
    const QString range = QStringLiteral("須為1至%1的整數!").arg(kMaxLoanPeriods);
    const std::optional<int> total = wholePeriods(totalText);
    // The total is checked first, so a bad total is reported before the segment's own fields.
    if (!total) return QStringLiteral("總期間欄位") + range;
    const std::optional<int> first = wholePeriods(firstText);
    if (!first) return QStringLiteral("起始期間欄位") + range;
    const std::optional<int> last = wholePeriods(lastText);
    if (!last) return QStringLiteral("終止期間欄位") + range;
    if (*first > *total) return QStringLiteral("起始期間不得超過總期間!");
    if (*last > *total) return QStringLiteral("終止期間不得超過總期間!");
    if (*last < *first) return QStringLiteral("終止期間不得小於起始期間!");
    // Only the last accepted segment is compared, since segments are accepted in ascending order:
    // after 1–6, both 5–12 and 3–4 are refused.
    if (!before.empty() && *first <= before.back().last) return QStringLiteral("期間與前一段重疊或順序錯誤!");
    return {};
}

VariableLoan SolveVariableLoan(double amount, const QString& totalText, const std::vector<RateSegment>& segments)
{
    const std::optional<int> total = wholePeriods(totalText);
    if (!total) return {{}, QStringLiteral("總期間欄位須為1至%1的整數!").arg(kMaxLoanPeriods)};
    int length = 0;
    // A gap or an extra period shows up as a sum that differs from the total: 1–6 and 8–12 in a
    // 12-period loan sum to 11.
    for (const RateSegment& s : segments) length += s.last - s.first + 1;
    if (length != *total) return {{}, QStringLiteral("期間輸入錯誤!")};
    VariableLoan loan;
    double balance = amount;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        // Segments are checked as the loop reaches them, and any fault discards the payments
        // already computed.
        if (segments[k].last > *total) return {{}, QStringLiteral("第%1段的終止期間超過總期間!").arg(k + 1)};
        // A rate of −1 or below would hand log1p a value it cannot take.
        if (segments[k].rate <= -1) return {{}, QStringLiteral("第%1段的利率使每期應付金額無法計算!").arg(k + 1)};
        const SegmentPayment paid = segmentPayment(balance, segments[k].rate, *total, segments[k]);
        if (!std::isfinite(paid.payment) || !std::isfinite(paid.carried))
            return {{}, QStringLiteral("第%1段每期應付金額的計算結果超出可計算的範圍!").arg(k + 1)};
        loan.segments.push_back(paid);
        // The carried balance is the opening balance of the next segment.
        balance = paid.carried;
    }
    return loan;
}

}  // namespace calc
