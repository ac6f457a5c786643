#include "chart/chart_layout.h"

#include "platform/number_text.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr double kScale = 1.4;
constexpr double kWidthAllowance = 35;
constexpr double kPaneHeight = 60;
constexpr double kStripHeight = 20;
constexpr std::array<int, 4> kLabelOffsets{5, 25, 45, 65};
constexpr int kLabelIndent = 25;
// The smallest ratio the list offers; a room smaller than that scrolls.
constexpr double kSmallestRatio = 0.1;

// The highest ratio, not above the chosen one, at which the chart column and the
// board fit the room side by side. Sizes are compared as the pixels they become.
double fittedRatio(const ChartLayoutInput& in, double ratio, double baseWidth, int boardWidth)
{
    if (in.room.isEmpty() || baseWidth <= 0) return ratio;
    int roomWidth = in.room.width();
    if (in.boardVisible && in.panel3.top() + in.boardNeeds.height() > in.room.height()) roomWidth -= in.scrollBarExtent;
    const int chartRoom = roomWidth - in.panel3.left() - in.sBar2Width - (in.boardVisible ? boardWidth : 0);
    const int columnRoom = in.room.height() - in.panel3.bottom() - 1 - in.sBar1Height;
    const auto px = [](double v) { return static_cast<int>(v); };
    const auto column = [&](double r) {
        return std::max(px(kStripHeight * kScale * r), in.dateStripMinHeight) + px(in.sizes.BaseHeight * kScale * r) +
               2 * px(kPaneHeight * kScale * r);
    };
    double fitted = ratio;
    if (px(baseWidth * kScale * ratio) > chartRoom) fitted = std::min(fitted, chartRoom / (baseWidth * kScale));
    if (column(ratio) > columnRoom) {
        fitted = std::min(fitted, columnRoom / ((in.sizes.BaseHeight + 2 * kPaneHeight + kStripHeight) * kScale));
        // A date strip at its least height leaves the rest of the column less room.
        fitted = std::min(fitted, std::max(columnRoom - in.dateStripMinHeight, 0) /
                                      ((in.sizes.BaseHeight + 2 * kPaneHeight) * kScale));
    }
    return std::max(fitted, std::min(ratio, kSmallestRatio));
}

}  // namespace

double displayRatio(const QString& text)
{
    const QString t = text.trimmed();
    const auto number = numtext::parse(t.left(t.size() >= 4 ? 3 : 2));
    if (!number) throw std::invalid_argument("'" + t.toStdString() + "' is not a valid display ratio");
    return *number * 0.01;
}

ChartLayout chartLayoutFor(const ChartLayoutInput& in)
{
    // A board whose pages need more than its built size grows to hold them whole.
    const int boardWidth = std::max(in.boardWidth, in.boardNeeds.width());
    const double w = in.boardVisible ? in.sizes.WithBoard - boardWidth - in.sBar2Width - kWidthAllowance
                                     : in.sizes.WithoutBoard - in.sBar2Width - kWidthAllowance;
    const double ratio = fittedRatio(in, displayRatio(in.ratioText), w, boardWidth);
    // 1.4 times the base first, then the ratio: 170 × 1.4 is 237.99…, so 237 pixels.
    const double chartWidth = w * kScale * ratio;
    const double chartHeight = in.sizes.BaseHeight * kScale * ratio;
    const double paneHeight = kPaneHeight * kScale * ratio;
    const double stripHeight = std::max(kStripHeight * kScale * ratio, static_cast<double>(in.dateStripMinHeight));

    ChartLayout l;
    l.ratio = ratio;
    const int width = static_cast<int>(chartWidth);
    const int left = in.panel3.left();
    // The value strip is never narrower than its widest text.
    l.panel3 = QRect(left, in.panel3.top(), std::max(width, in.stripMinWidth), in.panel3.height());
    l.image1 = QRect(left, l.panel3.top() + l.panel3.height(), width, static_cast<int>(stripHeight));
    l.paintBox1 = QRect(left, l.image1.top() + l.image1.height(), width, static_cast<int>(chartHeight));
    l.image2 = QRect(left, l.paintBox1.top() + l.paintBox1.height(), width, static_cast<int>(paneHeight));
    l.image3 = QRect(left, l.image2.top() + l.image2.height(), width, static_cast<int>(paneHeight));
    l.sBar1 = QRect(left, l.image3.top() + l.image3.height(), width, in.sBar1Height);
    l.sBar2 = QRect(left + width, l.paintBox1.top(), in.sBar2Width, l.paintBox1.height());
    const int boardHeight = static_cast<int>(stripHeight + chartHeight + paneHeight + paneHeight + in.panel3.height());
    l.panel1 = QRect(std::max(l.sBar2.right(), l.panel3.right()) + 1, l.panel3.top(), boardWidth,
                     std::max(boardHeight, in.boardNeeds.height()));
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

QSize layoutExtent(const ChartLayout& l, bool boardVisible)
{
    QRect used = l.panel3 | l.sBar1 | l.sBar2;
    if (boardVisible) used |= l.panel1;
    return {used.right() + 1, used.bottom() + 1};
}
