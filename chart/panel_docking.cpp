#include "chart/panel_docking.h"

#include "chart/control_board.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tool window a page's panel floats in once it is dragged off the board.
// Closing it hides the panel, which stays here until it is shown again.
class UndockedPageWindow : public QWidget {
public:
    UndockedPageWindow(QWidget* panel, QWidget* window) : QWidget(window, Qt::Tool), panel_(panel)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The panel's fixed height holds the window's height; its width is free.
        layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
        layout->addWidget(panel);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        panel_->hide();
        event->accept();
    }

private:
    QWidget* panel_;
};

}  // namespace

QString dockDropCaption(const QString& controlName) { return ControlBoard::dropCaption(controlName); }

PanelDocking::PanelDocking(ControlBoard& board, QWidget* window) : QObject(window), board_(board), window_(window)
{
    for (QWidget* panel : board.dockablePanels()) {
        pages_.insert(panel, panel->parentWidget());
        panel->installEventFilter(this);
    }
}

PanelDocking::~PanelDocking() = default;

bool PanelDocking::isFloating(const QWidget* panel)
{
    return panel->parentWidget() && panel->parentWidget()->isWindow();
}

QWidget* PanelDocking::ownPage(QWidget* panel) const { return pages_.value(panel); }

bool PanelDocking::Panel1DockOver(const QPoint& globalPos) const
{
    return board_.isVisible() && board_.rect().contains(board_.mapFromGlobal(globalPos));
}

void PanelDocking::PageControl2DockDrop(QWidget* panel)
{
    QWidget* page = ownPage(panel);
    if (isFloating(panel)) {
        QWidget* host = panel->parentWidget();
        static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, panel);
        host->deleteLater();
    }
    // The panel's own page takes it back at the end of the board, where a page
    // for the dropped panel belongs; so no empty page stays behind for the codes
    // that show the wave and buy/sell pages.
    QTabWidget* tabs = board_.PageControl2;
    tabs->removeTab(tabs->indexOf(page));
    tabs->setCurrentIndex(tabs->addTab(page, dockDropCaption(panel->objectName())));
    board_.refreshPageTabs();
    panel->show();
}

void PanelDocking::floatPanel(QWidget* panel, const QPoint& globalTopLeft)
{
    if (!isFloating(panel)) {
        const QSize size = panel->size();
        auto* host = new UndockedPageWindow(panel, window_);
        host->resize(size);
        endDock(panel);
    }
    panel->show();
    QWidget* host = panel->parentWidget();
    host->setGeometry(QRect(globalTopLeft, host->size()));
    host->show();
}

void PanelDocking::showPanel(QWidget* panel)
{
    if (!panel->isHidden()) return;
    if (isFloating(panel))
        PageControl2DockDrop(panel);
    else
        panel->show();
}

void PanelDocking::endDock(QWidget* panel) { board_.setPageTabVisible(ownPage(panel), false); }

bool PanelDocking::eventFilter(QObject* watched, QEvent* event)
{
    auto* panel = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::HideToParent:
        // A floating panel hidden by a command takes its window with it.
        if (isFloating(panel)) panel->parentWidget()->hide();
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        dragged_ = panel;
        pressPos_ = mouse->globalPosition().toPoint();
        grabOffset_ = pressPos_ - panel->mapToGlobal(QPoint(0, 0));
        dragging_ = false;
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (panel != dragged_ || !(mouse->buttons() & Qt::LeftButton)) break;
        const QPoint pos = mouse->globalPosition().toPoint();
        if (!dragging_ && (pos - pressPos_).manhattanLength() < QApplication::startDragDistance()) break;
        dragging_ = true;
        if (!dockFrame_) dockFrame_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
        dockFrame_->setGeometry(QRect(pos - grabOffset_, panel->size()));
        dockFrame_->show();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (panel != dragged_ || mouse->button() != Qt::LeftButton) break;
        const bool dropped = dragging_;
        dragged_ = nullptr;
        dragging_ = false;
        if (!dropped) break;
        if (dockFrame_) dockFrame_->hide();
        const QPoint pos = mouse->globalPosition().toPoint();
        if (Panel1DockOver(pos))
            PageControl2DockDrop(panel);
        else
            floatPanel(panel, pos - grabOffset_);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
