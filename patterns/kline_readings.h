#pragma once

#include <QString>

// The boxes a one-day candle analysis writes its reading into.
enum class KLineBox {
    Candle,    // the selected candle's class
    Virtual2,  // the class of the virtual candle of the last two bars
    Virtual3,
    Virtual4,
    Virtual5,
    TwoBar,    // the two-bar pattern ending at the selected bar
    ThreeBar,  // the three-bar pattern
    User,      // the user's own three-bar patterns
};

// Where the readings of a day-line analysis go. The explanation window keeps the
// five pattern codes and the result boxes for the whole program; the analysis
// window that ran the analysis copies each box's text into its own K-line page.
class KLineReadingTarget {
public:
    virtual ~KLineReadingTarget() = default;
    // The candle class of page 1 to 5, which names that page's explanation file.
    virtual void setPatternCode(int page, const QString& code) = 0;
    virtual void setReading(KLineBox box, const QString& text) = 0;
};
