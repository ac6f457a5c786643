/*
 * Keeps two registries, one of control-board pages and one of chart layers, as function-local
 * statics built on first use. Each registration keeps its list sorted by order. The query
 * functions filter by window flag and return copies, so a window can hold its list after later
 * registrations.
 */
#include "chart/board_page.h"

#include <algorithm>

namespace {

// Filled by the subsystems at start-up, before any window is built, and only read
// afterwards; everything runs on the user-interface thread.
std::vector<BoardPageRegistration>& pages()
{
    static std::vector<BoardPageRegistration> list;
    return list;
}

std::vector<ChartLayerRegistration>& layers()
{
    static std::vector<ChartLayerRegistration> list;
    return list;
}

// windows is a bit mask: kAllBoardWindows is 1 | 2 = 3, and 3 & Scan (2) is non-zero, so the page
// shows in the scan window.
bool shownIn(int windows, BoardWindow window) { return (windows & static_cast<int>(window)) != 0; }

}  // namespace

void registerBoardPage(BoardPageRegistration registration)
{
    auto& list = pages();
    // The old entry is erased first, so the replacement is sorted by its own order. stable_sort
    // keeps pages with equal orders in registration order, which puts a replaced page behind its
    // equals.
    std::erase_if(list, [&](const BoardPageRegistration& s) { return s.pageName == registration.pageName; });
    list.push_back(std::move(registration));
    std::stable_sort(list.begin(), list.end(),
                     [](const BoardPageRegistration& a, const BoardPageRegistration& b) { return a.order < b.order; });
}

void registerChartLayer(ChartLayerRegistration registration)
{
    auto& list = layers();
    // Layers are not matched by name; registering one twice gives two layers.
    list.push_back(std::move(registration));
    std::stable_sort(list.begin(), list.end(), [](const ChartLayerRegistration& a, const ChartLayerRegistration& b) {
        return a.order < b.order;
    });
}

std::vector<BoardPageRegistration> boardPagesFor(BoardWindow window)
{
    std::vector<BoardPageRegistration> result;
    for (const BoardPageRegistration& s : pages())
        if (shownIn(s.windows, window)) result.push_back(s);
    return result;
}

std::vector<ChartLayerRegistration> chartLayersFor(BoardWindow window)
{
    std::vector<ChartLayerRegistration> result;
    for (const ChartLayerRegistration& s : layers())
        if (shownIn(s.windows, window)) result.push_back(s);
    return result;
}

const BoardPageRegistration* registeredBoardPage(const QString& panelName)
{
    // The first page in order whose panel matches wins. The pointer points into the registry, so
    // it holds only until the next registration changes the list.
    for (const BoardPageRegistration& s : pages())
        if (s.panelName == panelName) return &s;
    return nullptr;
}
