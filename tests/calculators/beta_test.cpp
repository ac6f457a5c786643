#include "calculators/beta_regression.h"
#include "calculators/capm.h"
#include "calculators/general_number.h"
#include "calculators/period_closes.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using calc::CloseRow;
using calc::DatedClose;
using calc::SamplingPeriod;

std::vector<CloseRow> rowsWithGaps(const std::vector<double>& market, const std::vector<std::optional<double>>& stock)
{
    std::vector<CloseRow> rows;
    for (std::size_t i = 0; i < market.size(); ++i) rows.push_back({market[i], stock[i]});
    return rows;
}

std::vector<CloseRow> rowsOf(const std::vector<double>& market, const std::vector<double>& stock)
{
    return rowsWithGaps(market, std::vector<std::optional<double>>(stock.begin(), stock.end()));
}

const std::vector<double> kMarket{100.0, 102.5, 101.2, 103.8, 104.1, 102.9, 105.6, 107.0, 106.3, 108.9};
const std::vector<double> kStock{50.0, 51.6, 50.7, 52.9, 53.0, 52.1, 54.3, 55.6, 54.9, 57.2};

TEST(RegressBeta, IdenticalSeriesGiveBetaOneAndRSquaredOne)
{
    const calc::BetaFit fit = calc::RegressBeta(rowsOf(kMarket, kMarket));
    ASSERT_TRUE(fit.ok()) << fit.Fault.toStdString();
    EXPECT_DOUBLE_EQ(fit.Beta, 1);
    EXPECT_NEAR(fit.Alpha, 0, 1e-15);
    EXPECT_NEAR(fit.SSE, 0, 1e-20);
    EXPECT_DOUBLE_EQ(fit.RSquared, 1);
    EXPECT_DOUBLE_EQ(fit.SSR, fit.SST);
    EXPECT_EQ(fit.Returns.size(), kMarket.size() - 1);
}

// The expected figures are a spreadsheet's SLOPE, INTERCEPT and RSQ over the
// returns as the worksheet shows them (five decimals).
TEST(RegressBeta, MatchesTheSpreadsheetFit)
{
    const calc::BetaFit fit = calc::RegressBeta(rowsOf(kMarket, kStock));
    ASSERT_TRUE(fit.ok());
    EXPECT_NEAR(fit.Beta, 1.567537236176783, 1e-5);
    EXPECT_NEAR(fit.Alpha, 0.00025371591913522437, 1e-5);
    EXPECT_NEAR(fit.RSquared, 0.9815557798850661, 1e-5);
    ASSERT_EQ(fit.Returns.size(), 9u);
    EXPECT_EQ(fit.Returns[1].Row, 2);
    EXPECT_DOUBLE_EQ(fit.Returns[1].RmShown, -0.01268);
    EXPECT_DOUBLE_EQ(fit.Returns[1].RtShown, -0.01744);
    // The means come from the unrounded returns, the deviations from the shown ones.
    double sumRm = 0;
    for (const calc::ReturnRow& r : fit.Returns) sumRm += r.Rm;
    EXPECT_DOUBLE_EQ(fit.MarketMeanReturn, sumRm / 9);
    EXPECT_DOUBLE_EQ(fit.Returns[0].Dm, 0.025 - fit.MarketMeanReturn);
    // The risk split adds up and gives R-squared.
    EXPECT_NEAR(fit.SSR, fit.SST - fit.SSE, 1e-15);
    EXPECT_NEAR(fit.RSquared, fit.SSR / fit.SST, 1e-12);
}

TEST(RegressBeta, ANegativeBetaKeepsItsSign)
{
    const std::vector<double> mirrored{50.0, 48.4, 49.3, 47.1, 47.0, 47.9, 45.7, 44.4, 45.1, 42.8};
    const calc::BetaFit fit = calc::RegressBeta(rowsOf(kMarket, mirrored));
    ASSERT_TRUE(fit.ok());
    EXPECT_LT(fit.Beta, -1);
}

