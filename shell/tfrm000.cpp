/*
 * Builds the main window: a frame of child windows, with a menu made from the kMenu table and
 * every item and submenu kept by name so that other code can wire them. Menu commands leave a code
 * in a slot of fmstk998's mailbox and then run the activation handling of the active child or of
 * every child. setNewWindow and setSingleWindow wire items to makers, and addChild places the
 * forms they return in the area. keepInside holds windows inside the client area when the viewport
 * resizes, when a child is restored and after tiling. The frame's own activation sets the chart
 * layout sizes by screen width; a warning time stamp stops the warning box's return of focus from
 * warning again.
 */
#include "shell/tfrm000.h"

#include "indicators/tfmstk002.h"
#include "indicators/tfmstk008.h"
#include "patterns/tfmstk006.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "shell/menu_commands.h"
#include "signals/tfmstk010.h"
#include "state/open_flags.h"
#include "state/tfmstk998.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>

// Starts null and nothing in this file assigns it; the catalog's lookup opener checks it before
// use.
Tfrm000* frm000 = nullptr;

namespace {

// One row of the main menu: the item's name, its caption, its parent submenu
// (empty for a top menu), whether it shows at start, whether it is a submenu.
struct MenuRow {
    // The key of the item in items_, and for a submenu also in menus_.
    const char* name;
    const char* caption;
    // Must name a submenu row earlier in kMenu, because buildMenu looks the parent up in menus_ as
    // it goes; a later or unknown name gives a null menu.
    const char* parent;
    // Rows built hidden stay hidden until showHiddenItems.
    bool visible;
    // A submenu row gets its own QMenu in menus_, and its menu action goes into items_ like any
    // item.
    bool submenu;
};

// The whole menu in its order; the hidden groups stay hidden.
const MenuRow kMenu[] = {
    {"N1", "利息計算", "", false, true},
    {"N3", "單利計算", "N1", true, false},
    {"N4", "複利計算", "N1", true, false},
    {"N2", "年金計算", "", false, true},
    {"N5", "每期固定支付", "N2", true, false},
    {"N6", "每期變動定支付", "N2", true, false},
    {"N7", "固定利率貸款分析", "N2", true, false},
    {"N8", "變動利率貸款分析", "N2", true, false},
    {"N9", "永續年金", "N2", true, false},
    {"N10", "商業決策", "", false, true},
    {"NPVIRR1", "NPV與IRR分析", "N10", true, false},
    {"N11", "證券評價", "", false, true},
    {"N12", "資本市場定價理論", "N11", true, false},
    {"N13", "轉檔", "", true, true},
    {"N14", "轉加權指數", "N13", false, false},
    {"N29", "自動更新資料", "N13", true, false},
    {"N38", "手動下載資料", "N13", true, false},
    {"K1", "手動轉檔", "N13", true, false},
    {"N15", "分析畫面", "", true, true},
    {"K2", "新分析主畫面", "N15", true, false},
    {"N19", "行情對照表", "N15", true, false},
    {"N24", "每日收盤價", "N15", true, false},
    {"N47", "畫面列印", "N15", true, false},
    {"N20", "股票代號查詢", "N15", true, false},
    {"N21", "面板", "", true, true},
    {"N52", "操作面板", "N21", true, false},
    {"N41", "價格分析面版", "N21", true, false},
    {"N42", "指標分析面板", "N21", true, false},
    {"N43", "顯示面板", "N21", true, false},
    {"N44", "繪圖面板", "N21", true, false},
    {"N45", "個股查詢面板", "N21", true, false},
    {"N51", "資訊顯示面板", "N21", true, false},
    {"N54", "縮小視窗", "N21", true, false},
    {"N55", "還原視窗", "N21", true, false},
    {"N56", "波段分析面板", "N21", true, false},
    {"mnTechId", "技術指標", "", true, true},
    {"KD1", "指標顯示", "mnTechId", true, true},
    {"KD2", "KD指標", "KD1", true, false},
    {"RSI2", "RSI", "KD1", true, false},
    {"MTM2", "MTM", "KD1", true, false},
    {"MACD2", "MACD", "KD1", true, false},
    {"N30", "威廉指標", "KD1", true, false},
    {"N31", "乖離率", "KD1", true, false},
    {"OBV2", "OBV", "KD1", true, false},
    {"N32", "成交量", "KD1", true, false},
    {"RSI1", "指標分析", "mnTechId", true, true},
    {"KD3", "KD指標", "RSI1", true, false},
    {"RSI3", "RSI", "RSI1", true, false},
    {"MTM3", "MTM", "RSI1", true, false},
    {"MACD3", "MACD", "RSI1", true, false},
    {"N33", "威廉指標", "RSI1", true, false},
    {"N34", "乖離率", "RSI1", true, false},
    {"N28", "結束指標分析", "RSI1", true, false},
    {"mnKLine", "K線分析", "", true, true},
    {"N26", "手動分析", "mnKLine", true, true},
    {"N39", "開始手動分析", "N26", true, false},
    {"N40", "結束手動分析", "N26", true, false},
    {"N27", "自動分析", "mnKLine", true, true},
    {"K7", "二根K線掃描", "N27", true, false},
    {"K8", "三根K線掃描", "N27", true, false},
    {"K9", "自訂K線型態掃描", "N27", true, false},
    {"N62", "結束自動分析", "N27", true, false},
    {"mnKMarkOpen", "K線標記", "mnKLine", true, false},
    {"mnKMarkClose", "關閉K線標記", "mnKLine", true, false},
    {"mnPrice", "價位分析", "", true, true},
    {"N60", "波段分析", "mnPrice", true, true},
    {"N35", "以指數計算", "N60", true, false},
    {"N36", "以漲跌幅計算", "N60", true, false},
    {"N37", "甘氏理論", "N60", true, false},
    {"N53", "關閉波段分析", "N60", true, false},
    {"N61", "買賣點分析", "mnPrice", true, false},
    {"CDR2", "短線CDP", "mnPrice", true, false},
    {"N68", "個股掃瞄", "mnPrice", true, false},
    {"N48", "買賣點分析", "", false, true},
    {"N49", "買賣點條件設定", "N48", true, false},
    {"N50", "買賣點顯示", "N48", true, false},
    {"N67", "個股掃瞄", "N48", true, false},
    {"N16", "設定", "", true, true},
    {"N17", "自選股", "N16", true, false},
    {"k4", "k線設定", "N16", false, false},
    {"N25", "技術指標慣用日設定", "N16", true, false},
    {"K5", "自訂K線警訊", "N16", true, false},
    {"N18", "視窗", "", true, true},
    {"N57", "畫面大小100%", "N18", true, false},
    {"N901", "畫面大小90%", "N18", true, false},
    {"N801", "畫面大小80%", "N18", true, false},
    {"N701", "畫面大小70%", "N18", true, false},
    {"N501", "畫面大小60%", "N18", true, false},
    {"N502", "畫面大小50%", "N18", true, false},
    {"N63", "畫面大小40%", "N18", true, false},
    {"N301", "畫面大小30%", "N18", true, false},
    {"N201", "畫面大小20%", "N18", true, false},
    {"N58", "並排", "N18", true, false},
    {"N59", "重疊", "N18", true, false},
    {"N22", "關於Quorvia", "", true, true},
    {"N46", "使用說明", "N22", true, false},
    {"N64", "版本", "N22", true, false},
    {"N23", "離開", "N22", true, false},
};

// Items whose window has not been built into the program are shown disabled.
const char* const kWindowItems[] = {"N12", "N14", "N29", "N38", "K1", "K2",  "N24", "N47", "N20",
                                    "N68", "N49", "N67", "N17", "k4", "N25", "K5",  "N46", "N64"};

// A modal warning hands activation back to the main window when it closes; that
// activation is the box's doing, not the user's, and must not warn again.
constexpr qint64 kReactivationMs = 1000;

}  // namespace

