#include "shell/window_catalog.h"

#include "calculators/tfrm001.h"
#include "calculators/tfrm002.h"
#include "calculators/tfrm101.h"
#include "calculators/tfrm102.h"
#include "calculators/tfrm103.h"
#include "calculators/tfrm104.h"
#include "calculators/tfrm105.h"
#include "calculators/tfrm201.h"
#include "calculators/tfrm301.h"
#include "chart/command_codes.h"
#include "chart/rptstk001.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk168.h"
#include "indicators/tfmstk303.h"
#include "patterns/tfmstk301.h"
#include "patterns/tfmstk304.h"
#include "patterns/tfmstk995.h"
#include "shell/tfmstk007.h"
#include "shell/tfmstk009.h"
#include "shell/tfmstk310.h"
#include "shell/tfmstk311.h"
#include "shell/tfmstk402.h"
#include "shell/tfrm000.h"
#include "signals/tfmstk307.h"
#include "update/tfmstk305.h"
#include "update/tfmstk306.h"
#include "update/tfmstk308.h"
#include "update/tfrm_db_trans.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// A new analysis or scan window: the child windows are listed under "分析畫面",
// the window is sized for the screen, and the control board is shown through the
// mailbox like any panel command.
// The window opens at its menu size, widened or heightened where its charts,
// value strip and board need more at full size; the frame keeps it in its client
// area, where it lays its charts out smaller when the area is smaller still.
void openAnalysisWindow(Tfrm000& frame, Tfmstk001* window, QSize size)
{
    QMdiSubWindow* child = frame.addChild(window, size);
    const QSize whole = window->wholeSize() + (child->size() - window->size());
    child->resize(child->size().expandedTo(whole));
    frame.sendCommand(&tCommandMailbox::PanelCommand, QString::fromLatin1(command::code::PanelBoard), false);
    // Showing the board may have changed the window's size.
    frame.keepInside(child);
}

}  // namespace

