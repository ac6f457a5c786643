#include "kline_page.h"

#include "candle_mark.h"
#include "chart_image.h"
#include "command_codes.h"
#include "command_protocol.h"
#include "controls.h"
#include "tfmstk001.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLayout>

KLinePage::KLinePage(Tfmstk001& window, QWidget& panel) : window_(window)
{
    chkKByHand = new QCheckBox(QStringLiteral("K線追蹤解析"), &panel);
    chkKByHand->setObjectName(QStringLiteral("chkKByHand"));
    chkKMark = new QCheckBox(QStringLiteral("K線標記"), &panel);
    chkKMark->setObjectName(QStringLiteral("chkKMark"));
    rdsList2 = new RadioGroup(QStringLiteral("自動掃描"),
                              {QStringLiteral("無"), QStringLiteral("二日K線掃瞄"), QStringLiteral("三日K線掃瞄"),
                               QStringLiteral("自訂K線掃瞄")},
                              &panel);
    rdsList2->setObjectName(QStringLiteral("rdsList2"));
    rdsList2->setItemIndex(0);
    cmbFontSize = new QComboBox(&panel);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->addItems({"6", "7", "8", "9", "10", "11", "12", "14", "16"});
    cmbFontSize->setCurrentIndex(3);
    for (QWidget* w : std::initializer_list<QWidget*>{chkKByHand, chkKMark, rdsList2, cmbFontSize})
        panel.layout()->addWidget(w);

    onCheckClick(chkKMark, [this] { chkKMarkClick(); });
    rdsList2->onClick = [this] { rdsList2Click(); };
}

bool KLinePage::takeMainCode(const QString& code)
{
    const command::MainAction a = command::mainAction(code);
    using K = command::MainAction::Kind;
    switch (a.kind) {
    case K::KByHand: chkKByHand->setChecked(a.on); return true;
    case K::KMark: chkKMark->setChecked(a.on); return true;
    case K::AutoScan: rdsList2->selectAndClick(a.item); return true;
    default: return false;
    }
}

void KLinePage::chkKMarkClick()
{
    // Clearing the marks lays the window out and redraws it through the mailbox.
    if (!chkKMark->isChecked()) window_.ApplyMainCommand();
}

void KLinePage::rdsList2Click()
{
    window_.sBar2Change();
}

void KLinePage::dayLineClicked(const StkData::tStkData& bar, DayLineStage stage)
{
    // The candle mark comes first of the day-line analyses.
    if (stage != DayLineStage::BeforeReading) return;
    if (window_.ViewMode != QLatin1String("0") || !chkKMark->isChecked()) return;
    ChartImage& chart = *window_.PaintBox1;
    chart.setCursor(Qt::PointingHandCursor);
    DrawKMark(window_.View.PaintBox1, bar, window_.shpLine1->x() - chart.x(), chart.y() + 5);
    chart.update();
}

void attachKLinePage()
{
    BoardPageSpec page;
    page.order = 10;
    page.pageName = QStringLiteral("tb11A");
    page.panelName = QStringLiteral("Pl11A");
    page.caption = QStringLiteral("K線");
    page.dropCaption = QStringLiteral("價格");
    page.panelCode = QString::fromLatin1(command::code::PanelKLine);
    page.create = [](Tfmstk001& window, QWidget& panel) { return std::make_unique<KLinePage>(window, panel); };
    registerBoardPage(std::move(page));
}
