/*
 * Builds the analysis window's control board: a scroll area holding a row of page buttons over a
 * tab widget whose own tab bar is hidden, followed by the close and clear buttons. The board's
 * four own pages and those registered for the window are merged by order. Each gets a frame, a
 * page wrapping a fixed-height panel, and the constructor then fills the own panels, found by
 * name, with their controls. Lookups by panel name, panel or code walk the frames. Every change of
 * the visible or current page rebuilds the page buttons.
 */
#include "chart/control_board.h"

#include "chart/chart_layout.h"
#include "chart/command_codes.h"
#include "chart/pane_kinds.h"
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QComboBox* comboBox(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    // Starts with no item chosen; currentIndex reads -1 until one is set.
    box->setCurrentIndex(-1);
    return box;
}

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The board's own pages; the subsystems' pages fall in between by their order.
std::vector<BoardPageRegistration> ownPages()
{
    // Names are read as Latin-1 and captions as UTF-8, since the captions hold Chinese text. Each
    // frame's height and tab visibility keep the registration's defaults.
    const auto ownPage = [](int order, const char* page, const char* panel, const char* caption, const char* drop,
                            const char* code) {
        BoardPageRegistration s;
        s.order = order;
        s.pageName = QString::fromLatin1(page);
        s.panelName = QString::fromLatin1(panel);
        s.caption = QString::fromUtf8(caption);
        s.dropCaption = QString::fromUtf8(drop);
        s.panelCode = QString::fromLatin1(code);
        return s;
    };
    // Orders 20, 30, 50 and 60 leave gaps that the subsystems' pages sort into.
    return {ownPage(20, "tb12A", "Pl12A", "指標", "指標", command::code::PanelIndicators),
            ownPage(30, "tb13A", "Pl13A", "顯示設定", "顯示", command::code::PanelDisplay),
            ownPage(50, "tb15A", "Pl15A", "查詢", "查詢", command::code::PanelQuery),
            ownPage(60, "tb16A", "Pl16A", "資訊", "資訊", command::code::PanelInfo)};
}

}  // namespace