Tfrm000::Tfrm000() : mdi_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Quorvia盤後分析系統"));
    setCentralWidget(mdi_);
    // The area behind the child windows is painted with the palette's highlight brush.
    mdi_->setBackground(QApplication::palette().brush(QPalette::Highlight));
    // Children that do not fit (tiling many windows) are scrolled to; without scroll
    // bars the frame would grow to the children's minimum sizes instead.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A replaceable hook; with no primary screen it reports 1024, which FormActivate treats as the
    // widest band.
    screenWidth = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().width() : 1024;
    };
    // A steady clock, so a change of wall-clock time cannot shorten or stretch the 1000 ms
    // reactivation window.
    clockMs = [] {
        using namespace std::chrono;
        return static_cast<qint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    buildMenu();
    // Every change of active child passes through childActivated, which drops repeated reports for
    // the same child.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &Tfrm000::childActivated);
    // A frame made smaller keeps its windows inside.
    mdi_->viewport()->installEventFilter(this);
}

Tfrm000::~Tfrm000()
{
    // Closing the child windows while QWidget tears the frame down makes the area
    // announce new active windows; by then this frame is only a QWidget.
    disconnect(mdi_, nullptr, this, nullptr);
    // The filter goes too, so a viewport resize during teardown cannot reach eventFilter on a
    // frame that is no longer a Tfrm000.
    mdi_->viewport()->removeEventFilter(this);
}

