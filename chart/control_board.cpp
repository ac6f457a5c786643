#include "control_board.h"

#include "chart_layout.h"
#include "controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QComboBox* comboBox(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

const QStringList kPaneKinds2{"Volume", "KD", "RSI", "Bias", "威廉指標", "MTM動量指標", "OSC 動量指標", "MACD", "OBV"};
const QStringList kPaneKinds3{"Volume", "KD", "RSI", "Bias", "威廉指標", "MTM動量指標", "OSC動量指標", "MACD", "OBV"};

}  // namespace

ControlBoard::ControlBoard(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(inner);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    column->addWidget(PageControl2);

    Pl11A = addPage(QStringLiteral("tb11A"), QStringLiteral("K線"), QStringLiteral("Pl11A"));
    chkKByHand = checkBox(QStringLiteral("chkKByHand"), QStringLiteral("K線追蹤解析"), Pl11A);
    chkKMark = checkBox(QStringLiteral("chkKMark"), QStringLiteral("K線標記"), Pl11A);
    rdsList2 = new RadioGroup(QStringLiteral("自動掃描"),
                              {QStringLiteral("無"), QStringLiteral("二日K線掃瞄"), QStringLiteral("三日K線掃瞄"),
                               QStringLiteral("自訂K線掃瞄")},
                              Pl11A);
    rdsList2->setObjectName(QStringLiteral("rdsList2"));
    rdsList2->setItemIndex(0);
    cmbFontSize = comboBox(QStringLiteral("cmbFontSize"), {"6", "7", "8", "9", "10", "11", "12", "14", "16"}, Pl11A);
    for (QWidget* w : std::initializer_list<QWidget*>{chkKByHand, chkKMark, rdsList2, cmbFontSize})
        Pl11A->layout()->addWidget(w);

    Pl12A = addPage(QStringLiteral("tb12A"), QStringLiteral("指標"), QStringLiteral("Pl12A"));
    cmbImg2 = comboBox(QStringLiteral("cmbImg2"), kPaneKinds2, Pl12A);
    cmbImg3 = comboBox(QStringLiteral("cmbImg3"), kPaneKinds3, Pl12A);
    rdsIndicator = new RadioGroup(QStringLiteral("指標分析"),
                                  {QStringLiteral("無"), QStringLiteral("KD指標"), QStringLiteral("RSI"),
                                   QStringLiteral("MTM"), QStringLiteral("MACD"), QStringLiteral("威廉指標"),
                                   QStringLiteral("乖離率")},
                                  Pl12A);
    rdsIndicator->setObjectName(QStringLiteral("rdsIndicator"));
    chkIndexShow = checkBox(QStringLiteral("chkIndexShow"), QStringLiteral("顯示數值"), Pl12A);
    chkIndexShow->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbImg2, cmbImg3, rdsIndicator, chkIndexShow})
        Pl12A->layout()->addWidget(w);

    Pl13A = addPage(QStringLiteral("tb13A"), QStringLiteral("顯示設定"), QStringLiteral("Pl13A"));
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
        chkAV[i]->setChecked(i < 3);
        Pl13A->layout()->addWidget(chkAV[i]);
    }
    chkSAR = checkBox(QStringLiteral("chkSAR"), QStringLiteral("SAR拋物線"), Pl13A);
    chkSAR->setVisible(false);  // hidden and unticked, so no SAR is drawn

    Pl14A = addPage(QStringLiteral("tb14A"), QStringLiteral("繪圖"), QStringLiteral("Pl14A"));

    Pl15A = addPage(QStringLiteral("tb15A"), QStringLiteral("查詢"), QStringLiteral("Pl15A"));
    cmbStkType = comboBox(QStringLiteral("cmbStkType"), {}, Pl15A);
    cmbStk = comboBox(QStringLiteral("cmbStk"), {}, Pl15A);
    cmbStkBgDate = comboBox(QStringLiteral("cmbStkBgDate"), {}, Pl15A);
    cmbStkEndDate = comboBox(QStringLiteral("cmbStkEndDate"), {}, Pl15A);
    rdsDataType = new RadioGroup(QString(), {QStringLiteral("日"), QStringLiteral("週"), QStringLiteral("月")}, Pl15A);
    rdsDataType->setObjectName(QStringLiteral("rdsDataType"));
    rdsDataType->setItemIndex(0);
    Button4 = new QPushButton(QStringLiteral("查詢"), Pl15A);
    Button4->setObjectName(QStringLiteral("Button4"));
    txtDataDay = new QLineEdit(Pl15A);
    txtDataDay->setObjectName(QStringLiteral("txtDataDay"));
    txtDataDay->setReadOnly(true);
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

    Pl16A = addPage(QStringLiteral("tb16A"), QStringLiteral("資訊"), QStringLiteral("Pl16A"));
    const char* const labelTexts[6] = {"5日均線 ", "10日均線   ", "22日均線   ", "66日均線   ", "132日均線  ", "200日均線  "};
    for (int i = 0; i < 6; ++i) {
        lbAv[i] = new QLabel(QString::fromUtf8(labelTexts[i]), Pl16A);
        lbAv[i]->setObjectName(QStringLiteral("lbAv%1").arg(i + 1));
        lbAv[i]->setAutoFillBackground(true);
        Pl16A->layout()->addWidget(lbAv[i]);
    }
    lbSAR = new QLabel(QStringLiteral("SAR"), Pl16A);
    lbSAR->setObjectName(QStringLiteral("lbSAR"));
    lbSAR->setAutoFillBackground(true);
    Pl16A->layout()->addWidget(lbSAR);

    Pl17B = addPage(QStringLiteral("tb18A"), QStringLiteral("波段分析"), QStringLiteral("Pl17B"));
    tb18A = PageControl2->widget(PageControl2->count() - 1);
    rdsType = new RadioGroup(QStringLiteral("分析類別"),
                             {QStringLiteral("無"), QStringLiteral("指數高低"), QStringLiteral("漲跌幅"),
                              QStringLiteral("甘氐理論")},
                             Pl17B);
    rdsType->setObjectName(QStringLiteral("rdsType"));
    rdsType->setItemIndex(0);
    Pl17B->layout()->addWidget(rdsType);
    PageControl2->setTabVisible(PageControl2->count() - 1, false);

    PlBS = addPage(QStringLiteral("tb17A"), QStringLiteral("買賣點"), QStringLiteral("PlBS"));
    tb17A = PageControl2->widget(PageControl2->count() - 1);
    PlBS->setFixedHeight(kBuySellPanelHeight);
    PageControl2->setTabVisible(PageControl2->count() - 1, false);

    Button7 = new QPushButton(QStringLiteral("控制板關閉"), inner);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button5 = new QPushButton(QStringLiteral("畫面清除"), inner);
    Button5->setObjectName(QStringLiteral("Button5"));
    column->addWidget(Button7);
    column->addWidget(Button5);
    column->addStretch();
    setWidget(inner);
    PageControl2->setCurrentIndex(0);
}

QWidget* ControlBoard::addPage(const QString& objectName, const QString& caption, const QString& panelName)
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(page);
    panel->setObjectName(panelName);
    panel->setFixedHeight(kPagePanelHeight);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(1);
    pageLayout->addWidget(panel);
    pageLayout->addStretch();
    PageControl2->addTab(page, caption);
    return panel;
}

void ControlBoard::showPage(QWidget* page)
{
    const int index = PageControl2->indexOf(page);
    PageControl2->setTabVisible(index, true);
    PageControl2->setCurrentIndex(index);
}
