#include "tests/chart/help_pictures.h"

#include "chart/chart_drawing.h"
#include "chart/color_scheme.h"
#include "state/tfmstk998.h"

#include <QString>

namespace {

struct Bar {
    double x, open, close, high, low;
};

// A picture on the scheme's pane background with the price scale from `bottom` to `top`.
class Picture {
public:
    Picture(int width, int height, double top, double bottom, double barStep) : draw_(shared_.chartSlice())
    {
        shared_.ChartColors = *chartColorsForScheme(QStringLiteral("3"), 0, 0);
        auto& s = shared_.PaneScale;
        s.Margin = 5;
        s.BarStep = barStep;
        s.PriceTop = top;
        s.PriceBottom = bottom;
        canvas_.resize(width, height);
        draw_.FillPaneBackground(canvas_);
        canvas_.setBrushStyle(Canvas::BrushStyle::Clear);
    }

    void candle(const Bar& b) { draw_.PlotCandle(canvas_, b.x, b.open, b.close, b.high, b.low, 1); }
    int row(double value) const { return pixelOf(draw_.priceY(canvas_, value)); }
    int wick(const Bar& b) const { return pixelOf(b.x + 5 + shared_.PaneScale.BarStep / 2); }

    // A text whose middle stands at the row of `value`.
    void label(int x, double value, const QString& text) { caption(x, row(value) - 6, text); }
    void caption(int x, int y, const QString& text)
    {
        canvas_.setBrushStyle(Canvas::BrushStyle::Clear);
        canvas_.setFontColor(kPictureFall);
        canvas_.textOut(x, y, text);
    }

    QImage image() const { return canvas_.image(); }

private:
    Tfmstk998 shared_;
    ChartDrawing draw_;
    Canvas canvas_;
};

constexpr int kCandleWidth = 640, kCandleHeight = 300;
constexpr double kCandleTop = 112, kCandleBottom = 84, kCandleStep = 50;
const Bar kRising{100, 95, 105, 109, 91};
const Bar kFalling{400, 105, 95, 109, 91};

constexpr int kPatternWidth = 640, kPatternHeight = 260;
constexpr double kPatternTop = 111, kPatternBottom = 86, kPatternStep = 30;
const Bar kPatterns[] = {
    // morning star: a long falling bar, a small one below it, a long rising one
    {40, 108, 96, 109, 95},
    {80, 93, 93.8, 94.5, 92.5},
    {120, 95, 106, 107, 94.5},
    // evening star: a long rising bar, a small one above it, a long falling one
    {250, 92, 104, 105, 91},
    {290, 106.5, 106, 107, 105.5},
    {330, 104, 93, 104.5, 92},
    // bullish engulfing: a falling bar whose body the next rising one covers
    {470, 100, 96, 101, 95},
    {510, 95, 102, 103, 94}};

}  // namespace

QImage candlePicture()
{
    Picture p(kCandleWidth, kCandleHeight, kCandleTop, kCandleBottom, kCandleStep);
    p.candle(kRising);
    p.candle(kFalling);
    struct Part {
        double rising, falling;
        const char* risingText;
        const char* fallingText;
    };
    const Part parts[] = {{109, 109, "最高價", "最高價"}, {107, 107, "上影線", "上影線"},
                          {105, 105, "收盤價", "開盤價"}, {100, 100, "實體", "實體"},
                          {95, 95, "開盤價", "收盤價"},   {93, 93, "下影線", "下影線"},
                          {91, 91, "最低價", "最低價"}};
    for (const Part& part : parts) {
        p.label(p.wick(kRising) + 45, part.rising, QString::fromUtf8(part.risingText));
        p.label(p.wick(kFalling) + 45, part.falling, QString::fromUtf8(part.fallingText));
    }
    p.caption(60, kCandleHeight - 24, QStringLiteral("紅K（收盤高於開盤）"));
    p.caption(360, kCandleHeight - 24, QStringLiteral("白K（收盤低於開盤）"));
    return p.image();
}

QImage patternsPicture()
{
    Picture p(kPatternWidth, kPatternHeight, kPatternTop, kPatternBottom, kPatternStep);
    for (const Bar& b : kPatterns) p.candle(b);
    p.caption(50, kPatternHeight - 26, QStringLiteral("晨星（底部反轉）"));
    p.caption(260, kPatternHeight - 26, QStringLiteral("夜星（頭部反轉）"));
    p.caption(470, kPatternHeight - 26, QStringLiteral("多頭吞噬"));
    return p.image();
}

BodyPoints candleBodies()
{
    const Picture p(kCandleWidth, kCandleHeight, kCandleTop, kCandleBottom, kCandleStep);
    return {{p.wick(kRising), p.row(100)}, {p.wick(kFalling), p.row(100)}};
}

BodyPoints patternBodies()
{
    // The engulfing pair: its rising bar and the falling bar before it.
    const Picture p(kPatternWidth, kPatternHeight, kPatternTop, kPatternBottom, kPatternStep);
    return {{p.wick(kPatterns[7]), p.row(98.5)}, {p.wick(kPatterns[6]), p.row(98)}};
}