ControlBoard::ControlBoard(BoardWindow window, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    // The inner widget is resized with the area, so the pages take the board's width.
    setWidgetResizable(true);
    // The pages fit the board's width; should a vertical scroll bar narrow it, the
    // board scrolls sideways rather than cut its controls off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    pageTabs_ = new QWidget(inner);
    pageTabs_->setObjectName(QStringLiteral("PageTabs"));
    column->addWidget(pageTabs_);
    PageControl2 = new QTabWidget(inner);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The tab bar stays hidden; refreshPageTabs draws wrapping buttons in pageTabs_ instead.
    PageControl2->tabBar()->hide();
    column->addWidget(PageControl2);

    std::vector<BoardPageRegistration> registrations = ownPages();
    for (BoardPageRegistration& s : boardPagesFor(window)) registrations.push_back(std::move(s));
    // stable_sort keeps pages of equal order in insertion order, the board's own before the
    // window's registered ones.
    std::stable_sort(registrations.begin(), registrations.end(),
                     [](const BoardPageRegistration& a, const BoardPageRegistration& b) { return a.order < b.order; });
    for (const BoardPageRegistration& s : registrations) addFrame(s);

    // These lookups only find panels that addFrame has already built, so this must follow the loop
    // above.
    Pl12A = panel(QStringLiteral("Pl12A"));
    cmbImg2 = comboBox(QStringLiteral("cmbImg2"), paneListItems(true), Pl12A);
    cmbImg3 = comboBox(QStringLiteral("cmbImg3"), paneListItems(false), Pl12A);
    rdsIndicator = new RadioGroup(QStringLiteral("指標分析"), readingChoiceItems(), Pl12A);
    rdsIndicator->setObjectName(QStringLiteral("rdsIndicator"));
    chkIndexShow = checkBox(QStringLiteral("chkIndexShow"), QStringLiteral("顯示數值"), Pl12A);
    chkIndexShow->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbImg2, cmbImg3, rdsIndicator, chkIndexShow})
        Pl12A->layout()->addWidget(w);

    Pl13A = panel(QStringLiteral("Pl13A"));
    Pl13A->layout()->addWidget(new QLabel(QStringLiteral("顯示比率"), Pl13A));
    cmbSize = comboBox(QStringLiteral("cmbSize"),
                       {"100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "10%"}, Pl13A);
    Pl13A->layout()->addWidget(cmbSize);
    cmbScaleLines = comboBox(QStringLiteral("cmbScaleLines"), {"0", "4", "8", "12", "16", "20"}, Pl13A);
    Pl13A->layout()->addWidget(cmbScaleLines);
    const char* const avNames[6] = {"chkAV5", "chkAV10", "chkAV22", "chkAV66", "chkAV132", "chkAV200"};
    const int avPeriods[6] = {5, 10, 22, 66, 132, 200};
    for (int i = 0; i < 6; ++i) {
        chkAV[i] = checkBox(QString::fromLatin1(avNames[i]), QStringLiteral("%1日均線").arg(avPeriods[i]), Pl13A);
        // Only the 5, 10 and 22 day averages start ticked.
        chkAV[i]->setChecked(i < 3);
        Pl13A->layout()->addWidget(chkAV[i]);
    }
    chkSAR = checkBox(QStringLiteral("chkSAR"), QStringLiteral("SAR拋物線"), Pl13A);
    chkSAR->setVisible(false);  // hidden and unticked, so no SAR is drawn

    Pl15A = panel(QStringLiteral("Pl15A"));
    cmbStkType = comboBox(QStringLiteral("cmbStkType"), {}, Pl15A);
    cmbStk = comboBox(QStringLiteral("cmbStk"), {}, Pl15A);
    cmbStkBgDate = comboBox(QStringLiteral("cmbStkBgDate"), {}, Pl15A);
    cmbStkEndDate = comboBox(QStringLiteral("cmbStkEndDate"), {}, Pl15A);
    // One row of three, so that each button keeps its height on the crowded page.
    rdsDataType = new RadioGroup(QString(), {QStringLiteral("日"), QStringLiteral("週"), QStringLiteral("月")}, Pl15A,
                                 Qt::Horizontal);
    rdsDataType->layout()->setContentsMargins(0, 0, 0, 0);
    rdsDataType->layout()->setSpacing(0);
    // Pins the horizontal row's height so that a crowded page cannot squeeze its buttons.
    rdsDataType->setMinimumHeight(rdsDataType->sizeHint().height());
    rdsDataType->setObjectName(QStringLiteral("rdsDataType"));
    rdsDataType->setItemIndex(0);
    Button4 = new QPushButton(QStringLiteral("查詢"), Pl15A);
    Button4->setObjectName(QStringLiteral("Button4"));
    txtDataDay = new QLineEdit(Pl15A);
    txtDataDay->setObjectName(QStringLiteral("txtDataDay"));
    txtDataDay->setReadOnly(true);
    // addFrame gives every panel a QVBoxLayout, which this cast relies on.
    auto* query = static_cast<QVBoxLayout*>(Pl15A->layout());
    query->addWidget(cmbStkType);
    query->addWidget(cmbStk);
    query->addWidget(new QLabel(QStringLiteral("起"), Pl15A));
    query->addWidget(cmbStkBgDate);
    query->addWidget(new QLabel(QStringLiteral("迄"), Pl15A));
    query->addWidget(cmbStkEndDate);
    query->addWidget(rdsDataType);
    query->addWidget(Button4);
    Button6 = new QPushButton(QStringLiteral("股票代號查詢"), Pl15A);
    Button6->setObjectName(QStringLiteral("Button6"));
    query->addWidget(Button6);
    query->addWidget(new QLabel(QStringLiteral("k線根數"), Pl15A));
    query->addWidget(txtDataDay);

    Pl16A = panel(QStringLiteral("Pl16A"));
    const char* const labelTexts[6] = {"5日均線 ",    "10日均線   ", "22日均線   ",
                                       "66日均線   ", "132日均線  ", "200日均線  "};
    for (int i = 0; i < 6; ++i) {
        lbAv[i] = new QLabel(QString::fromUtf8(labelTexts[i]), Pl16A);
        lbAv[i]->setObjectName(QStringLiteral("lbAv%1").arg(i + 1));
        // Lets a background colour set in the label's palette be painted.
        lbAv[i]->setAutoFillBackground(true);
        Pl16A->layout()->addWidget(lbAv[i]);
    }
    lbSAR = new QLabel(QStringLiteral("SAR"), Pl16A);
    lbSAR->setObjectName(QStringLiteral("lbSAR"));
    lbSAR->setAutoFillBackground(true);
    Pl16A->layout()->addWidget(lbSAR);

    // Parented to the inner column rather than to a page, so these two stay visible whichever page
    // is shown.
    Button7 = new QPushButton(QStringLiteral("控制板關閉"), inner);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button5 = new QPushButton(QStringLiteral("畫面清除"), inner);
    Button5->setObjectName(QStringLiteral("Button5"));
    column->addWidget(Button7);
    column->addWidget(Button5);
    column->addStretch();
    setWidget(inner);
    PageControl2->setCurrentIndex(0);
    // A page switch made any other way also rebuilds the buttons, so the checked button follows
    // the current page.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { refreshPageTabs(); });
    refreshPageTabs();
}

// Rebuilds every page button from scratch. It flows them left to right, wraps to a new row when a
// button would pass the board's inner width, then sizes pageTabs_ to fit the rows.
void ControlBoard::refreshPageTabs()
{
    // deleteLater, not delete: this runs from a button's own clicked handler, and deleting that
    // button at once would destroy the sender during its signal.
    for (QToolButton* b : tabButtons_) b->deleteLater();
    tabButtons_.clear();
    constexpr int gap = 1;
    // Wraps against the built width rather than the current one, so the rows do not shift when a
    // scroll bar narrows the viewport.
    const int width = kBuiltWidth - 2 * frameWidth();
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (int i = 0; i < PageControl2->count(); ++i) {
        // Hidden pages get no button.
        if (!PageControl2->isTabVisible(i)) continue;
        auto* button = new QToolButton(pageTabs_);
        button->setObjectName(QStringLiteral("tabButton_") + PageControl2->widget(i)->objectName());
        button->setText(PageControl2->tabText(i));
        button->setCheckable(true);
        button->setChecked(i == PageControl2->currentIndex());
        button->setFocusPolicy(Qt::NoFocus);
        QWidget* page = PageControl2->widget(i);
        connect(button, &QToolButton::clicked, this, [this, page] {
            PageControl2->setCurrentWidget(page);
            refreshPageTabs();  // a click on the active page's button keeps it checked
        });
        // The caption and a small margin: six tabs fit in two rows.
        const QSize size(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->sizeHint().height());
        // The x > 0 test keeps a first button wider than the row from pushing an empty row above
        // it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        button->setGeometry(QRect(QPoint(x, y), size));
        button->show();
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
        tabButtons_.push_back(button);
    }
    // Two rows of 22-pixel buttons with the 1-pixel gap put the last row at y = 23, giving a
    // height of 45.
    pageTabs_->setFixedHeight(y + rowHeight);
}

void ControlBoard::setPageTabVisible(QWidget* page, bool visible)
{
    // Rebuilds the buttons so that the change shows at once.
    PageControl2->setTabVisible(PageControl2->indexOf(page), visible);
    refreshPageTabs();
}

void ControlBoard::addFrame(const BoardPageRegistration& registration)
{
    auto* page = new QWidget;
    page->setObjectName(registration.pageName);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(page);
    panel->setObjectName(registration.panelName);
    // Each page holds one panel at the registration's fixed height with a stretch below it, so the
    // panel keeps its height and any spare room stays empty at the bottom of the page.
    panel->setFixedHeight(registration.panelHeight);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(1);
    pageLayout->addWidget(panel);
    pageLayout->addStretch();
    // Tabs are appended, so tab indexes follow the sorted registration order.
    const int index = PageControl2->addTab(page, registration.caption);
    if (!registration.tabShown) PageControl2->setTabVisible(index, false);
    frames_.push_back({registration, page, panel});
}

// The first frame whose panel has this name; null when there is none.
QWidget* ControlBoard::panel(const QString& panelName) const
{
    for (const Frame& f : frames_)
        if (f.registration.panelName == panelName) return f.panel;
    return nullptr;
}

QWidget* ControlBoard::page(const QString& panelName) const
{
    for (const Frame& f : frames_)
        if (f.registration.panelName == panelName) return f.page;
    return nullptr;
}

QWidget* ControlBoard::pageOf(const QWidget* panel) const
{
    for (const Frame& f : frames_)
        if (f.panel == panel) return f.page;
    return nullptr;
}

QWidget* ControlBoard::panelOfCode(const QString& code) const
{
    // An empty code returns null at once, so a registration without a panel code never matches an
    // empty command.
    if (code.isEmpty()) return nullptr;
    for (const Frame& f : frames_)
        if (f.registration.panelCode == code) return f.panel;
    return nullptr;
}

std::vector<QWidget*> ControlBoard::dockablePanels() const
{
    std::vector<QWidget*> panels;
    // In tab order, including pages whose tab is hidden.
    for (const Frame& f : frames_) panels.push_back(f.panel);
    return panels;
}

QString ControlBoard::dropCaption(const QString& panelName)
{
    // The board's own pages are checked first, then the subsystems' registry; an unknown name
    // gives an empty caption.
    for (const BoardPageRegistration& s : ownPages())
        if (s.panelName == panelName) return s.dropCaption;
    if (const BoardPageRegistration* s = registeredBoardPage(panelName)) return s->dropCaption;
    return {};
}

// Shows the tab even if it was hidden, makes it current, rebuilds the buttons and then signals
// pageShown.
void ControlBoard::showPage(QWidget* page)
{
    const int index = PageControl2->indexOf(page);
    PageControl2->setTabVisible(index, true);
    PageControl2->setCurrentIndex(index);
    refreshPageTabs();
    emit pageShown();
}

QSize ControlBoard::neededSize() const
{
    // The width is never below kBuiltWidth. The height is the inner minimum plus the frame on both
    // sides: 600 inside with a 1-pixel frame gives 602.
    const QSize inner = widget()->minimumSizeHint();
    const int frame = 2 * frameWidth();
    return {std::max(kBuiltWidth, inner.width() + frame), inner.height() + frame};
}