TEST(RegressBeta, AMissingDayLeavesTheOtherPairsAligned)
{
    // The security did not trade in period 3: the returns into and out of it are
    // dropped, and every other return still compares the same two dates.
    std::vector<std::optional<double>> stock(kStock.begin(), kStock.end());
    stock[3].reset();
    const calc::BetaFit withGap = calc::RegressBeta(rowsWithGaps(kMarket, stock));
    const calc::BetaFit full = calc::RegressBeta(rowsOf(kMarket, kStock));
    ASSERT_TRUE(withGap.ok());
    std::vector<int> rows;
    for (const calc::ReturnRow& r : withGap.Returns) rows.push_back(r.Row);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 5, 6, 7, 8, 9}));
    for (const calc::ReturnRow& r : withGap.Returns) {
        EXPECT_DOUBLE_EQ(r.Rm, full.Returns[r.Row - 1].Rm) << r.Row;
        EXPECT_DOUBLE_EQ(r.Rt, full.Returns[r.Row - 1].Rt) << r.Row;
    }
}

TEST(RegressBeta, AZeroCloseMakesNoReturn)
{
    std::vector<double> stock = kStock;
    stock[5] = 0;
    std::vector<double> market = kMarket;
    market[8] = 0;
    const calc::BetaFit fit = calc::RegressBeta(rowsOf(market, stock));
    ASSERT_TRUE(fit.ok());
    std::vector<int> rows;
    for (const calc::ReturnRow& r : fit.Returns) {
        rows.push_back(r.Row);
        EXPECT_TRUE(std::isfinite(r.Rm) && std::isfinite(r.Rt));
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 7}));
    EXPECT_TRUE(std::isfinite(fit.Beta));
}

TEST(RegressBeta, UndefinedFitsAreRefusedWithAMessage)
{
    struct Case {
        const char* name;
        std::vector<CloseRow> rows;
        const char* fault;
    };
    const Case cases[] = {
        {"no closes", {}, "可配對的報酬率少於兩期,無法計算Beta值!"},
        {"one return", rowsOf({100, 101}, {50, 52}), "可配對的報酬率少於兩期,無法計算Beta值!"},
        {"security absent", rowsWithGaps({100, 101, 99}, {std::nullopt, std::nullopt, 50.0}),
         "可配對的報酬率少於兩期,無法計算Beta值!"},
        {"flat index", rowsOf({100, 100, 100, 100}, {50, 52, 51, 53}), "大盤報酬率在此期間沒有變動,無法計算Beta值!"},
        // Growth by the same ratio each period: the deviations are rounding only.
        {"steady index", rowsOf({100, 110, 121, 133.1}, {50, 52, 51, 53}),
         "大盤報酬率在此期間沒有變動,無法計算Beta值!"},
        {"flat security", rowsOf({100, 102, 101, 103}, {50, 50, 50, 50}), "個股報酬率在此期間沒有變動,無法計算R平方!"},
    };
    for (const Case& c : cases) {
        const calc::BetaFit fit = calc::RegressBeta(c.rows);
        EXPECT_EQ(fit.Fault, QString::fromUtf8(c.fault)) << c.name;
        EXPECT_EQ(fit.Beta, 0) << c.name;
        EXPECT_EQ(fit.RSquared, 0) << c.name;
    }
    // Two returns that vary are enough: the line passes through both, up to the
    // rounding of the returns to five decimals.
    const calc::BetaFit two = calc::RegressBeta(rowsOf({100, 102, 101}, {50, 52, 51}));
    ASSERT_TRUE(two.ok());
    EXPECT_NEAR(two.RSquared, 1, 1e-6);
}

// A return past the largest number (0.01 to 1E307 in a period) leaves every
// figure of the fit beyond computation, none of them a number taken from the
// other returns alone.
TEST(RegressBeta, AReturnPastTheLargestNumberLeavesNoFigure)
{
    const calc::BetaFit fit = calc::RegressBeta(rowsOf({100, 102, 101, 103, 104}, {50, 51, 0.01, 1e307, 52}));
    ASSERT_TRUE(fit.ok()) << fit.Fault.toStdString();
    ASSERT_EQ(fit.Returns.size(), 4u);
    EXPECT_TRUE(std::isinf(fit.Returns[2].Rt));
    for (const double figure : {fit.MarketMeanReturn, fit.StockMeanReturn, fit.Sxx, fit.Sxy, fit.Beta, fit.Alpha,
                                fit.SST, fit.SSE, fit.SSR, fit.RSquared})
        EXPECT_FALSE(std::isfinite(figure)) << figure;
    for (const calc::ReturnRow& r : fit.Returns)
        EXPECT_FALSE(std::isfinite(r.Dm) || std::isfinite(r.Dt) || std::isfinite(r.Fitted) || std::isfinite(r.Residual))
            << r.Row;
}