void connectWindowCatalog(Tfrm000& frame)
{
    using Flag = tToolWindowOpenFlag;
    frame.setNewWindow(QStringLiteral("K2"), [&frame]() -> Form* {
        const int width = frame.screenWidth();
        frame.ensureLayoutSizes();
        frame.useAnalysisWindowMenu();
        auto* window = new Tfmstk001;
        openAnalysisWindow(frame, window, width >= 800 ? QSize(800, 800) : window->size());
        return nullptr;
    });
    frame.setNewWindow(QStringLiteral("N68"), [&frame]() -> Form* {
        const int width = frame.screenWidth();
        frame.ensureLayoutSizes();
        frame.useAnalysisWindowMenu();
        auto* window = new Tfmstk168;
        const QSize size = width >= 1024 ? QSize(1024, 680) : width >= 800 ? QSize(800, 800) : window->size();
        openAnalysisWindow(frame, window, size);
        return nullptr;
    });
    frame.setNewWindow(
        QStringLiteral("N49"), [] { return new Tfmstk307; }, QSize(730, 537));
    frame.setNewWindow(
        QStringLiteral("N67"), [] { return new Tfmstk995; }, QSize(823, 600));
    frame.setSingleWindow(QStringLiteral("N17"), [] { return new Tfmstk007; }, &Flag::Tfmstk007, {600, 550});
    frame.setSingleWindow(QStringLiteral("N24"),
                          [&frame] {
                              frame.useAnalysisWindowMenu();
                              return new Tfmstk009;
                          },
                          &Flag::Tfmstk009, {640, 560});
    frame.setSingleWindow(QStringLiteral("N20"), [] { return new Tfmstk402; }, &Flag::Tfmstk402, {780, 500});
    // "k線設定" (kept hidden): a new threshold window at its built place for every click.
    frame.setNewWindow(QStringLiteral("k4"), [&frame]() -> Form* {
        QMdiSubWindow* child = frame.addChild(new Tfmstk301, QSize(696, 480));
        child->move(111, 338);
        frame.keepInside(child);
        return nullptr;
    });
    Tfmstk001::ChildWindowOpener = [&frame](Form* window, QSize size) { frame.addChild(window, size); };
    Tfmstk001::StockLookupOpener = [] {
        if (frm000) frm000->item(QStringLiteral("N20"))->trigger();
    };
    // The help window's size depends on the screen at the moment it opens, so it is
    // placed here rather than at a size fixed when the menu was wired; its first
    // activation then fits the browser to that size.
    frame.setSingleWindow(
        QStringLiteral("N46"),
        [&frame]() -> Form* {
            frame.addChild(new Tfmstk310, Tfmstk310::sizeForScreen(frame.screenWidth()));
            return nullptr;
        },
        &Flag::Tfmstk310);
    frame.setNewWindow(
        QStringLiteral("N29"), [] { return new Tfmstk306; }, QSize(600, 480));
    frame.setSingleWindow(
        QStringLiteral("N25"), [] { return new Tfmstk303; }, &tToolWindowOpenFlag::Tfmstk303, QSize(450, 400));
    // A scheme saved in the settings window reaches the charts that are open now.
    Tfmstk303::SchemeSaved = [&frame](const QString& showType) {
        for (QMdiSubWindow* child : frame.mdiArea()->subWindowList())
            if (auto* chart = qobject_cast<Tfmstk001*>(child->widget())) chart->takeColorScheme(showType);
    };
    frame.setSingleWindow(QStringLiteral("K5"), [] { return new Tfmstk304; }, &Flag::Tfmstk304, {650, 522});
    frame.setNewWindow(
        QStringLiteral("N38"), [] { return new Tfmstk305; }, QSize(450, 400));
    frame.setSingleWindow(QStringLiteral("N64"), [] { return new Tfmstk311; }, &Flag::Tfmstk311, {500, 300});
    frame.setSingleWindow(
        QStringLiteral("K1"), [] { return new Tfmstk308; }, &tToolWindowOpenFlag::Tfmstk308, QSize(600, 480));
    // The maintenance window is a top-level window of its own, not a child of the frame.
    frame.setNewWindow(QStringLiteral("N14"), [&frame]() -> Form* {
        frame.showOverFrame(new TfrmDbTrans(&frame));
        return nullptr;
    });
    // The calculators, each a new window at its built size; their menu groups stay hidden.
    const auto calculator = [&frame](const char* item, auto make) {
        frame.setNewWindow(QString::fromLatin1(item), [&frame, make]() -> Form* {
            CalculatorFrame* window = make();
            frame.addChild(window, window->builtSize());
            return nullptr;
        });
    };
    calculator("N3", [] { return new Tfrm001; });
    calculator("N4", [] { return new Tfrm002; });
    calculator("N5", [] { return new Tfrm101; });
    calculator("N6", [] { return new Tfrm102; });
    calculator("N7", [] { return new Tfrm103; });
    calculator("N8", [] { return new Tfrm104; });
    calculator("N9", [] { return new Tfrm105; });
    calculator("NPVIRR1", [] { return new Tfrm201; });
    frame.setNewWindow(QStringLiteral("N12"), [&frame]() -> Form* {
        frame.addChild(new Tfrm301, Tfrm301::kBuiltSize)->showMaximized();
        return nullptr;
    });
    // "畫面列印": the active window saves its pictures through the mailbox, then the
    // report of those pictures opens in a printout window of its own.
    QAction* print = frame.item(QStringLiteral("N47"));
    print->setEnabled(true);
    QObject::connect(print, &QAction::triggered, &frame, [&frame] {
        QMdiArea* mdi = frame.mdiArea();
        if (mdi->subWindowList().isEmpty()) return;
        QMdiSubWindow* active = mdi->activeSubWindow();
        if (!active) active = mdi->subWindowList(QMdiArea::ActivationHistoryOrder).last();
        auto* analysis = qobject_cast<Tfmstk001*>(active->widget());
        frame.sendCommand(&tCommandMailbox::MainCommand, QString::fromLatin1(command::code::Print), false);
        if (Trptstk001* report = makeScreenPrintout(analysis)) frame.addChild(report, QSize(700, 600));
    });
}