bool Tfrm000::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the viewport matter; minimised and maximised children are left to the area's
    // own placing.
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize)
        for (QMdiSubWindow* w : mdi_->subWindowList())
            if (w->isVisible() && !w->isMinimized() && !w->isMaximized()) keepInside(w);
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm000::buildMenu()
{
    // The first pass builds the whole menu in table order, which is what lets a child row find its
    // parent submenu.
    for (const MenuRow& row : kMenu) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        const QString parent = QString::fromLatin1(row.parent);
        QAction* action = nullptr;
        if (row.submenu) {
            // A row with an empty parent goes on the menu bar; any other row goes into its
            // parent's menu, which an earlier row has already built.
            QMenu* menu = parent.isEmpty() ? menuBar()->addMenu(caption) : menus_.value(parent)->addMenu(caption);
            menu->setObjectName(name);
            menus_.insert(name, menu);
            // The submenu's own action is stored, so setVisible and setEnabled by name work on
            // whole submenus as well.
            action = menu->menuAction();
        } else {
            action = menus_.value(parent)->addAction(caption);
        }
        action->setObjectName(name);
        action->setVisible(row.visible);
        items_.insert(name, action);
    }

    // Each name here must exist in kMenu; an item stays disabled until setNewWindow or
    // setSingleWindow enables it.
    for (const char* name : kWindowItems) items_.value(QString::fromLatin1(name))->setEnabled(false);

    using Mailbox = tCommandMailbox;
    using Slot = MenuCommand::Slot;
    for (const MenuCommand& c : menuCommands()) {
        // Commands marked ownHandler are wired one by one after this loop.
        if (c.ownHandler) continue;
        const QString code = QString::fromLatin1(c.code);
        QAction* action = item(QString::fromLatin1(c.item));
        switch (c.slot) {
        case Slot::Panel:
            connect(action, &QAction::triggered, this,
                    [this, code] { sendCommand(&Mailbox::PanelCommand, code, false); });
            break;
        case Slot::Main:
            connect(action, &QAction::triggered, this,
                    [this, code] { sendCommand(&Mailbox::MainCommand, code, false); });
            break;
        case Slot::Size:
            connect(action, &QAction::triggered, this, [this, code] {
                // A size command goes to every child, and is sent only when at least one child
                // exists.
                if (hasChild()) sendCommand(&Mailbox::SizeCommand, code, true);
            });
            break;
        }
    }
    // Looks up the command code that belongs to a menu item name.
    const auto codeOf = [](const char* name) { return QString::fromLatin1(menuCommandCode(name)); };
    // "還原視窗" restores the active child to 90 %, and only the active child.
    connect(item(QStringLiteral("N55")), &QAction::triggered, this,
            [this, code = codeOf("N55")] { sendCommand(&Mailbox::SizeCommand, code, false); });

    // Opening the marks puts an asterisk before the caption and enables the closing item.
    connect(item(QStringLiteral("mnKMarkOpen")), &QAction::triggered, this, [this, code = codeOf("mnKMarkOpen")] {
        sendCommand(&Mailbox::MainCommand, code, false);
        item(QStringLiteral("mnKMarkOpen"))->setText(QStringLiteral("*K線標記"));
        item(QStringLiteral("mnKMarkClose"))->setEnabled(true);
    });
    // Closing starts disabled, because no marks are open at start.
    item(QStringLiteral("mnKMarkClose"))->setEnabled(false);
    connect(item(QStringLiteral("mnKMarkClose")), &QAction::triggered, this, [this, code = codeOf("mnKMarkClose")] {
        // The caption and item states are reset even with no child; only the command needs a
        // child.
        if (hasChild()) sendCommand(&Mailbox::MainCommand, code, false);
        item(QStringLiteral("mnKMarkOpen"))->setText(QStringLiteral("K線標記"));
        item(QStringLiteral("mnKMarkClose"))->setEnabled(false);
    });

    connect(item(QStringLiteral("N19")), &QAction::triggered, this, [this, code = codeOf("N19")] {
        if (!hasChild()) return;
        sendCommand(&Mailbox::MainCommand, code, false);
        // Resized before showOverFrame, so the window's first placement uses this size.
        fmstk002->resize(500, 370);
        showOverFrame(fmstk002);
    });
    connect(item(QStringLiteral("CDR2")), &QAction::triggered, this, [this] {
        if (!hasChild()) return;
        // The size must be set first: with a 1000-pixel viewport and a 560-pixel frame,
        // showOverFrame places the window at x = 440.
        fmstk008->resize(550, 305);
        // Beside the quote table, which opens at the other corner, not over it.
        showOverFrame(fmstk008, Qt::TopRightCorner);
    });
    connect(item(QStringLiteral("N50")), &QAction::triggered, this, [] {
        // Shown and raised without a child check and without being placed over the frame.
        fmstk006->show();
        fmstk006->raise();
    });
    connect(item(QStringLiteral("N58")), &QAction::triggered, this, &Tfrm000::tileChildren);
    connect(item(QStringLiteral("N59")), &QAction::triggered, this, &Tfrm000::cascadeChildren);
    connect(item(QStringLiteral("N23")), &QAction::triggered, this, &QWidget::close);
    // The child list in "分析畫面" is rebuilt each time the menu opens, so it never shows a closed
    // window.
    connect(menus_.value(QStringLiteral("N15")), &QMenu::aboutToShow, this, &Tfrm000::fillWindowMenu);
}

