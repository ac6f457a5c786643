#pragma once

#include <QString>
#include <variant>

// The K-line pages a candle is read for: the selected bar's own candle and the
// virtual candles of its last two to five bars. Virtual5 stays last.
enum class CandlePage { Single, Virtual2, Virtual3, Virtual4, Virtual5 };
inline constexpr int kCandlePageCount = static_cast<int>(CandlePage::Virtual5) + 1;

// The bars a page's candle stands for, 1 to 5, and the page of that many bars.
constexpr int barsOf(CandlePage page) { return static_cast<int>(page) + 1; }
constexpr CandlePage candlePageOfBars(int bars) { return static_cast<CandlePage>(bars - 1); }

// The readings of the bar patterns ending at the selected bar.
enum class PatternBox {
    TwoBar,    // the two-bar pattern
    ThreeBar,  // the three-bar pattern
    User,      // the user's own three-bar patterns
};

// The boxes a one-day candle analysis writes its reading into: a page's candle
// class or a pattern's reading.
using KLineBox = std::variant<CandlePage, PatternBox>;

// Where the readings of a day-line analysis go. The explanation window keeps the
// five pattern codes and the result boxes for the whole program; the analysis
// window that ran the analysis copies each box's text into its own K-line page.
class KLineReadingTarget {
public:
    virtual ~KLineReadingTarget() = default;
    // The candle class of a page, which names that page's explanation file.
    virtual void setPatternCode(CandlePage page, const QString& code) = 0;
    virtual void setReading(KLineBox box, const QString& text) = 0;
};
