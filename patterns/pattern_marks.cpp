#include "patterns/pattern_marks.h"

#include "patterns/pattern_recognizers.h"

namespace {
constexpr int kSmallestFont = 1;
constexpr int kLargestFont = 72;
}  // namespace

AutoScan autoScanOfItem(int item)
{
    switch (item) {
    case 1: return AutoScan::TwoBar;
    case 2: return AutoScan::ThreeBar;
    case 3: return AutoScan::User;
    default: return AutoScan::None;
    }
}

std::optional<MarkedPatterns> markPatterns(const StkDataList& bars, AutoScan scan, const NameMarkPlace& place,
                                           const UserPatternSlice& userPatterns)
{
    if (scan == AutoScan::None || bars.empty()) return std::nullopt;
    const RecognizerMode chartMode = RecognizerMode::ChartMark;
    const RecognizerOutputs out{nullptr, &place};
    const int count = static_cast<int>(bars.size());
    MarkedPatterns marked{count - 1, 0};
    // The newest bars first: where the names of close patterns cannot all stand
    // over their own bars, those a trader acts on keep theirs, and the older ones
    // move left, away from them.
    for (int i = count - 1; i >= 0; --i) {
        QString name;
        switch (scan) {
        case AutoScan::TwoBar: name = FindKType2(bars, i, chartMode, out); break;
        case AutoScan::ThreeBar: name = FindKType3(bars, i, chartMode, out); break;
        case AutoScan::User: name = FindMyKType(bars, i, chartMode, userPatterns, out); break;
        case AutoScan::None: break;
        }
        if (!name.isEmpty()) ++marked.Found;
    }
    return marked;
}

std::optional<int> markFontSizeOf(const QString& text)
{
    bool whole = false;
    const int size = text.trimmed().toInt(&whole);
    if (!whole || size < kSmallestFont || size > kLargestFont) return std::nullopt;
    return size;
}
