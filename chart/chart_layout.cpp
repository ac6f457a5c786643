#include "chart_layout.h"

#include "number_text.h"

#include <stdexcept>

namespace {

constexpr double kScale = 1.4;
constexpr double kWidthAllowance = 35;
constexpr double kPaneHeight = 60;
constexpr double kStripHeight = 20;
constexpr std::array<int, 4> kLabelOffsets{5, 25, 45, 65};
constexpr int kLabelIndent = 25;

}  // namespace

double displayRatio(const QString& text)
{
    const QString t = text.trimmed();
    const auto number = numtext::parse(t.left(t.size() >= 4 ? 3 : 2));
    if (!number) throw std::invalid_argument("'" + t.toStdString() + "' is not a valid display ratio");
    return *number * 0.01;
}

ChartLayout layoutCharts(const ChartLayoutInput& in)
{
    const double ratio = displayRatio(in.ratioText);
    const double w = in.boardVisible ? in.sizes.WithBoard - in.boardWidth - in.sBar2Width - kWidthAllowance
                                     : in.sizes.WithoutBoard - in.sBar2Width - kWidthAllowance;
    // 1.4 times the base first, then the ratio: 170 × 1.4 is 237.99…, so 237 pixels.
    const double chartWidth = w * kScale * ratio;
    const double chartHeight = in.sizes.BaseHeight * kScale * ratio;
    const double paneHeight = kPaneHeight * kScale * ratio;
    const double stripHeight = kStripHeight * kScale * ratio;

    ChartLayout l;
    const int width = static_cast<int>(chartWidth);
    const int left = in.panel3.left();
    l.panel3 = QRect(left, in.panel3.top(), width, in.panel3.height());
    l.image1 = QRect(left, l.panel3.top() + l.panel3.height(), width, static_cast<int>(stripHeight));
    l.paintBox1 = QRect(left, l.image1.top() + l.image1.height(), width, static_cast<int>(chartHeight));
    l.image2 = QRect(left, l.paintBox1.top() + l.paintBox1.height(), width, static_cast<int>(paneHeight));
    l.image3 = QRect(left, l.image2.top() + l.image2.height(), width, static_cast<int>(paneHeight));
    l.sBar1 = QRect(left, l.image3.top() + l.image3.height(), width, in.sBar1Height);
    l.sBar2 = QRect(left + width, l.paintBox1.top(), in.sBar2Width, l.paintBox1.height());
    const int boardHeight = static_cast<int>(stripHeight + chartHeight + paneHeight + paneHeight + in.panel3.height());
    l.panel1 = QRect(l.sBar2.left() + l.sBar2.width(), l.panel3.top(), in.boardWidth, boardHeight);
    l.dayLineTop = l.image1.top();
    l.dayLineHeight = l.paintBox1.height() + l.image2.height() + l.image3.height() + l.image1.height();
    // lbIndex1, 2, 5, 6 on the upper pane, 3, 4, 7, 8 on the lower one.
    const std::array<int, 8> pane{0, 0, 1, 1, 0, 0, 1, 1};
    const std::array<int, 8> slot{0, 1, 0, 1, 2, 3, 2, 3};
    for (int i = 0; i < 8; ++i) {
        const QRect& image = pane[i] == 0 ? l.image2 : l.image3;
        l.labels[i] = QPoint(image.left() + kLabelIndent, image.top() + kLabelOffsets[slot[i]]);
    }
    return l;
}