std::vector<DatedClose> days(std::initializer_list<const char*> dates)
{
    std::vector<DatedClose> out;
    double close = 100;
    for (const char* d : dates) out.push_back({QString::fromLatin1(d), close++});
    return out;
}

QStringList datesOf(const std::vector<DatedClose>& closes)
{
    QStringList out;
    for (const DatedClose& c : closes) out << c.Date;
    return out;
}

TEST(TakePeriods, SamplesDaysWeeksMonthsAndYears)
{
    struct Case {
        const char* name;
        SamplingPeriod kind;
        std::vector<DatedClose> days;
        QStringList taken;
    };
    const Case cases[] = {
        {"daily",
         SamplingPeriod::Daily,
         days({"2026/03/02", "2026/03/03", "2026/03/05"}),
         {"2026/03/02", "2026/03/03", "2026/03/05"}},
        // A range that starts on a Wednesday keeps Wednesdays; a Wednesday without
        // trading (03/18) leaves its week out.
        {"weekly",
         SamplingPeriod::Weekly,
         days({"2026/03/04", "2026/03/05", "2026/03/09", "2026/03/11", "2026/03/16", "2026/03/19", "2026/03/25"}),
         {"2026/03/04", "2026/03/11", "2026/03/25"}},
        {"monthly from mid-March",
         SamplingPeriod::Monthly,
         days({"2026/03/16", "2026/03/31", "2026/04/01", "2026/04/02", "2026/05/04", "2026/05/29"}),
         {"2026/03/16", "2026/04/01", "2026/05/04"}},
        // Twelve months apart is another month, though its month text is the same.
        {"monthly a year apart",
         SamplingPeriod::Monthly,
         days({"2025/03/03", "2025/03/20", "2026/03/02", "2026/03/03"}),
         {"2025/03/03", "2026/03/02"}},
        {"yearly",
         SamplingPeriod::Yearly,
         days({"2024/06/03", "2024/12/31", "2025/01/02", "2025/07/01", "2026/01/05"}),
         {"2024/06/03", "2025/01/02", "2026/01/05"}},
    };
    for (const Case& c : cases) EXPECT_EQ(datesOf(calc::takePeriods(c.days, c.kind)), c.taken) << c.name;
}

TEST(PairByDate, TheSecurityIsSampledOnTheIndexDates)
{
    // Weekly and monthly samples of an index whose security starts trading later
    // and skips a day: each sample gets the security's close of its own date.
    const std::vector<DatedClose> index = days({"2026/03/04", "2026/03/05", "2026/03/11", "2026/03/18", "2026/03/25",
                                                "2026/04/01", "2026/04/08", "2026/05/06"});
    const std::vector<DatedClose> stock{{"2026/03/05", 20},   {"2026/03/11", 21},   {"2026/03/25", 23},
                                        {"2026/04/01", 24.5}, {"2026/04/08", 25.5}, {"2026/05/06", 26}};
    struct Case {
        SamplingPeriod kind;
        QStringList dates;
        std::vector<std::optional<double>> stock;
    };
    const Case cases[] = {
        {SamplingPeriod::Weekly,
         {"2026/03/04", "2026/03/11", "2026/03/18", "2026/03/25", "2026/04/01", "2026/04/08", "2026/05/06"},
         {std::nullopt, 21.0, std::nullopt, 23.0, 24.5, 25.5, 26.0}},
        {SamplingPeriod::Monthly, {"2026/03/04", "2026/04/01", "2026/05/06"}, {std::nullopt, 24.5, 26.0}},
    };
    for (const Case& c : cases) {
        const std::vector<calc::PeriodClose> periods = calc::pairByDate(calc::takePeriods(index, c.kind), stock);
        QStringList dates;
        std::vector<std::optional<double>> closes;
        for (const calc::PeriodClose& p : periods) {
            dates << p.Date;
            closes.push_back(p.Stock);
        }
        EXPECT_EQ(dates, c.dates);
        EXPECT_EQ(closes, c.stock);
    }
}

