#include "chart/mark_space.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int kGap = 2;  // free rows between a mark and what it stands next to
}  // namespace

void MarkSpace::forgetEarlierDrawing(const Canvas& image)
{
    if (image.generation() == generation_) return;
    generation_ = image.generation();
    candles_.clear();
    marks_.clear();
}

void MarkSpace::addCandle(const Canvas& image, const QRect& area)
{
    forgetEarlierDrawing(image);
    if (!area.isEmpty()) candles_.push_back(area);
}

const QRect* MarkSpace::firstInTheWay(const QRect& r) const
{
    for (const QRect& c : candles_)
        if (c.intersects(r)) return &c;
    for (const Mark& m : marks_)
        if (m.place.intersects(r)) return &m.place;
    return nullptr;
}

MarkSpace::Placement MarkSpace::take(const Canvas& image, QSize size, int left, int column, bool above,
                                     const QString& what)
{
    forgetEarlierDrawing(image);
    Placement p;
    for (const QRect& c : candles_)
        if (c.left() <= column && column <= c.right()) p.candle = c;
    left = std::clamp(left, 0, std::max(image.width() - size.width(), 0));
    for (const Mark& m : marks_)
        if (m.what == what && m.place.size() == size && m.place.left() == left) {
            p.mark = m.place;
            return p;
        }
    // Without a candle the mark stands from the picture's top edge down.
    const int anchorTop = p.candle.isEmpty() ? 0 : p.candle.top();
    const int anchorBottom = p.candle.isEmpty() ? -1 : p.candle.bottom();
    const auto next = [&](bool up) {
        return QRect(QPoint(left, up ? anchorTop - kGap - size.height() : anchorBottom + 1 + kGap), size);
    };
    const auto search = [&](bool up) -> std::optional<QRect> {
        QRect r = next(up);
        while (r.top() >= 0 && r.bottom() < image.height()) {
            const QRect* obstacle = firstInTheWay(r);
            if (!obstacle) return r;
            if (up)
                r.moveBottom(obstacle->top() - 1 - kGap);
            else
                r.moveTop(obstacle->bottom() + 1 + kGap);
        }
        return std::nullopt;
    };
    std::optional<QRect> place = search(above);
    if (!place) place = search(!above);
    if (!place) place = leastCovering(image, next(above));
    p.mark = *place;
    marks_.push_back({p.mark, what});
    return p;
}

QRect MarkSpace::leastCovering(const Canvas& image, QRect r) const
{
    const auto covered = [&](const QRect& at) {
        long long pixels = 0;
        for (const QRect& c : candles_) pixels += static_cast<long long>((at & c).width()) * (at & c).height();
        for (const Mark& m : marks_) pixels += static_cast<long long>((at & m.place).width()) * (at & m.place).height();
        return pixels;
    };
    const int lowest = std::max(image.height() - r.height(), 0);
    r.moveTop(std::clamp(r.top(), 0, lowest));
    long long fewest = covered(r);
    QRect best = r;
    for (int top = 0; top <= lowest && fewest > 0; ++top) {
        r.moveTop(top);
        const long long c = covered(r);
        if (c < fewest) {
            fewest = c;
            best = r;
        }
    }
    return best;
}

bool MarkSpace::isFree(const Canvas& image, const QRect& area) const
{
    return image.generation() != generation_ || !firstInTheWay(area);
}

std::vector<QRect> MarkSpace::marks(const Canvas& image) const
{
    std::vector<QRect> places;
    if (image.generation() != generation_) return places;
    for (const Mark& m : marks_) places.push_back(m.place);
    return places;
}

QPoint placeClearOfMarks(QSize area, QSize box, const std::vector<QRect>& marks, QPoint current)
{
    constexpr int kStep = 10;
    const int right = std::max(area.width() - box.width(), 0);
    const int bottom = std::max(area.height() - box.height(), 0);
    const auto covered = [&](QPoint at) {
        const QRect r(at, box);
        long long pixels = 0;
        for (const QRect& m : marks) {
            const QRect both = r & m;
            pixels += static_cast<long long>(both.width()) * both.height();
        }
        return pixels;
    };
    QPoint best(std::clamp(current.x(), 0, right), std::clamp(current.y(), 0, bottom));
    long long fewest = covered(best);
    for (int y = 0; y <= bottom && fewest > 0; y += kStep)
        for (int x = 0; x <= right && fewest > 0; x += kStep) {
            const long long c = covered({x, y});
            if (c < fewest) {
                fewest = c;
                best = {x, y};
            }
        }
    return best;
}
