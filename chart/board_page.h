#pragma once

#include "chart/bar_data.h"
#include "chart/chart_layout.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ChartImage;
class QMouseEvent;
class QWidget;
class ChartHost;

// How a subsystem attaches to the analysis and scan windows.
//
// A subsystem (patterns/, signals/, waves/, …) keeps its control-board page and what
// it paints over the chart in its own folder. It registers them once, before the
// first window is built, from a function of its own that the shell's start-up calls
// (see shell/subsystems.cpp):
//
//   void attachWavePages()
//   {
//       BoardPageRegistration page;
//       page.order = 70;  // between the board's own pages, see BoardPageRegistration::order
//       page.pageName = "tb18A";
//       page.panelName = "Pl17B";
//       page.caption = "波段分析";
//       page.create = [](ChartHost& host, QWidget& panel) { return std::make_unique<WavePage>(host, panel); };
//       registerBoardPage(std::move(page));
//
//       ChartLayerRegistration lines;
//       lines.order = 10;
//       lines.create = [](ChartHost& host) { return std::make_unique<WaveLines>(host); };
//       registerChartLayer(std::move(lines));
//   }
//
// Every window built afterwards asks its control board for a frame per page (a tab
// page holding a named panel of fixed height, with a vertical layout), lets the
// page fill the panel, and from then on hands the page its main codes, the mouse
// events on the chart pictures and the day-line click; its layers paint after every
// full redraw. The analysis window itself names no subsystem, and a page or layer
// sees its window only as a ChartHost (chart_host.h).

// One page of the control board, owned by its window.
class BoardPage {
public:
    virtual ~BoardPage() = default;

    // A main code of the command mailbox the window did not act on itself; true
    // when the page acted on it. Runs only while the window shows a chart.
    virtual bool takeMainCode(const QString& /*code*/) { return false; }
    // A new query is about to draw the chart.
    virtual void queryStarted() {}
    // Marks were written on the price chart and the picture is shown again.
    virtual void chartRefreshed() {}
    // A stock handed over by the stock scan has been queried and drawn, with the
    // page that took the hand-off's code in front.
    virtual void stockHandedOver() {}
    // A mouse press, move or release over one of the chart pictures, in the
    // picture's coordinates; true when the page used it.
    virtual bool chartMouseEvent(ChartImage& /*image*/, QMouseEvent& /*event*/) { return false; }

    // The day-line click runs its analyses in a fixed order: the pages' steps
    // before the indicator reading, the reading, then the pages' steps after it.
    enum class DayLineStage { BeforeReading, AfterReading };
    // The bar under the day line was clicked.
    virtual void dayLineClicked(const StkData::tStkData& /*bar*/, DayLineStage /*stage*/) {}
};

// What a subsystem paints over the chart, owned by its window.
class ChartLayer {
public:
    virtual ~ChartLayer() = default;
    // Runs after every full redraw of the chart (the pictures and both sub-panes
    // drawn), in the order of the layers; in the scan window, whose redraw keeps
    // its chart, also over the chart as it stands.
    virtual void paint() = 0;
};

// A layer that runs one step of its window after every full redraw, such as a
// page's own marks, for a subsystem whose page owns what it paints.
class StepLayer : public ChartLayer {
public:
    explicit StepLayer(std::function<void()> step) : step_(std::move(step)) {}
    void paint() override { step_(); }

private:
    std::function<void()> step_;
};

// The windows a page appears in.
enum class BoardWindow { Analysis = 1, Scan = 2 };
inline constexpr int kAllBoardWindows = static_cast<int>(BoardWindow::Analysis) | static_cast<int>(BoardWindow::Scan);

struct BoardPageRegistration {
    int order = 0;         // tabs follow this order; the board's own pages use 20, 30, 50 and 60
    QString pageName;      // the tab page's object name
    QString panelName;     // the panel's object name
    QString caption;       // the tab's caption
    QString dropCaption;   // the caption of the page that takes the panel when it is docked back
    QString panelCode;     // the panel code that shows the panel; empty for none
    bool tabShown = true;  // a hidden tab shows when a code brings its page forward
    int panelHeight = kPagePanelHeight;
    int windows = kAllBoardWindows;  // BoardWindow flags
    std::function<std::unique_ptr<BoardPage>(ChartHost& host, QWidget& panel)> create;
};

struct ChartLayerRegistration {
    int order = 0;
    int windows = kAllBoardWindows;  // BoardWindow flags
    std::function<std::unique_ptr<ChartLayer>(ChartHost& host)> create;
};

// The create function of a page made from its host and its panel.
template <class Page>
std::unique_ptr<BoardPage> makeBoardPage(ChartHost& host, QWidget& panel)
{
    return std::make_unique<Page>(host, panel);
}

// Adds a page or a layer for the windows built afterwards; a page whose name is
// already registered is replaced.
void registerBoardPage(BoardPageRegistration registration);
void registerChartLayer(ChartLayerRegistration registration);

// The registered pages and layers of a window kind, in their order.
std::vector<BoardPageRegistration> boardPagesFor(BoardWindow window);
std::vector<ChartLayerRegistration> chartLayersFor(BoardWindow window);
// The registered page whose panel has this name; null for none.
const BoardPageRegistration* registeredBoardPage(const QString& panelName);
