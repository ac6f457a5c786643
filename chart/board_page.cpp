#include "board_page.h"

#include <algorithm>

namespace {

// Filled by the subsystems at start-up, before any window is built, and only read
// afterwards; everything runs on the user-interface thread.
std::vector<BoardPageSpec>& pages()
{
    static std::vector<BoardPageSpec> list;
    return list;
}

std::vector<ChartLayerSpec>& layers()
{
    static std::vector<ChartLayerSpec> list;
    return list;
}

bool shownIn(int windows, BoardWindow window)
{
    return (windows & static_cast<int>(window)) != 0;
}

}  // namespace

void registerBoardPage(BoardPageSpec spec)
{
    auto& list = pages();
    std::erase_if(list, [&](const BoardPageSpec& s) { return s.pageName == spec.pageName; });
    list.push_back(std::move(spec));
    std::stable_sort(list.begin(), list.end(), [](const BoardPageSpec& a, const BoardPageSpec& b) { return a.order < b.order; });
}

void registerChartLayer(ChartLayerSpec spec)
{
    auto& list = layers();
    list.push_back(std::move(spec));
    std::stable_sort(list.begin(), list.end(), [](const ChartLayerSpec& a, const ChartLayerSpec& b) { return a.order < b.order; });
}

std::vector<BoardPageSpec> boardPagesFor(BoardWindow window)
{
    std::vector<BoardPageSpec> result;
    for (const BoardPageSpec& s : pages())
        if (shownIn(s.windows, window)) result.push_back(s);
    return result;
}

std::vector<ChartLayerSpec> chartLayersFor(BoardWindow window)
{
    std::vector<ChartLayerSpec> result;
    for (const ChartLayerSpec& s : layers())
        if (shownIn(s.windows, window)) result.push_back(s);
    return result;
}

const BoardPageSpec* registeredBoardPage(const QString& panelName)
{
    for (const BoardPageSpec& s : pages())
        if (s.panelName == panelName) return &s;
    return nullptr;
}