// Unknown names give a null action, as QHash::value returns a default value.
QAction* Tfrm000::item(const QString& name) const { return items_.value(name); }

QMenu* Tfrm000::submenu(const QString& name) const { return menus_.value(name); }

void Tfrm000::setNewWindow(const QString& itemName, Maker make, QSize size)
{
    QAction* action = item(itemName);
    // Enabling here undoes the disabling from kWindowItems.
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, make = std::move(make), size] {
        // A maker that shows a top-level window of its own returns no form.
        if (Form* form = make()) addChild(form, size);
    });
}

void Tfrm000::setSingleWindow(const QString& itemName, Maker make, OpenFlag flag, QSize size)
{
    QAction* action = item(itemName);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, make = std::move(make), flag, size] {
        // While the flag is set, no new window is made; the children whose form carries this
        // flag's address are restored if minimised and brought forward instead.
        if (*sharedOpenFlag(flag)) {
            for (QMdiSubWindow* w : mdi_->subWindowList()) {
                auto* form = qobject_cast<Form*>(w->widget());
                if (!form || form->openFlag() != sharedOpenFlag(flag)) continue;
                if (w->isMinimized()) w->showNormal();
                mdi_->setActiveSubWindow(w);
                w->raise();
            }
            return;
        }
        if (Form* form = make()) {
            // The form takes the flag's address, which the loop above compares against to find the
            // open window.
            form->setOpenFlag(sharedOpenFlag(flag));
            addChild(form, size);
        }
    });
}