TEST(PairByDate, ASampledDayWithoutTradingTakesTheLastCloseOfItsPeriod)
{
    // The security trades on other days than the index's sampled ones: each
    // sample takes the security's last close after the sample before it, and only
    // a period in which it did not trade at all stays empty.
    struct Case {
        const char* name;
        SamplingPeriod kind;
        std::vector<DatedClose> index;
        std::vector<DatedClose> stock;
        QStringList dates;
        std::vector<std::optional<double>> closes;
    };
    const Case cases[] = {
        {"weekly",
         SamplingPeriod::Weekly,
         days({"2026/03/04", "2026/03/05", "2026/03/10", "2026/03/11", "2026/03/12", "2026/03/18", "2026/03/25",
               "2026/04/01"}),
         {{"2026/03/04", 20}, {"2026/03/10", 21}, {"2026/03/12", 22}, {"2026/03/25", 23}},
         {"2026/03/04", "2026/03/11", "2026/03/18", "2026/03/25", "2026/04/01"},
         {20.0, 21.0, 22.0, 23.0, std::nullopt}},
        {"monthly",
         SamplingPeriod::Monthly,
         days({"2026/03/02", "2026/03/31", "2026/04/01", "2026/05/04", "2026/05/06", "2026/06/01"}),
         {{"2026/03/02", 30}, {"2026/03/31", 31}, {"2026/05/06", 32}},
         {"2026/03/02", "2026/04/01", "2026/05/04", "2026/06/01"},
         {30.0, 31.0, std::nullopt, 32.0}},
        {"yearly",
         SamplingPeriod::Yearly,
         days({"2024/06/03", "2024/12/31", "2025/01/02", "2026/01/05"}),
         {{"2024/06/03", 40}, {"2024/12/30", 41}, {"2025/12/31", 42}},
         {"2024/06/03", "2025/01/02", "2026/01/05"},
         {40.0, 41.0, 42.0}},
        // Daily samples take every index day: only the same day's close pairs.
        {"daily",
         SamplingPeriod::Daily,
         days({"2026/03/04", "2026/03/05", "2026/03/06"}),
         {{"2026/03/04", 50}, {"2026/03/06", 51}},
         {"2026/03/04", "2026/03/05", "2026/03/06"},
         {50.0, std::nullopt, 51.0}},
    };
    for (const Case& c : cases) {
        const std::vector<calc::PeriodClose> periods = calc::pairByDate(calc::takePeriods(c.index, c.kind), c.stock);
        QStringList dates;
        std::vector<std::optional<double>> closes;
        for (const calc::PeriodClose& p : periods) {
            dates << p.Date;
            closes.push_back(p.Stock);
        }
        EXPECT_EQ(dates, c.dates) << c.name;
        EXPECT_EQ(closes, c.closes) << c.name;
    }
}

