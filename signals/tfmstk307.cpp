/*
 * Builds the fmstk307 form: a tab control whose first page holds two captioned grid views over
 * grids the form owns, followed by one page per indicator, each made from a table of captions and
 * click handlers. Every indicator page has a 是/否 radio group above a buy and a sell group box of
 * check boxes. Clicking the radio group calls that page's handler, which shows both groups only
 * while "是" is chosen. The pages' widgets are kept in ConditionPage records, so the handlers reach
 * them by member rather than by looking them up.
 */
#include "signals/tfmstk307.h"

#include "platform/controls.h"
#include "platform/grid_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The captions of one indicator page: its tab, the two group boxes and their boxes.
struct PageTexts {
    const char* name;  // the part of the control names between "rds" and "Add"/"Buy"/"Sell"
    const char* tab;
    // The handler bound to the page's radio group, called on this form when an item is clicked.
    void (Tfmstk307::*click)();
    QStringList buyBoxes;
    QStringList sellBoxes;
};

// Makes a group box named `name` with one check box per text, stacked above a stretch, and appends
// each box to `made`; a page's buy and sell groups share one vector, so its boxes come buy first,
// then sell.
QGroupBox* conditionGroup(const QString& name, const QString& caption, const QStringList& boxes,
                          std::vector<QCheckBox*>& made, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    auto* column = new QVBoxLayout(group);
    for (const QString& text : boxes) {
        auto* box = new QCheckBox(text, group);
        column->addWidget(box);
        made.push_back(box);
    }
    column->addStretch();
    return group;
}

}  // namespace

Tfmstk307::Tfmstk307(QWidget* parent)
    : Form(parent), systemGrid_(std::make_unique<TextGrid>()), userGrid_(std::make_unique<TextGrid>())
{
    setObjectName(QStringLiteral("fmstk307"));
    setWindowTitle(QStringLiteral("fmstk307"));
    resize(730, 537);
    auto* outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);

    auto* kType = new QWidget;
    auto* kTypeColumn = new QVBoxLayout(kType);
    // Adds a captioned group to the K-line page holding a view over the given grid, and returns
    // the view so the caller can name it.
    const auto gridGroup = [&](const QString& caption, TextGrid* grid) {
        auto* group = new QGroupBox(caption, kType);
        auto* inside = new QVBoxLayout(group);
        auto* view = new SpreadView(grid, group);
        inside->addWidget(view);
        kTypeColumn->addWidget(group);
        return view;
    };
    vaSpread1 = gridGroup(QStringLiteral("系統內定"), systemGrid_.get());
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread3 = gridGroup(QStringLiteral("自訂型態"), userGrid_.get());
    vaSpread3->setObjectName(QStringLiteral("vaSpread3"));
    PageControl1->addTab(kType, QStringLiteral("K線型態"));

    // RSI, KD and MTM share these captions; MACD, Bias and WR bring their own.
    const QStringList crossBuy{QStringLiteral("短日由上向下穿越長日"), QStringLiteral("賣超設定點")};
    const QStringList crossSell{QStringLiteral("短日由下向上穿越長日    "), QStringLiteral("買超設定點")};
    // Each entry pairs a member ConditionPage with its texts, so the one loop below builds all six
    // pages in tab order RSI, KD, MTM, MACD, Bias, WR.
    const std::pair<ConditionPage*, PageTexts> pages[] = {
        {&RSI, {"RSI", "RSI", &Tfmstk307::rdsRSIAddClick, crossBuy, crossSell}},
        {&KD, {"KD", "KD", &Tfmstk307::rdsKDAddClick, crossBuy, crossSell}},
        {&MTM, {"MTM", "MTM", &Tfmstk307::rdsMTMAddClick, crossBuy, crossSell}},
        {&MACD,
         {"MACD",
          "MACD",
          &Tfmstk307::rdsMACDAddClick,
          {QStringLiteral("DIF由上向下穿越MACD"), QStringLiteral("DIF買超設定點")},
          {QStringLiteral("DIF由下向上穿越MACD"), QStringLiteral("DIF賣超設定點")}}},
        {&Bias,
         {"Bias",
          "Bias",
          &Tfmstk307::rdsBiasAddClick,
          {QStringLiteral("乖離率買超設定點")},
          {QStringLiteral("乖離率賣超設定點")}}},
        {&WR,
         {"WR",
          "WR設定",
          &Tfmstk307::rdsWRAddClick,
          {QStringLiteral("WR買點設定點")},
          {QStringLiteral("WR賣點設定點")}}},
    };
    for (const auto& [page, texts] : pages) {
        const QString name = QString::fromLatin1(texts.name);
        // The page widget has no parent until addTab below places it in the tab control.
        page->page = new QWidget;
        auto* column = new QVBoxLayout(page->page);
        page->add = new RadioGroup(QStringLiteral("是否加入買賣篩選條件內"),
                                   {QStringLiteral("是"), QStringLiteral("否")}, page->page, Qt::Horizontal);
        page->add->setObjectName(QStringLiteral("rds%1Add").arg(name));
        // Starts on "是", which matches the groups, since they are created visible.
        page->add->setItemIndex(0);
        column->addWidget(page->add);
        auto* sides = new QHBoxLayout;
        page->buy = conditionGroup(QStringLiteral("rds%1Buy").arg(name), name + QStringLiteral("買點設定"),
                                   texts.buyBoxes, page->boxes, page->page);
        page->sell = conditionGroup(QStringLiteral("rds%1Sell").arg(name), name + QStringLiteral("賣點設定"),
                                    texts.sellBoxes, page->boxes, page->page);
        sides->addWidget(page->buy);
        sides->addWidget(page->sell);
        column->addLayout(sides, 1);
        PageControl1->addTab(page->page, QString::fromUtf8(texts.tab));
        // The member-function pointer is copied into the lambda and called on this form; for the
        // RSI page a click runs rdsRSIAddClick, which calls showConditions(RSI).
        page->add->onClick = [this, click = texts.click] { (this->*click)(); };
    }
    // WR, the last page made, is the page shown first.
    PageControl1->setCurrentWidget(WR.page);

    Button1 = new QPushButton(QStringLiteral("確定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    outer->addWidget(Button1, 0, Qt::AlignHCenter);
}

Tfmstk307::~Tfmstk307() = default;

void Tfmstk307::showConditions(const ConditionPage& page)
{
    // Index 0 is "是" and shows both groups; any other index hides them.
    const bool joined = page.add->itemIndex() == 0;
    page.buy->setVisible(joined);
    page.sell->setVisible(joined);
}