QMdiSubWindow* Tfrm000::addChild(Form* form, QSize size)
{
    QMdiSubWindow* window = mdi_->addSubWindow(form);
    // Closing the subwindow deletes it together with the form it holds.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(form->windowTitle());
    connect(form, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
    connect(form, &Form::closed, window, [this, window] {
        // Forgets the closing window, so that a later window created at the same address still
        // runs its activation.
        if (lastActiveChild_ == window) lastActiveChild_ = nullptr;
        window->close();
    });
    // The default empty size is invalid and keeps the form's own size.
    if (size.isValid()) window->resize(size);
    window->show();
    keepInside(window);
    // A window restored from its icon or from the whole area comes back inside it.
    connect(window, &QMdiSubWindow::windowStateChanged, this, [this, window](Qt::WindowStates, Qt::WindowStates now) {
        if (now & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
        // Queued, so that keepInside runs only after the state change has finished, on the
        // geometry the window then has.
        QMetaObject::invokeMethod(
            this, [this, window] { keepInside(window); }, Qt::QueuedConnection);
    });
    mdi_->setActiveSubWindow(window);
    // The frame does not report a child that is active from its creation; activate it here.
    if (lastActiveChild_ != window) childActivated(window);
    return window;
}

void Tfrm000::keepInside(QWidget* window) const
{
    // A child is placed in the frame's viewport; a top-level window over the frame's
    // client area on the screen. Positions are those of the window's outer frame.
    // A frame not shown has no client area yet.
    const QWidget* viewport = mdi_->viewport();
    if (!viewport->isVisible()) return;
    const QRect area =
        window->isWindow() ? QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()) : viewport->rect();
    // The frame's decoration. For example, a 900×700 window with 10×30 of decoration in an 800×600
    // area is cut to 790×570.
    const QSize extra = window->frameGeometry().size() - window->size();
    const QSize size = window->size().boundedTo(area.size() - extra);
    if (size != window->size()) window->resize(size);
    const QRect frame = window->frameGeometry();
    // The outer frame is clamped so that its right edge stays inside; for example, with an area
    // spanning 0..799, a 300-wide frame at x = 600 moves to 500. When the frame is wider than the
    // area, the max keeps its left edge at the area's left.
    const int x = std::max(area.left(), std::min(frame.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.bottom() + 1 - frame.height()));
    window->move(x, y);
}

void Tfrm000::showOverFrame(QWidget* window, Qt::Corner corner) const
{
    // A window manager puts a window that comes without a place where it likes,
    // over the frame's title and menu bar too.
    const QWidget* viewport = mdi_->viewport();
    // Placed only before the window is first shown, only if nothing has moved it yet, and only
    // when the frame has a visible client area.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved) && viewport->isVisible()) {
        // The max keeps a window wider than the viewport at the left edge rather than off it.
        const int right = viewport->width() - window->frameGeometry().width();
        window->move(viewport->mapToGlobal(QPoint(corner == Qt::TopRightCorner ? std::max(right, 0) : 0, 0)));
    }
    window->show();
    keepInside(window);
    window->raise();
}

void Tfrm000::showHiddenItems()
{
    for (const MenuRow& row : kMenu)
        if (!row.visible) item(QString::fromLatin1(row.name))->setVisible(true);
}

QList<QMdiSubWindow*> Tfrm000::arrangedChildren() const
{
    // Bottom to top, so that the window in front stays in front.
    QList<QMdiSubWindow*> windows;
    // Stacking order runs from back to front, so appending in this order and later raising each
    // window keeps the front window in front.
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::StackingOrder)) {
        if (!w->isVisible() || w->isMinimized()) continue;
        // A maximised window is restored so that the setGeometry call that follows takes effect.
        if (w->isMaximized()) w->showNormal();
        windows << w;
    }
    return windows;
}

QRect Tfrm000::arrangeArea() const
{
    // The whole client area: once every window is inside it the frame needs no scroll bars.
    return mdi_->contentsRect().translated(-mdi_->contentsRect().topLeft());
}

void Tfrm000::tileChildren()
{
    const QList<QMdiSubWindow*> windows = arrangedChildren();
    if (windows.isEmpty()) return;
    const auto n = static_cast<int>(windows.size());
    // For example, five windows give three columns and two rows: three windows a third of the
    // width each, then two at half the width.
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    const QRect area = arrangeArea();
    for (int i = 0; i < n; ++i) {
        const int row = i / cols;
        const int col = i % cols;
        // The last row shares its width among the windows it holds.
        const int inRow = row == rows - 1 ? n - row * cols : cols;
        // Edges computed from products rather than from one fixed width let adjacent windows share
        // edges, with no gaps from rounding.
        const int left = area.left() + area.width() * col / inRow;
        const int right = area.left() + area.width() * (col + 1) / inRow;
        const int top = area.top() + area.height() * row / rows;
        const int bottom = area.top() + area.height() * (row + 1) / rows;
        windows[i]->setGeometry(left, top, right - left, bottom - top);
        keepInside(windows[i]);
    }
}

void Tfrm000::cascadeChildren()
{
    const QList<QMdiSubWindow*> windows = arrangedChildren();
    if (windows.isEmpty()) return;
    const QRect area = arrangeArea();
    // Each window one title bar lower and to the right of the one behind it, so that
    // every title bar shows; all of one size, so that the stack fills the area from
    // its top-left to its bottom-right corner.
    const int step = std::max(windows.first()->widget()->mapTo(windows.first(), QPoint(0, 0)).y(), 1);
    // The number of offsets that fit in half the smaller side; windows beyond that count start
    // again at the top-left.
    const int places = std::max(1, std::min(area.width() / 2, area.height() / 2) / step);
    const int last = std::min(static_cast<int>(windows.size()), places) - 1;
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        const int offset = (i % places) * step;
        // Every window has one size, so the last offset reaches the bottom-right corner. For
        // example, an 800×600 area, a step of 30 and four windows give 710×510 windows at offsets
        // 0 to 90, and 90 + 710 = 800.
        const QSize room(area.width() - last * step, area.height() - last * step);
        w->setGeometry(QRect(area.topLeft() + QPoint(offset, offset), room));
        w->raise();
    }
}