TEST(GeneralNumberText, PlainFromOneHundredThousandthUp)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {0.05, "0.05"},
                          {1.0 / 3, "0.333333333333333"},
                          {0.05 + 0.05 + 0.05, "0.15"},
                          {0.00001, "0.00001"},
                          {-0.00001, "-0.00001"},
                          {0.0000099999, "9.9999E-6"},
                          {0.0000015, "1.5E-6"},
                          {-0.53, "-0.53"},
                          {12, "12"},
                          {2.4, "2.4"},
                          {123456789012345, "123456789012345"},
                          {1234567890123456, "1.23456789012346E15"},
                          {1e20, "1E20"},
                          {1e-300, "1E-300"},
                          // Rounded to fifteen digits they would read as no number.
                          {1.7976931348623157e308, "1.79769313486231E308"},
                          {-std::numeric_limits<double>::max(), "-1.79769313486231E308"},
                          {1.7976931348623e308, "1.7976931348623E308"}};
    for (const Case& c : cases) EXPECT_EQ(calc::generalNumberText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(CAPM, RequiredReturnAndVerdict)
{
    EXPECT_NEAR(calc::requiredReturn(0.05, 0.10, 1.2), 0.11, 1e-15);
    EXPECT_DOUBLE_EQ(calc::requiredReturn(0.05, 0.10, 0), 0.05);
    EXPECT_EQ(calc::CAPMVerdict(0.12, 0.11), "預期報酬率0.120大於必要報酬率0.110,依資本定價理論,應買進!");
    EXPECT_EQ(calc::CAPMVerdict(0.1, 0.11), "預期報酬率0.100小於必要報酬率0.110,依資本定價理論,應賣出!");
    // Equal is neither below nor above.
    const QString equal = calc::CAPMVerdict(0.11, 0.11);
    EXPECT_FALSE(equal.contains(QStringLiteral("小於")));
    EXPECT_EQ(equal, "預期報酬率0.110等於必要報酬率0.110,依資本定價理論,價格合理!");
    // The comparison takes the full values; the texts show three decimals.
    EXPECT_EQ(calc::CAPMVerdict(0.1101, 0.1100), "預期報酬率0.110大於必要報酬率0.110,依資本定價理論,應買進!");
}

// Returns show three decimals up to fifteen integer digits; longer ones the
// exponent form, in the return's box and in the verdict alike.
TEST(CAPM, ReturnsBeyondFifteenDigitsShowTheirExponent)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0.11, "0.110"},
                          {-0.0256, "-0.026"},
                          {999999999999999.0, "999999999999999.000"},
                          {1e15, "1E15"},
                          {-1234567890123456.0, "-1.23456789012346E15"},
                          {5e307, "5E307"},
                          {-1e308, "-1E308"}};
    for (const Case& c : cases) EXPECT_EQ(calc::returnText(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(calc::CAPMVerdict(0.12, 5e307), "預期報酬率0.120小於必要報酬率5E307,依資本定價理論,應賣出!");
    EXPECT_EQ(calc::CAPMVerdict(1e307, 10), "預期報酬率1E307大於必要報酬率10.000,依資本定價理論,應買進!");
    EXPECT_EQ(calc::CAPMVerdict(1e20, 1e20), "預期報酬率1E20等於必要報酬率1E20,依資本定價理論,價格合理!");
}

// A required return past the largest number is refused; one that stands is kept
// even when only the line's far end at twice the Beta overflows.
TEST(CAPM, AMarketLineThatOverflowsKeepsAFiniteRequiredReturn)
{
    struct Case {
        double rf, rm, beta;
        bool hasRequired, drawable;
    };
    const Case cases[] = {
        {0.05, 0.10, 1.2, true, true},
        // The required return itself overflows.
        {1e308, 0.1, 3, false, false},
        {1e308, -1e308, 1, false, false},
        // The required return is finite, the line's far end at twice the Beta is not.
        {1e308, 0.1, 1.5, true, false},
        {0, -1.7e308, 1, true, false},
        // Twice the Beta overflows.
        {0, 0, 1e308, true, false},
        // Large but finite everywhere.
        {1e308, 0.1, 0.5, true, true},
    };
    for (const Case& c : cases) {
        const calc::MarketLine line = calc::securityMarketLine(c.rf, c.rm, c.beta);
        EXPECT_EQ(line.hasRequired(), c.hasRequired) << c.rf << ' ' << c.rm << ' ' << c.beta;
        EXPECT_EQ(line.drawable(), c.drawable) << c.rf << ' ' << c.rm << ' ' << c.beta;
        if (!c.hasRequired) continue;
        EXPECT_DOUBLE_EQ(line.required, calc::requiredReturn(c.rf, c.rm, c.beta));
        if (!c.drawable) continue;
        EXPECT_DOUBLE_EQ(line.twiceBeta, 2 * c.beta);
        EXPECT_DOUBLE_EQ(line.atTwiceBeta, calc::requiredReturn(c.rf, c.rm, 2 * c.beta));
    }
    EXPECT_EQ(calc::marketLineOverflow(), "必要報酬率的計算結果超出可計算的範圍!");
    EXPECT_EQ(calc::marketLineUndrawable(), "證券市場線的數值超出可計算的範圍, 無法繪出圖形!");
}

}  // namespace
