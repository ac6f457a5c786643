#pragma once

#include "calculators/solved.h"

#include <QString>
#include <optional>
#include <vector>

namespace calc {

// The most periods a loan may run: its tables hold one row per period.
inline constexpr int kMaxLoanPeriods = 1200;

// The level payment that repays `amount` over `periods` at `rate` per period:
// amount / ((1 − (1 + rate)^−periods) / rate), or amount / periods at a zero rate.
// Fields: 1 amount, 2 rate, 3 periods.
Solved LoanPayment(double amount, double rate, double periods);

// One period of an amortisation table.
struct AmortisationRow {
    double opening = 0;
    double interest = 0;
    double principal = 0;
    double payment = 0;
    double closing = 0;
};

// The rows of `count` periods that start from `opening` and pay `payment` each:
// the interest is the balance times the rate, the rest of the payment repays
// principal, and the balance carries unrounded from row to row.
std::vector<AmortisationRow> amortisationRows(double opening, double rate, double payment, int count);

// A rate segment of a variable-rate loan: its rate from its first to its last period.
struct RateSegment {
    int first = 0;
    int last = 0;
    double rate = 0;
};

// The period text of a segment ("1 - 12") and its reading: the text before the
// blank that precedes the first "-", and the text after the blank that follows it.
QString segmentPeriodText(const QString& first, const QString& last);
std::optional<std::pair<QString, QString>> splitSegmentPeriods(const QString& text);

// The segment's level payment and the balance it carries into the next segment:
// the balance at its start repaid over the N − a + 1 periods still to run at its
// rate; the carried balance is the value at that rate of the N − b payments still
// due after it. At a zero rate: balance / (N − a + 1), and payment × (N − b).
struct SegmentPayment {
    double payment = 0;
    double carried = 0;
};
SegmentPayment segmentPayment(double opening, double rate, int totalPeriods, const RateSegment& segment);

// Why a segment cannot join the segments before it within a loan of `totalPeriods`
// (as the user typed them): periods that are no whole number from 1 up to the total,
// a last period before the first, or a segment that overlaps or precedes the one
// before. Empty when it can.
[[nodiscard]] QString segmentFault(const QString& firstText, const QString& lastText, const QString& totalText,
                                   const std::vector<RateSegment>& before);

// The payment of every segment, in the order they were added, each from the
// balance the one before carries; or why the segments do not make up the loan:
// lengths that do not add up to the total ("期間輸入錯誤!"), or a segment beyond it.
struct [[nodiscard]] VariableLoan {
    std::vector<SegmentPayment> segments;
    QString fault;
};
VariableLoan SolveVariableLoan(double amount, const QString& totalText, const std::vector<RateSegment>& segments);

}  // namespace calc
