/*
 * Holds the arithmetic and the texts of the capital asset pricing page: the required return on the
 * security market line, the line's far point at twice the Beta, the messages for values a chart
 * cannot show, and the buy/sell/hold verdict. The page builds a MarketLine, tests hasRequired
 * before writing the return and drawable before drawing, then compares the expected and required
 * returns.
 */
#include "calculators/capm.h"

#include "calculators/general_number.h"
#include "calculators/solved.h"
#include "platform/number_text.h"

#include <cmath>
#include <limits>

namespace calc {

double requiredReturn(double riskFree, double marketReturn, double beta)
{
    // Example: Rf 0.05, Rm 0.11 and Beta 1.2 give 0.05 + 0.06 × 1.2 = 0.122.
    return riskFree + (marketReturn - riskFree) * beta;
}

QString marketLineOverflow()
{
    // The message is taken from resultOf's text for an infinite result, so it reads like any other
    // overflow of a result named 必要報酬率.
    return resultOf(std::numeric_limits<double>::infinity(), QStringLiteral("必要報酬率")).fault;
}

QString marketLineUndrawable() { return QStringLiteral("證券市場線的數值超出可計算的範圍, 無法繪出圖形!"); }

QString marketLineTooNarrow() { return QStringLiteral("證券市場線各點的差距小於圖形可分辨的範圍, 無法繪出圖形!"); }

QString expectedReturnTooNear()
{
    return QStringLiteral("預期報酬率與證券市場線的差距小於圖形可分辨的範圍, 無法繪出圖形!");
}

QString expectedReturnOutOfRange()
{
    return QStringLiteral("預期報酬率與證券市場線的差距超出可計算的範圍, 無法繪出圖形!");
}

QString returnText(double value)
{
    const QString fixed = numtext::formatFixed(value, 3);
    // Counts the digits before the point but not the minus sign: "-123.456" gives 4 − 1 = 3
    // integer digits.
    const qsizetype integerDigits = fixed.indexOf(QLatin1Char('.')) - (fixed.startsWith(QLatin1Char('-')) ? 1 : 0);
    return integerDigits > 15 ? generalNumberText(value) : fixed;
}

bool MarketLine::hasRequired() const { return std::isfinite(required); }

bool MarketLine::drawable() const
{
    // twiceBeta is tested too, because doubling a finite Beta near the largest double can itself
    // overflow.
    return std::isfinite(required) && std::isfinite(twiceBeta) && std::isfinite(atTwiceBeta);
}

MarketLine securityMarketLine(double riskFree, double marketReturn, double beta)
{
    MarketLine line;
    line.required = requiredReturn(riskFree, marketReturn, beta);
    line.twiceBeta = 2 * beta;
    line.atTwiceBeta = requiredReturn(riskFree, marketReturn, line.twiceBeta);
    return line;
}

QString CAPMVerdict(double expected, double required)
{
    const QString er = returnText(expected);
    const QString req = returnText(required);
    // The comparisons use the full values, so two returns that both print as "0.110" can still
    // give a buy or a sell.
    if (expected > required) return QStringLiteral("預期報酬率%1大於必要報酬率%2,依資本定價理論,應買進!").arg(er, req);
    if (expected < required) return QStringLiteral("預期報酬率%1小於必要報酬率%2,依資本定價理論,應賣出!").arg(er, req);
    return QStringLiteral("預期報酬率%1等於必要報酬率%2,依資本定價理論,價格合理!").arg(er, req);
}

}  // namespace calc