// Set once and never cleared here.
void Tfrm000::useAnalysisWindowMenu() { windowMenuSet_ = true; }

void Tfrm000::fillWindowMenu()
{
    QMenu* menu = menus_.value(QStringLiteral("N15"));
    for (QAction* a : menu->actions())
        if (a->property("windowEntry").toBool() || a->isSeparator()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    // Until an analysis window has been opened, the menu lists no child windows.
    if (!windowMenuSet_) return;
    const auto windows = mdi_->subWindowList();
    if (windows.isEmpty()) return;
    menu->addSeparator();
    for (QMdiSubWindow* w : windows) {
        QAction* a = menu->addAction(w->windowTitle());
        a->setProperty("windowEntry", true);
        a->setCheckable(true);
        a->setChecked(w == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, mdi_, [this, w] { mdi_->setActiveSubWindow(w); });
    }
}

bool Tfrm000::hasChild() const { return !mdi_->subWindowList().isEmpty(); }

void Tfrm000::sendCommand(QString tCommandMailbox::*slot, const QString& code, bool toAll)
{
    // The slot is overwritten, so only the latest code waits there.
    fmstk998->CommandMailbox.*slot = code;
    if (toAll)
        deliverToAll();
    else
        deliverToActive();
}

void Tfrm000::deliverToActive()
{
    QMdiSubWindow* window = mdi_->activeSubWindow();
    if (!window) {
        // With no active child, such as when the frame has lost focus, the last entry in
        // activation history is the most recently active child.
        const auto windows = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!windows.isEmpty()) window = windows.last();
    }
    if (!window) return;
    auto* form = qobject_cast<Form*>(window->widget());
    // Children that are not forms, or that do not handle activation, are skipped.
    if (form && form->handlesActivation()) form->activate();
}

void Tfrm000::deliverToAll()
{
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* form = qobject_cast<Form*>(window->widget());
        if (form && form->handlesActivation()) form->activate();
    }
}

void Tfrm000::childActivated(QMdiSubWindow* window)
{
    // The frame also reports activation when a modal box closes or the program
    // regains focus; the child's activation runs only when the active child changes.
    if (!window || window == lastActiveChild_) return;
    lastActiveChild_ = window;
    // A child that is not a form is still recorded, but runs nothing.
    if (auto* form = qobject_cast<Form*>(window->widget())) form->activate();
}

void Tfrm000::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Runs only when the frame becomes the active window, not when it loses activation.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Skipped while the box is open and within 1000 ms after it. For example, a warning at 5000 ms
    // and a reactivation at 5400 ms is swallowed; the reset lets the next activation run normally.
    if (warning_ || (warnedAt_ && clockMs() - *warnedAt_ < kReactivationMs)) {
        warnedAt_.reset();
        return;
    }
    FormActivate();
}

void Tfrm000::ensureLayoutSizes()
{
    // A BaseHeight of zero means no activation has set the sizes yet.
    if (fmstk998->ChartLayoutSizes.BaseHeight == 0) FormActivate();
}

void Tfrm000::FormActivate()
{
    // Closes fmstk010 first, when it exists.
    if (fmstk010) fmstk010->close();
    const int width = screenWidth();
    auto& sizes = fmstk998->ChartLayoutSizes;
    // There are three bands: 800 to 1023 pixels, 1024 and wider, and anything under 800, which
    // also warns.
    if (width >= 800 && width < 1024) {
        sizes = {635, 595, 170};
    } else if (width >= 1024) {
        sizes = {790, 760, 280};
    } else {
        sizes = {520, 500, 100};
        // Set while the modal box runs, so that the activation changes it causes do not re-enter
        // FormActivate.
        warning_ = true;
        messages::show(QStringLiteral("建議解析度為800*600以上!"), this);
        warning_ = false;
        warnedAt_ = clockMs();
    }
}
